#pragma once

#include <string>
#include <vector>

class Folder;
class clsMain;

// A song of a folder that another program can be handed: its record and its file.
struct SongFile {
    long Record = 0;
    std::string Path;
};

// The songs of the folder (only its selected ones when `selectedOnly`) in list order whose
// file can be played now: the record is in the library and not marked missing or away, and
// its file is a regular file there. The rest are left out, as a play request leaves them.
std::vector<SongFile> FolderSongFiles(const Folder& folder, const clsMain& library, bool selectedOnly);
