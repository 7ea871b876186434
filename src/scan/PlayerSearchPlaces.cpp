#include "scan/PlayerSearchPlaces.h"

#include <cstdlib>

#include "platform/PathHelpers.h"

PlayerSearchPlaces PlayerSearchPlaces::ForThisProgram() {
    PlayerSearchPlaces places;
    places.ProgramFolder = FolderOfRunningProgram();
    const char* searchPath = std::getenv("PATH");
    if (searchPath != nullptr) places.PathFolders = FoldersOfSearchPath(searchPath);
    return places;
}

std::vector<std::string> PlayerSearchPlaces::FoldersOfSearchPath(std::string_view searchPath) {
    std::vector<std::string> folders;
    for (std::size_t start = 0;;) {
        const std::size_t colon = searchPath.find(':', start);
        std::string folder(searchPath.substr(start, colon == std::string_view::npos ? colon : colon - start));
        if (!folder.empty() && folder.front() == PathSeparator) {
            if (folder.back() != PathSeparator) folder += PathSeparator;
            folders.push_back(std::move(folder));
        }
        if (colon == std::string_view::npos) return folders;
        start = colon + 1;
    }
}
