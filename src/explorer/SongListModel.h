#pragma once

#include <QAbstractTableModel>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "explorer/JukeBoxTreeObserver.h"

class JukeBoxTree;
struct KeptSongTags;
struct SongItem;

// The list pane's item model: the songs of the folder on display, one row per song item,
// one column per list column of the tree ("Name ...", then the hidden "Key"), then the tag
// columns (TagColumns.h) when the tree has those two. Rows are read straight from the
// folder's song list, so a folder of any size is shown at once; changes arrive as the
// tree's notifications (a bulk change as one reset).
//
// A filter shows some of the folder's songs only: rows then stand for the positions the
// filter let through, in folder order, and the folder itself is left as it is. Signals and
// the functions below speak of positions in the folder; RowOfPosition and PositionOfRow
// go between the two.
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
    // The tags kept of a song; none for an item the library has no record for. Without it
    // the tag columns are empty.
    std::function<std::optional<KeptSongTags>(const SongItem&)> KeptTagsOf;
    // The positions of the folder's songs that the typed filter lets through, in order.
    std::function<std::vector<int>(const Folder&, const std::string& filter)> FilterSongs;
    // The library's kept tags of some songs changed: the tag cells are asked again and the
    // filter is applied again.
    void KeptTagsChanged();

    // The filter's text ("" shows every song); applied at once and after every change of
    // the folder's list.
    void SetFilter(const std::string& filter);
    const std::string& Filter() const { return FilterText; }
    bool IsFiltered() const { return Filtering; }
    int RowOfPosition(int position) const;  // -1 when the filter hides that song
    int PositionOfRow(int row) const;
    // The first of the tag columns in the model, -1 when there are none.
    int FirstTagColumn() const { return ShownColumns >= 2 ? ShownColumns : -1; }
    // The tag column shown with a sort icon (-1 for none) and its direction.
    void ShowTagColumnSort(int tagColumn, bool ascending);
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

    int ModelColumnCount() const { return FirstTagColumn() < 0 ? ShownColumns : ShownColumns + TagColumnCountShown; }
    QVariant TagData(const SongItem& song, int tagColumn, int role) const;
    // Works out the filtered rows anew (in a reset of the model).
    void RefilterRows();
    static constexpr int TagColumnCountShown = 7;

    JukeBoxTree& Tree;
    Folder* ShownFolder = nullptr;
    // A scroll asked for a folder just before it is shown.
    Folder* ScrollFolder = nullptr;
    int ScrollPosition = -1;
    int ShownColumns = 0;
    std::string FilterText;
    bool Filtering = false;
    std::vector<int> FilteredPositions;
    int SortedTagColumn = -1;
    bool SortedTagAscending = true;
};
