#include "explorer/FolderBuilder.h"

#include <utility>

Folder& FolderBuilder::AppendChild(Folder& parent, std::unique_ptr<Folder> child) {
    child->ParentFolder = &parent;
    child->SiblingPosition = parent.ChildCount();
    parent.ChildFolders.push_back(std::move(child));
    return *parent.ChildFolders.back();
}

std::unique_ptr<Folder> FolderBuilder::DeepCopy(const Folder& source) {
    const auto copyOne = [](const Folder& from) {
        auto copy = std::make_unique<Folder>(from.Text(), from.Image(), from.SelectedImage());
        copy->SongList = from.Songs();
        for (SongItem& song : copy->SongList) song.Selected = false;
        return copy;
    };
    std::unique_ptr<Folder> top = copyOne(source);
    // Each entry: a source folder whose children still have to be copied under its copy.
    std::vector<std::pair<const Folder*, Folder*>> pending{{&source, top.get()}};
    while (!pending.empty()) {
        const auto [from, to] = pending.back();
        pending.pop_back();
        for (int position = 0; position < from->ChildCount(); ++position) {
            Folder& child = AppendChild(*to, copyOne(*from->Child(position)));
            pending.emplace_back(from->Child(position), &child);
        }
    }
    return top;
}
