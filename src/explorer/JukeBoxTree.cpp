#include "explorer/JukeBoxTree.h"

#include <algorithm>

#include "explorer/FolderBuilder.h"
#include "explorer/JukeBoxFile.h"
#include "platform/AtomicFile.h"
#include "platform/TextCase.h"

void JukeBoxTree::AddObserver(JukeBoxTreeObserver& observer) {
    // Registering twice has no effect, so an observer hears each notification once.
    if (std::find(Observers.begin(), Observers.end(), &observer) == Observers.end()) Observers.push_back(&observer);
}

void JukeBoxTree::RemoveObserver(JukeBoxTreeObserver& observer) {
    Observers.erase(std::remove(Observers.begin(), Observers.end(), &observer), Observers.end());
}

// Root folders have no parent to ask, so their next sibling comes from the root list by stored
// position. The last root gives none.
Folder* JukeBoxTree::NextSibling(const Folder& folder) const {
    if (folder.Parent() != nullptr) return folder.NextSiblingUnderParent();
    const int next = folder.PositionAmongSiblings() + 1;
    return next < RootCount() ? Root(next) : nullptr;
}

Folder& JukeBoxTree::AddRoot(std::string text, int image, int selectedImage) {
    return InsertFolderTree(nullptr, std::make_unique<Folder>(std::move(text), image, selectedImage));
}

Folder& JukeBoxTree::AddChild(Folder& parent, std::string text, int image, int selectedImage) {
    return InsertFolderTree(&parent, std::make_unique<Folder>(std::move(text), image, selectedImage));
}

Folder& JukeBoxTree::AddChildAt(Folder& parent, int position, std::string text, int image, int selectedImage) {
    auto& siblings = parent.ChildFolders;
    position = std::clamp(position, 0, static_cast<int>(siblings.size()));
    Tell([&](JukeBoxTreeObserver& o) { o.FolderAboutToBeInserted(&parent, position); });
    auto folder = std::make_unique<Folder>(std::move(text), image, selectedImage);
    folder->ParentFolder = &parent;
    Folder& inserted = **siblings.insert(siblings.begin() + position, std::move(folder));
    for (std::size_t k = static_cast<std::size_t>(position); k < siblings.size(); ++k)
        siblings[k]->SiblingPosition = static_cast<int>(k);
    StructureChanged();
    Tell([&](JukeBoxTreeObserver& o) { o.FolderInserted(inserted); });
    Tell([](JukeBoxTreeObserver& o) { o.ContentChanged(); });
    return inserted;
}

void JukeBoxTree::PlaceNewChildrenInOrder(Folder& parent, int firstNew) {
    auto& children = parent.ChildFolders;
    const auto first = static_cast<std::size_t>(std::clamp(firstNew, 0, static_cast<int>(children.size())));
    if (first == children.size()) return;
    Tell([](JukeBoxTreeObserver& o) { o.FoldersAboutToBeReordered(); });
    std::vector<std::pair<std::string, std::unique_ptr<Folder>>> keyed;
    keyed.reserve(children.size());
    for (auto& folder : children) keyed.emplace_back(LowerCaseForm(folder->Text()), std::move(folder));
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    const auto middle = keyed.begin() + static_cast<std::ptrdiff_t>(first);
    std::stable_sort(middle, keyed.end(), byKey);
    // On a tie the earlier children come first, as when each new one went after them.
    std::inplace_merge(keyed.begin(), middle, keyed.end(), byKey);
    for (std::size_t k = 0; k < keyed.size(); ++k) {
        children[k] = std::move(keyed[k].second);
        children[k]->SiblingPosition = static_cast<int>(k);
    }
    StructureChanged();
    Tell([](JukeBoxTreeObserver& o) { o.FoldersReordered(); });
    Tell([](JukeBoxTreeObserver& o) { o.ContentChanged(); });
}

Folder& JukeBoxTree::AddNewFolderInside(Folder& folder) { return AddChild(folder, "New Folder"); }

Folder& JukeBoxTree::InsertFolderTree(Folder* parent, std::unique_ptr<Folder> folder) {
    auto& siblings = SiblingsOf(parent);
    const int position = static_cast<int>(siblings.size());
    // Told while the tree is still unchanged; the position is the one the folder is about to take.
    Tell([&](JukeBoxTreeObserver& o) { o.FolderAboutToBeInserted(parent, position); });
    folder->ParentFolder = parent;
    folder->SiblingPosition = position;
    folder->IsSelected = false;
    siblings.push_back(std::move(folder));
    // The list may reallocate as it grows, but it holds only pointers, so this reference to the
    // folder itself stays good.
    Folder& inserted = *siblings.back();
    StructureChanged();
    Tell([&](JukeBoxTreeObserver& o) { o.FolderInserted(inserted); });
    Tell([](JukeBoxTreeObserver& o) { o.ContentChanged(); });
    return inserted;
}

