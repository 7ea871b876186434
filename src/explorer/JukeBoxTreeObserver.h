#pragma once

class Folder;

// What a jukebox tree tells its views and its window. Every method has an empty default, so
// an observer overrides only what it needs.
//
// The structural pairs (about to / done) bracket each change the way a Qt item model needs
// them for begin/end calls: between the two calls of a pair the change is being made and
// the tree must not be read. Bulk changes of a song list (grouping, sorting, refreshing the
// display texts, a paste of many songs) come as one reset or one range, never one call per
// song.
class JukeBoxTreeObserver {
public:
    virtual ~JukeBoxTreeObserver() = default;

    // The folder is about to be cut onto the clipboard; set `cancel` to keep it.
    virtual void FolderAboutToBeCut(Folder& /*folder*/, bool& /*cancel*/) {}
    // The selected songs of the selected folder are about to be cut; set `cancel` to keep them.
    virtual void SongsAboutToBeCut(bool& /*cancel*/) {}
    // After every change of the folders (added, removed, renamed, reordered) or of the
    // records a song list holds (songs added, removed, reordered). Display texts, rank
    // icons and selection are not content.
    virtual void ContentChanged() {}

    // A folder (with everything below it) is inserted under `parent` (none = a root) at
    // `position` among its siblings.
    virtual void FolderAboutToBeInserted(Folder* /*parent*/, int /*position*/) {}
    virtual void FolderInserted(Folder& /*folder*/) {}
    // The folder, its sub-folders and their songs are about to go; after FolderRemoved the
    // folder no longer exists and only its former place is given.
    virtual void FolderAboutToBeRemoved(Folder& /*folder*/) {}
    virtual void FolderRemoved(Folder* /*parent*/, int /*position*/) {}
    // The folder's text (or images) changed.
    virtual void FolderChanged(Folder& /*folder*/) {}
    // Folders anywhere in the tree are about to be reordered among their siblings; no folder
    // comes or goes.
    virtual void FoldersAboutToBeReordered() {}
    virtual void FoldersReordered() {}
    // The whole tree is about to be replaced (a jukebox file was loaded).
    virtual void TreeAboutToBeReset() {}
    virtual void TreeReset() {}

    // Songs `first` .. `first + count - 1` are inserted into (or removed from) the folder's list.
    virtual void SongsAboutToBeInserted(Folder& /*folder*/, int /*first*/, int /*count*/) {}
    virtual void SongsInserted(Folder& /*folder*/, int /*first*/, int /*count*/) {}
    virtual void SongsAboutToBeRemoved(Folder& /*folder*/, int /*first*/, int /*count*/) {}
    virtual void SongsRemoved(Folder& /*folder*/, int /*first*/, int /*count*/) {}
    // The folder's whole song list is about to be replaced.
    virtual void SongListAboutToBeReset(Folder& /*folder*/) {}
    virtual void SongListReset(Folder& /*folder*/) {}
    // One song's text, images, key or selected flag changed.
    virtual void SongChanged(Folder& /*folder*/, int /*position*/) {}

    // The selected folder is about to change from `oldFolder` (none when there was none).
    virtual void SelectedFolderAboutToChange(Folder* /*oldFolder*/) {}
    // `folder` (none = nothing) became the selected folder; its songs are the ones to show.
    virtual void FolderSelected(Folder* /*folder*/) {}
    // The list pane should scroll so that the song at `position` of the folder is visible.
    virtual void SongVisibilityRequested(Folder& /*folder*/, int /*position*/) {}
    // The list columns or the background picture changed.
    virtual void ColumnsChanged() {}
    virtual void BackgroundImageChanged() {}
};
