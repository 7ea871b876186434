#include "explorer/FolderBuilder.h"

#include <utility>

#include "platform/LargePages.h"

Folder& FolderBuilder::AppendChild(Folder& parent, std::unique_ptr<Folder> child) {
    child->ParentFolder = &parent;
    child->SiblingPosition = parent.ChildCount();
    parent.ChildFolders.push_back(std::move(child));
    return *parent.ChildFolders.back();
}

std::vector<SongItem>& FolderBuilder::SongsToAppendTo(Folder& folder, std::size_t count) {
    // A long new list is fresh memory filled from end to end at once. Each song is made in
    // its place: a list first made of empty songs and then filled went over all that memory
    // twice.
    std::vector<SongItem>& songs = folder.MadeSongs();
    if (songs.empty()) {
        songs.reserve(count);
        AskForLargePages(songs.data(), count * sizeof(SongItem));
    } else {
        songs.reserve(songs.size() + count);
    }
    return songs;
}

void FolderBuilder::KeepStoredSongs(Folder& folder, StoredSongs songs) { folder.Stored = std::move(songs); }

std::unique_ptr<Folder> FolderBuilder::DeepCopy(const Folder& source) {
    const auto copyOne = [](const Folder& from) {
        auto copy = std::make_unique<Folder>(from.Text(), from.Image(), from.SelectedImage());
        // Songs still as their file holds them are not selected, and are shared as they are.
        if (const StoredSongs* stored = from.SongsAsStored()) {
            copy->Stored = *stored;
            return copy;
        }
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
