#pragma once

#include <string>
#include <string_view>
#include <vector>

// Where the player search looks before it walks the disks: beside the running program,
// where the build and the install put the player, then in the folders of the search path.
// The program hands in its own places; tests hand in temporary folders, or none.
struct PlayerSearchPlaces {
    std::string ProgramFolder;             // ending with the separator; "" for none
    std::vector<std::string> PathFolders;  // each ending with the separator

    // The running program's folder and the folders of its PATH.
    static PlayerSearchPlaces ForThisProgram();

    // The folders of a search path ("/usr/local/bin:/usr/bin"), each ending with the
    // separator. Empty and relative entries (which stand for whatever the current folder
    // is) are left out.
    static std::vector<std::string> FoldersOfSearchPath(std::string_view searchPath);
};
