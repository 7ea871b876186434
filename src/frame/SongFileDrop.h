#pragma once

#include <string>
#include <vector>

#include "jukebox/JukeBoxWindowEntry.h"
#include "scan/FolderTreeWalk.h"

class Folder;
class JukeBoxWindowRegistry;
class clsMain;

// MP3 files and folders dropped on a jukebox folder from a file manager. A dropped folder
// is walked as the search of the disks walks (its sub-folders, the same file system, no
// links to folders, no half-finished downloads or trash); a dropped file is taken when it is
// a regular file named like a song. Anything else is passed over.
//
// Songs the library does not know yet come in as new songs do from Bring In New Songs: new
// records, duplicates removed, the folder list written, and every open jukebox files them
// into its category folders ("All Songs", "New", artist, year, decade, genre). Then every
// dropped song, new or known, is added to the folder in the order dropped, unless the
// folder holds it already.
class SongFileDrop {
public:
    SongFileDrop(clsMain& library, JukeBoxWindowRegistry& registry,
                 FolderTreeWalk::OtherFileSystemTest otherFileSystem = {});

    // `folder` is a folder of `window`'s tree. Returns how many songs were added to it; the
    // window is marked changed when any was.
    int DropOnFolder(const JukeBoxWindowEntry& window, Folder& folder, const std::vector<std::string>& paths);

    // The song files the paths stand for, each once, in the order dropped.
    std::vector<std::string> SongFilesOf(const std::vector<std::string>& paths) const;

private:
    clsMain& Library;
    JukeBoxWindowRegistry& Registry;
    FolderTreeWalk::OtherFileSystemTest OtherFileSystem;
};
