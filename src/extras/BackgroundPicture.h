#pragma once

#include <string>

// The open dialog's filter for the background picture, in the "description|patterns" form
// of FileDialogs.
inline constexpr const char* PictureFileFilter = "JPEG (*.jpg) |*.jpg";

// Where Browse opens: the folder of the stored picture while that file exists, else the
// Grouping folder under the application folder.
std::string PictureBrowseFolder(const std::string& pictureLocation, const std::string& appFolder);

// The picture every jukebox window shows after OK: the stored picture when "Show Picture" is
// ticked and it is a picture file to show (a regular file of at most MaxPictureFileBytes;
// never a FIFO, whose opening would wait for ever), else "" (no background).
std::string PictureToShow(bool showPicture, const std::string& pictureLocation);
