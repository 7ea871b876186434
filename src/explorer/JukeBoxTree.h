#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "explorer/Folder.h"
#include "explorer/JukeBoxClipboard.h"
#include "explorer/JukeBoxTreeObserver.h"
#include "explorer/ListColumn.h"

// One jukebox: an ordered list of root folders, each with its sub-folders and song lists,
// plus what the list pane shows about it (columns, background picture), the selection and
// the two clipboards. Every change goes through here and is told to the observers (see
// JukeBoxTreeObserver for what comes when).
//
// Folders are handed out as references and pointers that stay valid until the folder is
// removed, cut or the tree is loaded from a file; an observer that keeps one drops it on
// FolderAboutToBeRemoved or TreeAboutToBeReset.
class JukeBoxTree {
public:
    JukeBoxTree() = default;
    JukeBoxTree(const JukeBoxTree&) = delete;
    JukeBoxTree& operator=(const JukeBoxTree&) = delete;

    void AddObserver(JukeBoxTreeObserver& observer);
    void RemoveObserver(JukeBoxTreeObserver& observer);

    // --- Folders ---------------------------------------------------------------------------
    int RootCount() const { return static_cast<int>(Roots.size()); }
    Folder* Root(int position) const { return Roots[static_cast<std::size_t>(position)].get(); }
    Folder* FirstRoot() const { return Roots.empty() ? nullptr : Roots.front().get(); }
    Folder* NextSibling(const Folder& folder) const;

    // A new folder after the last root folder / as the parent's last child.
    Folder& AddRoot(std::string text, int image = 0, int selectedImage = 1);
    Folder& AddChild(Folder& parent, std::string text, int image = 0, int selectedImage = 1);
    // A new folder at `position` among the parent's children (0 .. ChildCount(): the later
    // children move down one place), for a folder that goes where its name sorts.
    Folder& AddChildAt(Folder& parent, int position, std::string text, int image = 0, int selectedImage = 1);
    // Moves the children from `firstNew` on to where the folder sort (SortFolders) puts each
    // among the children before `firstNew`, which are in that order already and keep it;
    // those of one place keep the order they had. One reordering for any number of them,
    // so that many folders appended one by one are placed without moving the others each
    // time.
    void PlaceNewChildrenInOrder(Folder& parent, int firstNew);
    // A child "New Folder" of the folder.
    Folder& AddNewFolderInside(Folder& folder);
    // Places a folder that is in no tree yet (with everything below it) as the last child of
    // `parent` (a folder of this tree), or as the last root folder when `parent` is none.
    Folder& InsertFolderTree(Folder* parent, std::unique_ptr<Folder> folder);

    // A folder whose text is exactly `text` within the subtree of `start` (the start folder
    // itself first), or within the whole tree when `start` is none; none when there is no
    // such folder. The search goes level by level, each level in display order, so the
    // folder nearest the top is found: a root folder before any folder of the same name
    // further down.
    Folder* FindFolder(const Folder* start, std::string_view text) const;

    // The folder, its sub-folders and all their songs are gone. A selection inside it goes.
    void RemoveFolder(Folder& folder);
    // Moves the folder (the same folder: its songs, ranks, order and everything below it)
    // to be the last child of `newParent`, or the last root folder when that is none. False,
    // and nothing changes, when `newParent` is the folder itself or lies below it. A
    // selection inside the moved branch stays where it is.
    bool MoveFolder(Folder& folder, Folder* newParent);
    void SetFolderText(Folder& folder, std::string text);

    // Orders the root folders and the children of every folder by their text without regard
    // to letter case (by the lower-case forms, character code by character code); folders
    // whose texts differ only in case keep their order.
    void SortFolders();

    // --- The folder collection: every folder in display order (a folder, then its
    // sub-folders, then its next sibling) ---------------------------------------------------
    int FolderCount() const;
    Folder* FolderByIndex(int index) const;
    int IndexOfFolder(const Folder& folder) const;  // -1 when it is not in this tree
    // Changes whenever folders come, go or move; a caller that keeps an index checks it.
    std::uint64_t StructureVersion() const { return Version; }

    // --- Selection -------------------------------------------------------------------------
    Folder* selectednode() const { return SelectedFolder; }
    // Makes the folder the selected one (none = no selection); nothing when it already is.
    void SelectFolder(Folder* folder);

