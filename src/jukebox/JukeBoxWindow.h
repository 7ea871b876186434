#pragma once

#include <string>

class JukeBoxTree;

// One jukebox window as the registry, the start-up and the file commands see it. The Qt
// window stands behind it in the program; tests use a plain object, so every rule about
// building, duplicating, saving and opening jukeboxes runs without a display.
class JukeBoxWindow {
public:
    virtual ~JukeBoxWindow() = default;

    virtual JukeBoxTree& Tree() = 0;

    virtual std::string Caption() const = 0;
    virtual void Caption(const std::string& caption) = 0;

    // The folder of the window's jukebox file with its separator; "" when never saved.
    virtual std::string FileLocation() const = 0;
    virtual void FileLocation(const std::string& folder) = 0;

    virtual bool& IsFormDirty() = 0;

    // The decimal text of the window's index in the registry.
    virtual void Tag(const std::string& tag) = 0;

    // Whether the window is on screen now (false once it was closed).
    virtual bool IsVisible() const = 0;

    // Shows the window inside the frame (modeless); the frame comes up with the first one.
    virtual void ShowWindow() = 0;
};
