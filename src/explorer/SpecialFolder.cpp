#include "explorer/SpecialFolder.h"

#include <algorithm>

#include "explorer/Folder.h"

bool IsSpecialRootFolderName(std::string_view text) {
    return std::find(SpecialRootFolderNames.begin(), SpecialRootFolderNames.end(), text) !=
           SpecialRootFolderNames.end();
}

bool IsDecadeFolderName(std::string_view text) {
    return std::find(DecadeFolderNames.begin(), DecadeFolderNames.end(), text) != DecadeFolderNames.end();
}

bool SpecialFolder(const Folder& folder) {
    const int level = folder.Level();
    if (level == 0) return IsSpecialRootFolderName(folder.Text());
    return level == 1 && folder.Parent()->Text() == DecadesFolderName && IsDecadeFolderName(folder.Text());
}
