#pragma once

#include <memory>
#include <string>
#include <vector>

#include "explorer/SongItem.h"

class JukeBoxTree;

// A folder of a jukebox tree. Its text is its identity (folders have no keys); it owns its
// sub-folders and its song list. Everything that changes a folder goes through its
// JukeBoxTree, which tells the views; a folder on its own only answers questions.
class Folder {
public:
    explicit Folder(std::string text, int image = 0, int selectedImage = 1);
    ~Folder();  // iterative, so a very deep tree cannot exhaust the stack
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::string& Text() const { return FolderText; }
    int Image() const { return FolderImage; }
    int SelectedImage() const { return FolderSelectedImage; }
    // 0 for a root folder (or a folder on a clipboard), the parent's level + 1 otherwise.
    int Level() const;
    Folder* Parent() const { return ParentFolder; }
    bool Selected() const { return IsSelected; }

    int ChildCount() const { return static_cast<int>(ChildFolders.size()); }
    Folder* Child(int position) const { return ChildFolders[static_cast<std::size_t>(position)].get(); }
    Folder* FirstChild() const { return ChildFolders.empty() ? nullptr : ChildFolders.front().get(); }
    // The next folder under the same parent; for a root folder the tree answers instead
    // (JukeBoxTree::NextSibling), since the roots belong to it.
    Folder* NextSiblingUnderParent() const;
    // The place among the siblings (the row of the folder under its parent, or among the roots).
    int PositionAmongSiblings() const { return SiblingPosition; }

    int SongCount() const { return static_cast<int>(SongList.size()); }
    // Kept by the tree's song operations, so the list pane asks it on every display of a
    // folder without walking 100,000 songs.
    int SelectedSongCount() const { return SelectedSongs; }
    const SongItem& Song(int position) const { return SongList[static_cast<std::size_t>(position)]; }
    const std::vector<SongItem>& Songs() const { return SongList; }

private:
    friend class JukeBoxTree;
    friend class FolderBuilder;

    std::string FolderText;
    int FolderImage;
    int FolderSelectedImage;
    Folder* ParentFolder = nullptr;
    int SiblingPosition = 0;
    bool IsSelected = false;
    std::vector<std::unique_ptr<Folder>> ChildFolders;
    std::vector<SongItem> SongList;
    int SelectedSongs = 0;  // how many of SongList are selected
};