    // --- Songs -----------------------------------------------------------------------------
    // Appends a song; returns its position.
    int AddSong(Folder& folder, std::string text, int image, int selectedImage, std::string key = {});
    void AppendSongs(Folder& folder, std::vector<SongItem> songs);
    void RemoveSong(Folder& folder, int position);
    void RemoveAllSongs(Folder& folder);
    // Replaces the whole list at once.
    void ReplaceSongs(Folder& folder, std::vector<SongItem> songs);
    void SetSongText(Folder& folder, int position, std::string text);
    void SetSongImages(Folder& folder, int position, int image, int selectedImage);
    void SetSongKey(Folder& folder, int position, std::string key);
    void SetSongSelected(Folder& folder, int position, bool selected);
    // The position of the first selected song of the selected folder; -1 when there is none.
    int SelectedItem() const;
    // Asks the list pane to bring the song at that position of the selected folder into view.
    void EnsureVisible(int position);

    // --- Clipboards ------------------------------------------------------------------------
    // Cut takes the selected folder (with everything below it) out of the tree onto the
    // folder clipboard, after FolderAboutToBeCut let it; false when nothing was cut. Copy
    // puts a copy there. Paste inserts a copy of the clipboard as the last child of the
    // selected folder (as the last root when none is selected) and returns it, or none when
    // the clipboard is empty; the clipboard keeps its content, so a paste can be repeated.
    bool CutFolder();
    bool CopyFolder();
    Folder* PasteFolder();
    // The same for the selected songs of the selected folder; a paste appends copies of the
    // clipboard songs to the selected folder and returns how many.
    bool CutSongs();
    bool CopySongs();
    int PasteSongs();
    const JukeBoxClipboard& Clipboard() const { return Clipboards; }

    // --- List pane -------------------------------------------------------------------------
    // Appends a column; returns its index.
    int AddColumn(std::string headerText, int width, int formatValue);
    const std::vector<ListColumn>& Columns() const { return ListColumns; }
    void SetColumnHeaderText(int column, std::string text);
    void SetColumnHeaderIcon(int column, int icon);
    void SetColumnHidden(int column, bool hidden);
    // Which image list the header icons come from (the window's sort icons); -1 = none.
    void SetHeaderImageList(int imageList);
    int HeaderImageList() const { return HeaderImages; }

    // The list pane's background picture; "" for none.
    void SetBackgroundImage(std::string picturePath, bool tiled);
    const std::string& BackgroundImagePath() const { return BackgroundPath; }
    bool BackgroundImageTiled() const { return BackgroundTiled; }

    // --- The jukebox file (its bytes: JukeBoxFile.h) ----------------------------------------
    // True when the whole jukebox was written.
    bool Save(const std::string& path) const;
    // True when the jukebox was replaced by the file's content. A file that cannot be read,
    // is not a jukebox file, or is damaged gives false and leaves the jukebox as it was.
    // Columns, background picture and clipboards are not part of the file and stay; the
    // selection is cleared.
    bool LoadFromFile(const std::string& path);
    // The same with the root folders that JukeBoxFile::ReadFile read from a file.
    void LoadFromReadFolders(std::vector<std::unique_ptr<Folder>> roots);

private:
    std::vector<std::unique_ptr<Folder>>& SiblingsOf(Folder* parent) { return parent ? parent->ChildFolders : Roots; }
    bool IsInside(const Folder* folder, const Folder& ancestor) const;
    std::unique_ptr<Folder> Detach(Folder& folder, bool keepSelection = false);
    void StructureChanged() {
        ++Version;
        CollectionIsStale = true;
    }

    template <typename Call>
    void Tell(Call call) {
        for (std::size_t i = 0; i < Observers.size(); ++i) call(*Observers[i]);
    }

    std::vector<std::unique_ptr<Folder>> Roots;
    Folder* SelectedFolder = nullptr;
    std::vector<JukeBoxTreeObserver*> Observers;
    JukeBoxClipboard Clipboards;
    std::vector<ListColumn> ListColumns;
    int HeaderImages = -1;
    std::string BackgroundPath;
    bool BackgroundTiled = false;

    std::uint64_t Version = 0;
    mutable bool CollectionIsStale = true;
    mutable std::vector<Folder*> Collection;
};