Folder* JukeBoxTree::FindFolder(const Folder* start, std::string_view text) const {
    // Level by level: a folder nearer the top wins over a deeper one of the same name, so a
    // user's folder named like a category folder never hides the category folder itself.
    std::vector<const Folder*> level;
    if (start != nullptr) {
        level.push_back(start);
    } else {
        for (const auto& root : Roots) level.push_back(root.get());
    }
    std::vector<const Folder*> below;
    while (!level.empty()) {
        for (const Folder* folder : level) {
            // The search only reads, so it works on const folders; the tree owns them as
            // non-const, which makes casting back valid.
            if (folder->Text() == text) return const_cast<Folder*>(folder);
        }
        // After the swap below, this list still holds the level searched before, so it is emptied
        // first.
        below.clear();
        for (const Folder* folder : level) {
            for (int position = 0; position < folder->ChildCount(); ++position)
                below.push_back(folder->Child(position));
        }
        level.swap(below);
    }
    return nullptr;
}

// Walks up the parent chain. A folder counts as inside itself, and none is inside nothing, so a
// move to the root level passes the check in MoveFolder.
bool JukeBoxTree::IsInside(const Folder* folder, const Folder& ancestor) const {
    for (; folder != nullptr; folder = folder->Parent()) {
        if (folder == &ancestor) return true;
    }
    return false;
}

std::unique_ptr<Folder> JukeBoxTree::Detach(Folder& folder, bool keepSelection) {
    // The selection goes first, while the folder is still in its place for observers of the
    // selection.
    if (!keepSelection && IsInside(SelectedFolder, folder)) SelectFolder(nullptr);
    Folder* parent = folder.Parent();
    const int position = folder.PositionAmongSiblings();
    Tell([&](JukeBoxTreeObserver& o) { o.FolderAboutToBeRemoved(folder); });
    auto& siblings = SiblingsOf(parent);
    // Ownership is taken out before the slot is erased; erasing first would destroy the folder and
    // everything below it.
    std::unique_ptr<Folder> detached = std::move(siblings[static_cast<std::size_t>(position)]);
    siblings.erase(siblings.begin() + position);
    // Later siblings close the gap: with position 1 of four removed, those at 2 and 3 become 1 and
    // 2.
    for (std::size_t i = static_cast<std::size_t>(position); i < siblings.size(); ++i)
        siblings[i]->SiblingPosition = static_cast<int>(i);
    detached->ParentFolder = nullptr;
    detached->SiblingPosition = 0;
    StructureChanged();
    Tell([&](JukeBoxTreeObserver& o) { o.FolderRemoved(parent, position); });
    Tell([](JukeBoxTreeObserver& o) { o.ContentChanged(); });
    return detached;
}

// The detached branch is not kept, so it is destroyed here, after the observers were told.
void JukeBoxTree::RemoveFolder(Folder& folder) { Detach(folder); }

bool JukeBoxTree::MoveFolder(Folder& folder, Folder* newParent) {
    // Under itself or its own descendant, the branch would hang from no root.
    if (IsInside(newParent, folder)) return false;
    // The folder object itself travels, so nothing about it is copied or lost, and a
    // selection inside it (the list pane showing its songs) survives the move. The
    // selected flag is put back because the insertion clears it for folders from elsewhere.
    const bool selectionInside = IsInside(SelectedFolder, folder);
    const bool folderIsSelected = SelectedFolder == &folder;
    // Observers hear a removal followed by an insertion. Moving A of A, B, C to its present parent
    // gives B, C, A.
    std::unique_ptr<Folder> moving = Detach(folder, selectionInside);
    Folder& moved = InsertFolderTree(newParent, std::move(moving));
    if (folderIsSelected) moved.IsSelected = true;
    return true;
}

void JukeBoxTree::SetFolderText(Folder& folder, std::string text) {
    // An equal text raises nothing, so the jukebox does not count as changed.
    if (folder.FolderText == text) return;
    folder.FolderText = std::move(text);
    Tell([&](JukeBoxTreeObserver& o) { o.FolderChanged(folder); });
    Tell([](JukeBoxTreeObserver& o) { o.ContentChanged(); });
}

void JukeBoxTree::SortFolders() {
    Tell([](JukeBoxTreeObserver& o) { o.FoldersAboutToBeReordered(); });
    const auto sortSiblings = [](std::vector<std::unique_ptr<Folder>>& siblings) {
        std::vector<std::pair<std::string, std::unique_ptr<Folder>>> keyed;
        keyed.reserve(siblings.size());
        // std::move alone moves nothing; the pointer leaves the list only when the pair is built,
        // after the key was made from the folder's text.
        for (auto& folder : siblings) keyed.emplace_back(LowerCaseForm(folder->Text()), std::move(folder));
        // Only the keys are compared, so "beta", "Alpha", "ALPHA" becomes "Alpha", "ALPHA",
        // "beta".
        std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            siblings[i] = std::move(keyed[i].second);
            siblings[i]->SiblingPosition = static_cast<int>(i);
        }
    };
    sortSiblings(Roots);
    // Each child list is sorted on its own, so the order in which folders are visited does not
    // matter.
    std::vector<Folder*> pending;
    for (auto& root : Roots) pending.push_back(root.get());
    while (!pending.empty()) {
        Folder* folder = pending.back();
        pending.pop_back();
        sortSiblings(folder->ChildFolders);
        for (auto& child : folder->ChildFolders) pending.push_back(child.get());
    }
    StructureChanged();
    Tell([](JukeBoxTreeObserver& o) { o.FoldersReordered(); });
    Tell([](JukeBoxTreeObserver& o) { o.ContentChanged(); });
}

