#pragma once

#include <string>

// The open-file and save-file dialogs, as the core asks for them. The windows implement it with the real
// dialog; tests script the answers.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;

    // Shows the open dialog in `initialFolder` with no file name filled in. `filter` is
    // "description|pattern;pattern..." ("JPEG (*.jpg) |*.jpg"). Returns the chosen file's
    // full path, "" when the user cancelled.
    virtual std::string ShowOpenDialog(const std::string& initialFolder, const std::string& filter) = 0;

    // Shows the save dialog in `initialFolder` with `suggestedName` filled in. A name typed
    // without an extension gets the filter's first pattern's, and the dialog asks before it
    // names a file that exists. Returns the full path, "" when the user cancelled.
    virtual std::string ShowSaveDialog(const std::string& initialFolder, const std::string& suggestedName,
                                       const std::string& filter) = 0;
};
