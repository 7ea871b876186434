#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <string>

#include "explorer/JukeBoxTreeObserver.h"

class JukeBoxTree;
struct SongItem;

// The list pane's item model: the songs of the folder on display, one row per song item,
// one column per list column of the tree ("Name ...", then the hidden "Key"). Rows are read
// straight from the folder's song list, so a folder of any size is shown at once; changes
// arrive as the tree's notifications (a bulk change as one reset).
class SongListModel : public QAbstractTableModel, private JukeBoxTreeObserver {
    Q_OBJECT

public:
    explicit SongListModel(JukeBoxTree& tree, QObject* parent = nullptr);
    ~SongListModel() override;

    // The folder whose songs the list shows (none = an empty list).
    void Show(Folder* folder);
    Folder* Shown() const { return ShownFolder; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // A song's tool tip: a long name is cut off in the list, and the tip shows it whole.
    std::function<std::string(const SongItem&)> ToolTipOf;
    // Whether the song is the one the player plays: its row is shown in bold, and its
    // accessible text says it plays. None plays until one is given.
    std::function<bool(const SongItem&)> IsPlaying;
    // The song that plays is another one now: every row is asked again.
    void PlayingSongChanged();
    // What the accessible text adds to the name of the song that plays.
    static constexpr const char* PlayingSuffix = " (playing)";

signals:
    // A song's selected flag may have changed in the tree; the whole list's after a reset.
    void SongSelectionChanged(int position);
    void SongSelectionReset();
    void HeaderChanged();
    void ScrollToSongRequested(int position);
    void BackgroundChanged();

private:
    void SongsAboutToBeInserted(Folder& folder, int first, int count) override;
    void SongsInserted(Folder& folder, int first, int count) override;
    void SongsAboutToBeRemoved(Folder& folder, int first, int count) override;
    void SongsRemoved(Folder& folder, int first, int count) override;
    void SongListAboutToBeReset(Folder& folder) override;
    void SongListReset(Folder& folder) override;
    void SongChanged(Folder& folder, int position) override;
    void FolderAboutToBeRemoved(Folder& folder) override;
    void FolderSelected(Folder* folder) override;
    void TreeAboutToBeReset() override;
    void TreeReset() override;
    void SongVisibilityRequested(Folder& folder, int position) override;
    void ColumnsChanged() override;
    void BackgroundImageChanged() override { emit BackgroundChanged(); }

    JukeBoxTree& Tree;
    Folder* ShownFolder = nullptr;
    // A scroll asked for a folder just before it is shown.
    Folder* ScrollFolder = nullptr;
    int ScrollPosition = -1;
    int ShownColumns = 0;
};
