#pragma once

#include <string>

// A window whose song list can show the background picture: a jukebox window.
class BackgroundPictureTarget {
public:
    virtual ~BackgroundPictureTarget() = default;

    // `picturePath` is the picture file's full path, "" to remove the background; a tiled
    // picture repeats over the list, an untiled one is centred behind it.
    virtual void SetBackgroundImage(const std::string& picturePath, bool tiled) = 0;
};
