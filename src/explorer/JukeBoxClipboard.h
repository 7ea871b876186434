#pragma once

#include <memory>
#include <vector>

#include "explorer/Folder.h"

// What the explorer's own clipboards hold: at most one folder tree (cut or copied, in no
// tree) and a list of songs. Each belongs to one jukebox, as each explorer had its own.
struct JukeBoxClipboard {
    std::unique_ptr<Folder> FolderTree;
    std::vector<SongItem> Songs;
};