int JukeBoxTree::FolderCount() const {
    if (CollectionIsStale) {
        Collection.clear();
        std::vector<Folder*> pending;
        // Pushed in reverse so the first comes off the stack first. Roots A (with children B and
        // C) and D give A, B, C, D.
        for (auto root = Roots.rbegin(); root != Roots.rend(); ++root) pending.push_back(root->get());
        while (!pending.empty()) {
            Folder* folder = pending.back();
            pending.pop_back();
            Collection.push_back(folder);
            for (int position = folder->ChildCount() - 1; position >= 0; --position)
                pending.push_back(folder->Child(position));
        }
        CollectionIsStale = false;
    }
    return static_cast<int>(Collection.size());
}

Folder* JukeBoxTree::FolderByIndex(int index) const {
    // FolderCount also rebuilds a stale collection, so the lookup below it needs no check of its
    // own.
    if (index < 0 || index >= FolderCount()) return nullptr;
    return Collection[static_cast<std::size_t>(index)];
}

int JukeBoxTree::IndexOfFolder(const Folder& folder) const {
    // Called only to bring the collection up to date.
    FolderCount();
    const auto found = std::find(Collection.begin(), Collection.end(), &folder);
    return found == Collection.end() ? -1 : static_cast<int>(found - Collection.begin());
}

void JukeBoxTree::SelectFolder(Folder* folder) {
    if (folder == SelectedFolder) return;
    // Observers are told while the old folder is still the selected one.
    Tell([&](JukeBoxTreeObserver& o) { o.SelectedFolderAboutToChange(SelectedFolder); });
    if (SelectedFolder != nullptr) SelectedFolder->IsSelected = false;
    SelectedFolder = folder;
    if (folder != nullptr) folder->IsSelected = true;
    Tell([&](JukeBoxTreeObserver& o) { o.FolderSelected(folder); });
}

bool JukeBoxTree::CutFolder() {
    if (SelectedFolder == nullptr) return false;
    bool cancel = false;
    Tell([&](JukeBoxTreeObserver& o) { o.FolderAboutToBeCut(*SelectedFolder, cancel); });
    // An observer may have cleared the selection while being asked, so it is checked again.
    if (cancel || SelectedFolder == nullptr) return false;
    // Detach clears the selection, but the reference passed in is to the folder itself and stays
    // good. The former clipboard tree is destroyed.
    Clipboards.FolderTree = Detach(*SelectedFolder);
    return true;
}

bool JukeBoxTree::CopyFolder() {
    if (SelectedFolder == nullptr) return false;
    Clipboards.FolderTree = FolderBuilder::DeepCopy(*SelectedFolder);
    return true;
}

Folder* JukeBoxTree::PasteFolder() {
    if (!Clipboards.FolderTree) return nullptr;
    // A copy goes in, because insertion takes ownership and the clipboard must keep its own. The
    // selection does not move to the pasted folder.
    return &InsertFolderTree(SelectedFolder, FolderBuilder::DeepCopy(*Clipboards.FolderTree));
}

bool JukeBoxTree::Save(const std::string& path) const {
    return ReplaceFileAtomicallyInPieces(
        path, [&](const ContentPieceWriter& write) { return JukeBoxFile::WriteInPieces(Roots, write); });
}

bool JukeBoxTree::LoadFromFile(const std::string& path) {
    std::vector<std::unique_ptr<Folder>> loaded;
    if (!JukeBoxFile::ReadFile(path, loaded)) return false;
    LoadFromReadFolders(std::move(loaded));
    return true;
}

void JukeBoxTree::LoadFromReadFolders(std::vector<std::unique_ptr<Folder>> loaded) {
    SelectFolder(nullptr);
    Tell([](JukeBoxTreeObserver& o) { o.TreeAboutToBeReset(); });
    std::swap(Roots, loaded);
    for (std::size_t i = 0; i < Roots.size(); ++i) Roots[i]->SiblingPosition = static_cast<int>(i);
    StructureChanged();
    // No ContentChanged: right after a load the jukebox is exactly its file.
    Tell([](JukeBoxTreeObserver& o) { o.TreeReset(); });
    // The old tree goes only now, after the views have let go of it.
    loaded.clear();
}
