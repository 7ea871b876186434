#pragma once

#include <string>
#include <unordered_map>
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

    // Brings in the files the library does not know yet, as a drop does, and gives the record
    // of every file that has one afterwards (a file dropped as a copy of a known song has none).
    std::unordered_map<std::string, long> RecordsOfSongFiles(const std::vector<std::string>& files);

    // Appends the songs of `records` that are present to `folder`, in their order: each once
    // and only when the folder does not hold it yet, or, with `everyPlace`, once for each
    // time it is given. Returns how many were added; the window is marked changed then.
    int AddSongsToFolder(const JukeBoxWindowEntry& window, Folder& folder, const std::vector<long>& records,
                         bool everyPlace);

private:
    clsMain& Library;
    JukeBoxWindowRegistry& Registry;
    FolderTreeWalk::OtherFileSystemTest OtherFileSystem;
};
