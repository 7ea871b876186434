#pragma once

#include <memory>
#include <vector>

#include "explorer/Folder.h"

// Builds folders that are not in any tree yet (a copy on its way to a clipboard or to
// another jukebox, a tree being read from a file). Nobody watches such folders, so they are
// filled directly; a folder inside a tree changes only through its JukeBoxTree.
class FolderBuilder {
public:
    static Folder& AppendChild(Folder& parent, std::unique_ptr<Folder> child);
    // Makes room for `count` more songs in the folder's list and hands it over for them to be
    // appended. The new songs are not selected and stay so: the folder counts its selected
    // songs, and only the tree changes that flag.
    static std::vector<SongItem>& SongsToAppendTo(Folder& folder, std::size_t count);
    // Gives a folder that has no songs yet the songs of its file, to be made when asked for.
    static void KeepStoredSongs(Folder& folder, StoredSongs songs);

    // A copy of the folder with its songs and all sub-folders, in the same order. The copies
    // of the songs are not selected. Walks without recursion, so any depth is fine.
    static std::unique_ptr<Folder> DeepCopy(const Folder& source);
};
