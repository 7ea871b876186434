#include "explorer/Folder.h"

#include "platform/LargePages.h"

Folder::Folder(std::string text, int image, int selectedImage)
    : FolderText(std::move(text)), FolderImage(image), FolderSelectedImage(selectedImage) {}

Folder::~Folder() {
    // Hand the descendants over one level at a time, so each one dies without children and
    // the destruction never recurses.
    std::vector<std::unique_ptr<Folder>> pending = std::move(ChildFolders);
    while (!pending.empty()) {
        std::unique_ptr<Folder> folder = std::move(pending.back());
        pending.pop_back();
        for (auto& child : folder->ChildFolders) pending.push_back(std::move(child));
        folder->ChildFolders.clear();
    }
}

int Folder::Level() const {
    int level = 0;
    for (const Folder* up = ParentFolder; up != nullptr; up = up->ParentFolder) ++level;
    return level;
}

Folder* Folder::NextSiblingUnderParent() const {
    if (ParentFolder == nullptr) return nullptr;
    const int next = SiblingPosition + 1;
    return next < ParentFolder->ChildCount() ? ParentFolder->Child(next) : nullptr;
}

void Folder::MakeStoredSongs() const {
    // A long list is fresh memory filled from end to end at once.
    const std::size_t count = Stored.SongCount();
    SongList.reserve(count);
    AskForLargePages(SongList.data(), count * sizeof(SongItem));
    Stored.AppendTo(SongList);
    Stored = StoredSongs();
}
