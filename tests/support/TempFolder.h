#pragma once

#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it when
// the object goes. Path() ends with the separator, like every folder text of the program.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return Folder; }
    // Path() + relative, making the folders on the way.
    std::string Make(const std::string& relativeFolder) const;

private:
    std::string Folder;
};
