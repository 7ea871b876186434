#pragma once

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Folder;
struct KeptSongTags;
struct SongItem;
class FolderTreeModel;
class FolderTreeView;
class JukeBoxTree;
class QLineEdit;
class QMimeData;
class QSplitter;
class SongListModel;
class SongListView;

// The explorer of a jukebox window: the tree pane of folders (pane 1) beside the list pane
// with the songs of the folder on display (pane 2), both drawn through item models over the
// jukebox tree. It adapts and forwards: what the user does becomes a change of the tree or
// one of the notifications below, and the window decides. The tree's own notifications
// (selection, cuts, content) come out here too, so the window listens to one place.
//
// The tree is attached once it is built: a jukebox filled before any view watches it
// (grouping thousands of songs, loading a file) costs no view updates.
class PVExplorer : public QWidget {
    Q_OBJECT

public:
    explicit PVExplorer(QWidget* parent = nullptr);
    ~PVExplorer() override;

    void AttachTree(JukeBoxTree& tree);
    JukeBoxTree* Tree() const { return AttachedTree; }

    // Shows the folder's songs in the list pane and tells that they were displayed.
    void DisplayResults(Folder* folder);
    Folder* DisplayedFolder() const;
    // Brings the folder into view in the tree pane / lets the user type its name in place.
    void EnsureFolderVisible(const Folder& folder);
    void StartLabelEdit(const Folder& folder);
    // A song position to be selected after the next display (Find Song reports it).
    void ReportSongPosition(long position) { emit SongPositionReported(position); }
    // Repaints both panes.
    void Refresh();
    // The widths the two panes share the explorer in.
    void SetPaneWidths(int folderPane, int songPane);
    // What a song's tool tip says; none until one is given. Takes effect from the next
    // AttachTree.
    void SetSongToolTip(std::function<std::string(const SongItem&)> text) { SongToolTip = std::move(text); }
    // Which song the player plays, marked in the list pane; none until one is given. Takes
    // effect from the next AttachTree. ShowPlayingSongChanged after each change.
    void SetPlayingSong(std::function<bool(const SongItem&)> isPlaying) { SongIsPlaying = std::move(isPlaying); }
    void ShowPlayingSongChanged();
    // The tags kept of a song for the tag columns, and the filter's matching (the positions
    // of the folder's songs a typed text lets through); none until given. Take effect from
    // the next AttachTree.
    void SetSongTags(std::function<std::optional<KeptSongTags>(const SongItem&)> tags) { SongTags = std::move(tags); }
    void SetSongFilter(std::function<std::vector<int>(const Folder&, const std::string&)> filter) {
        SongFilter = std::move(filter);
    }
    // The library's kept tags changed: the list shows the new values and filters by them.
    void ShowKeptTagsChanged();
    // Marks the tag column (TagColumns.h; -1 none) the folder was sorted by.
    void ShowTagColumnSort(int tagColumn, bool ascending);
    // The field above the song list whose words narrow the list (Ctrl+K, Escape clears).
    QLineEdit* FilterField() const { return Filter; }

    // The key of the per-user song list columns in the settings (QSettings), the same for
    // every jukebox window: SongColumnLayout.h gives its text.
    static constexpr const char* SongColumnsSettingKey = "SongList/Columns";

    // The folder drag, as the tree pane's drag events drive it; callable on their own so
    // the rules can be exercised without a pointer device. A drag over or a drop is
    // offered by this explorer (the target) with the explorer the drag came from.
    void BeginFolderDrag(Folder& folder);
    void EndFolderDrag() { DraggedFolder = nullptr; }
    Folder* FolderBeingDragged() const { return DraggedFolder; }
    // The drop effect (DropEffectCopy, DropEffectMove) proposed in, the one allowed out;
    // false when no drop is allowed here.
    bool FolderDragOver(PVExplorer& source, Folder* target, int& dropEffect);
    // True when the folder was copied or moved onto the target (none = the root level).
    bool FolderDrop(PVExplorer& source, Folder* target, int dropEffect);

    // What a drag of the selected songs carries: their files as URLs ("text/uri-list"), which
    // file managers and players take; nullptr when no selected song has a file to give.
    QMimeData* SelectedSongsDragData();

    FolderTreeView* FolderPane() const { return FolderView; }
    SongListView* SongPane() const { return SongView; }
    FolderTreeModel* FolderModel() const { return Folders; }
    SongListModel* SongModel() const { return Songs; }

signals:
    void PaneGotFocus(int pane);
    // button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x, y in the pane.
    void MouseClicked(int pane, int button, int shift, int x, int y);
    void KeyPressed(int pane, int keyCode);
    void ColumnClicked(int column);
    void SelectedFolderAboutToChange(Folder* oldFolder);
    void FolderSelected(Folder* folder);
    void SongsDisplayed(Folder* folder);
    void SongDoubleClicked(int position);
    void SongPositionReported(long position);
    void LabelAboutToBeEdited(Folder* folder, bool* cancel);
    void LabelEdited(Folder* folder);
    void FolderAboutToBeCut(Folder* folder, bool* cancel);
    void SongsAboutToBeCut(bool* cancel);
    void FolderDragStarted(Folder* folder);
    // A drag from another explorer came in; its folder stands for the dragged one here.
    void FolderDragEntered(Folder* folder);
    void DragOverFolder(Folder* target, int* dropEffect, bool* accept);
    void DropAboutToHappen(int pane, PVExplorer* source, Folder* target, bool* cancel);
    void ContentChanged();
    // Files or folders of the file system (absolute paths, as the file system's bytes) were
    // dropped on a folder of the tree pane.
    void SongFilesDropped(Folder* target, const std::vector<std::string>& paths);
    // A drag of songs out of the list pane begins: the window gives the files of the
    // selected songs, which the drag hands to whichever program takes it.
    void SongFilesWanted(std::vector<std::string>* paths);

private:
    class TreeRelay;
    friend class TreeRelay;
    friend class FolderTreeView;
    friend class SongListView;

    void UserChoseFolder(Folder* folder);
    void ShowSelectedFolderInTreePane(Folder* folder);
    void FilterTyped(const QString& text);
    void SaveSongColumns();

    JukeBoxTree* AttachedTree = nullptr;
    std::unique_ptr<TreeRelay> Relay;
    QSplitter* Panes;
    FolderTreeView* FolderView;
    SongListView* SongView;
    QLineEdit* Filter;
    bool SongColumnsToSave = false;
    FolderTreeModel* Folders = nullptr;
    SongListModel* Songs = nullptr;
    Folder* DraggedFolder = nullptr;
    PVExplorer* LastDragSource = nullptr;
    int TreeChanging = 0;
    bool ShowingSelection = false;
    std::function<std::string(const SongItem&)> SongToolTip;
    std::function<bool(const SongItem&)> SongIsPlaying;
    std::function<std::optional<KeptSongTags>(const SongItem&)> SongTags;
    std::function<std::vector<int>(const Folder&, const std::string&)> SongFilter;
};
