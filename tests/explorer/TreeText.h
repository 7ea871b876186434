#pragma once

#include <string>

#include "explorer/JukeBoxTree.h"

// The whole tree as text, one folder per line in display order, indented by level, with its
// images and its songs (text|key|image|selected image): two trees are equal item by item
// exactly when their texts are.
inline std::string TreeText(const JukeBoxTree& tree) {
    std::string out;
    for (int index = 0; index < tree.FolderCount(); ++index) {
        const Folder& folder = *tree.FolderByIndex(index);
        out += std::string(static_cast<std::size_t>(folder.Level()) * 2, ' ') + folder.Text() + " (" +
               std::to_string(folder.Image()) + "," + std::to_string(folder.SelectedImage()) + ")";
        for (const SongItem& song : folder.Songs()) {
            out += " [" + song.Text + "|" + song.Key + "|" + std::to_string(song.Image) + "|" +
                   std::to_string(song.SelectedImage) + "]";
        }
        out += "\n";
    }
    return out;
}
