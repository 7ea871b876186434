#pragma once

#include <string>
#include <vector>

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

    // The same save dialog offering several kinds of file (`filters`, at least one, each as
    // above, the first chosen at the start); `chosen` gets the index of the kind the user
    // picked. A dialog that offers only one kind shows the first.
    virtual std::string ShowSaveDialog(const std::string& initialFolder, const std::string& suggestedName,
                                       const std::vector<std::string>& filters, int& chosen) {
        chosen = 0;
        return ShowSaveDialog(initialFolder, suggestedName, filters.front());
    }
};
