#pragma once

#include <memory>
#include <string>
#include <vector>

#include "explorer/SongItem.h"
#include "explorer/StoredSongs.h"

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

    int SongCount() const {
        return static_cast<int>(Stored.IsEmpty() ? SongList.size() : std::size_t{Stored.SongCount()});
    }
    // Kept by the tree's song operations, so the list pane asks it on every display of a
    // folder without walking 100,000 songs.
    int SelectedSongCount() const { return SelectedSongs; }
    // The songs of a folder read from a file are made at the first asking (StoredSongs.h).
    const SongItem& Song(int position) const { return Songs()[static_cast<std::size_t>(position)]; }
    const std::vector<SongItem>& Songs() const { return MadeSongs(); }
    // The songs as the file they were read from holds them, while nobody has asked for them;
    // none once they are made (or for a folder whose songs were never read from a file).
    const StoredSongs* SongsAsStored() const { return Stored.IsEmpty() ? nullptr : &Stored; }

private:
    friend class JukeBoxTree;
    friend class FolderBuilder;

    std::vector<SongItem>& MadeSongs() const {
        if (!Stored.IsEmpty()) MakeStoredSongs();
        return SongList;
    }
    void MakeStoredSongs() const;

    std::string FolderText;
    int FolderImage;
    int FolderSelectedImage;
    Folder* ParentFolder = nullptr;
    int SiblingPosition = 0;
    bool IsSelected = false;
    std::vector<std::unique_ptr<Folder>> ChildFolders;
    // Made from Stored at the first asking, so both change in questions too; while Stored
    // holds songs, SongList is empty.
    mutable std::vector<SongItem> SongList;
    mutable StoredSongs Stored;
    int SelectedSongs = 0;  // how many of SongList are selected (stored songs are not)
};
