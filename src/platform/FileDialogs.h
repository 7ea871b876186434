#pragma once

#include <string>

// The open-file dialog, as the core asks for it. The windows implement it with the real
// dialog; tests script the answers.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // Shows the open dialog in `initialFolder` with no file name filled in. `filter` is
    // "description|pattern;pattern..." ("JPEG (*.jpg) |*.jpg"). Returns the chosen file's
    // full path, "" when the user cancelled.
    virtual std::string ShowOpenDialog(const std::string& initialFolder, const std::string& filter) = 0;
};
