#include "explorer/SongListModel.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include <algorithm>

#include "explorer/ExplorerIcons.h"
#include "explorer/JukeBoxTree.h"
#include "explorer/TagColumns.h"
#include "library/KeptSongTags.h"

namespace {

// A folder counts as inside itself, and null is inside nothing.
bool IsInside(const Folder* folder, const Folder& ancestor) {
    for (; folder != nullptr; folder = folder->Parent()) {
        if (folder == &ancestor) return true;
    }
    return false;
}

Qt::Alignment AlignmentOf(int formatValue) {
    if (formatValue == 1) return Qt::AlignRight | Qt::AlignVCenter;
    if (formatValue == 2) return Qt::AlignCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

// ShownColumns is the model's own copy of the column count, so the view goes on seeing the old
// count until ColumnsChanged has opened a reset.
SongListModel::SongListModel(JukeBoxTree& tree, QObject* parent)
    : QAbstractTableModel(parent), Tree(tree), ShownColumns(static_cast<int>(tree.Columns().size())) {
    Tree.AddObserver(*this);
}

SongListModel::~SongListModel() { Tree.RemoveObserver(*this); }

void SongListModel::Show(Folder* folder) {
    beginResetModel();
    ShownFolder = folder;
    RefilterRows();
    endResetModel();
    emit SongSelectionReset();
    if (folder != nullptr && folder == ScrollFolder && ScrollPosition < folder->SongCount())
        emit ScrollToSongRequested(ScrollPosition);
    ScrollFolder = nullptr;
}

void SongListModel::RefilterRows() {
    Filtering = !FilterText.empty() && FilterSongs && ShownFolder != nullptr;
    FilteredPositions = Filtering ? FilterSongs(*ShownFolder, FilterText) : std::vector<int>();
}

void SongListModel::SetFilter(const std::string& filter) {
    if (filter == FilterText) return;
    beginResetModel();
    FilterText = filter;
    RefilterRows();
    endResetModel();
    emit SongSelectionReset();
}

void SongListModel::KeptTagsChanged() {
    if (Filtering) {
        beginResetModel();
        RefilterRows();
        endResetModel();
        emit SongSelectionReset();
    } else if (rowCount() > 0 && FirstTagColumn() >= 0) {
        emit dataChanged(index(0, FirstTagColumn()), index(rowCount() - 1, ModelColumnCount() - 1));
    }
}

int SongListModel::RowOfPosition(int position) const {
    if (!Filtering) return position;
    const auto at = std::lower_bound(FilteredPositions.begin(), FilteredPositions.end(), position);
    return at != FilteredPositions.end() && *at == position ? static_cast<int>(at - FilteredPositions.begin()) : -1;
}

int SongListModel::PositionOfRow(int row) const {
    if (!Filtering) return row;
    return row >= 0 && row < static_cast<int>(FilteredPositions.size())
               ? FilteredPositions[static_cast<std::size_t>(row)]
               : -1;
}

void SongListModel::ShowTagColumnSort(int tagColumn, bool ascending) {
    SortedTagColumn = tagColumn;
    SortedTagAscending = ascending;
    if (FirstTagColumn() >= 0)
        emit headerDataChanged(Qt::Horizontal, FirstTagColumn(), FirstTagColumn() + TagColumnCountShown - 1);
}

int SongListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid() || ShownFolder == nullptr) return 0;
    return Filtering ? static_cast<int>(FilteredPositions.size()) : ShownFolder->SongCount();
}

int SongListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ModelColumnCount(); }

QVariant SongListModel::TagData(const SongItem& song, int tagColumn, int role) const {
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(AlignmentOf(TagColumnFormatValue(static_cast<TagColumn>(tagColumn))));
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) return {};
    if (!KeptTagsOf) return QString();
    const std::optional<KeptSongTags> tags = KeptTagsOf(song);
    return tags ? QString::fromStdString(TagColumnText(*tags, static_cast<TagColumn>(tagColumn))) : QString();
}

QVariant SongListModel::data(const QModelIndex& index, int role) const {
    if (ShownFolder == nullptr || !index.isValid() || index.row() >= rowCount()) return {};
    const SongItem& song = ShownFolder->Song(PositionOfRow(index.row()));
    if (FirstTagColumn() >= 0 && index.column() >= FirstTagColumn()) {
        if (role == Qt::ToolTipRole && ToolTipOf) {
            const std::string tip = ToolTipOf(song);
            return tip.empty() ? QVariant() : QVariant(QString::fromStdString(tip));
        }
        if (role == Qt::ForegroundRole && song.Unavailable)
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return TagData(song, index.column() - FirstTagColumn(), role);
    }
    // A screen reader says the rank in words: the icon alone tells it nothing.
    if (role == Qt::AccessibleDescriptionRole && index.column() == 0) return QStringLiteral("Rank %1").arg(song.Image);
    if (role == Qt::DisplayRole)
        return QString::fromStdString(index.column() == 0 ? song.Text : song.SubItems(index.column()));
    if (role == Qt::ToolTipRole && ToolTipOf) {
        const std::string tip = ToolTipOf(song);
        return tip.empty() ? QVariant() : QVariant(QString::fromStdString(tip));
    }
    if (role == Qt::DecorationRole && index.column() == 0)
        return ExplorerImage(song.Selected ? song.SelectedImage : song.Image);
    if ((role == Qt::FontRole || role == Qt::AccessibleTextRole) && IsPlaying && IsPlaying(song)) {
        if (role == Qt::AccessibleTextRole)
            return QString::fromStdString((index.column() == 0 ? song.Text : song.SubItems(index.column())) +
                                          PlayingSuffix);
        QFont font = QGuiApplication::font();
        font.setBold(true);
        return font;
    }
    if (role == Qt::ForegroundRole && song.Unavailable)
        return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
    if (role == Qt::TextAlignmentRole && index.column() < ShownColumns)
        return QVariant::fromValue(AlignmentOf(Tree.Columns()[static_cast<std::size_t>(index.column())].FormatValue));
    return {};
}

QVariant SongListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= ModelColumnCount()) return {};
    if (FirstTagColumn() >= 0 && section >= FirstTagColumn()) {
        const int tag = section - FirstTagColumn();
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return QString::fromUtf8(TagColumnHeader(static_cast<TagColumn>(tag)));
        // The icons of the name sort's two directions, as that column shows them.
        if (role == Qt::DecorationRole && tag == SortedTagColumn) return SortIcon(SortedTagAscending ? 0 : 1);
        if (role == Qt::TextAlignmentRole)
            return QVariant::fromValue(AlignmentOf(TagColumnFormatValue(static_cast<TagColumn>(tag))));
        return {};
    }
    const ListColumn& column = Tree.Columns()[static_cast<std::size_t>(section)];
    if (role == Qt::DisplayRole) return QString::fromStdString(column.HeaderText);
    if (role == Qt::DecorationRole && Tree.HeaderImageList() >= 0 && column.HeaderIcon >= 0)
        return SortIcon(column.HeaderIcon);
    if (role == Qt::TextAlignmentRole) return QVariant::fromValue(AlignmentOf(column.FormatValue));
    return {};
}

QModelIndex SongListModel::index(int row, int column, const QModelIndex& parent) const {
    // Asked once a row when the view lays out a folder: the shown folder's count is read
    // directly rather than through the model's virtual row count.
    if (parent.isValid() || ShownFolder == nullptr || row < 0 || column < 0 || column >= ModelColumnCount() ||
        row >= (Filtering ? static_cast<int>(FilteredPositions.size()) : ShownFolder->SongCount()))
        return {};
    return createIndex(row, column);
}

Qt::ItemFlags SongListModel::flags(const QModelIndex& index) const {
    // Songs never have rows below them; saying so spares the view a look-up per row when
    // it lays out a large folder.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemNeverHasChildren
                           : Qt::NoItemFlags;
}

void SongListModel::PlayingSongChanged() {
    const int rows = rowCount();
    if (rows > 0)
        emit dataChanged(index(0, 0), index(rows - 1, ModelColumnCount() - 1), {Qt::FontRole, Qt::AccessibleTextRole});
}

// While a filter shows part of the list, songs that come or go change which positions the
// rows stand for: the filtered list is made again, in one reset.
void SongListModel::SongsAboutToBeInserted(Folder& folder, int first, int count) {
    if (&folder != ShownFolder) return;
    if (Filtering)
        beginResetModel();
    else
        beginInsertRows({}, first, first + count - 1);
}

void SongListModel::SongsInserted(Folder& folder, int, int) {
    if (&folder != ShownFolder) return;
    if (!Filtering) {
        endInsertRows();
        return;
    }
    RefilterRows();
    endResetModel();
    emit SongSelectionReset();
}

void SongListModel::SongsAboutToBeRemoved(Folder& folder, int first, int count) {
    if (&folder != ShownFolder) return;
    if (Filtering)
        beginResetModel();
    else
        beginRemoveRows({}, first, first + count - 1);
}

void SongListModel::SongsRemoved(Folder& folder, int, int) {
    if (&folder != ShownFolder) return;
    if (!Filtering) {
        endRemoveRows();
        return;
    }
    RefilterRows();
    endResetModel();
    emit SongSelectionReset();
}

void SongListModel::SongListAboutToBeReset(Folder& folder) {
    if (&folder == ShownFolder) beginResetModel();
}

void SongListModel::SongListReset(Folder& folder) {
    if (&folder != ShownFolder) return;
    RefilterRows();
    endResetModel();
    emit SongSelectionReset();
}

void SongListModel::SongChanged(Folder& folder, int position) {
    if (&folder != ShownFolder) return;
    const int row = RowOfPosition(position);
    if (row >= 0) emit dataChanged(index(row, 0), index(row, ModelColumnCount() - 1));
    emit SongSelectionChanged(position);
}

void SongListModel::FolderAboutToBeRemoved(Folder& folder) {
    if (IsInside(ScrollFolder, folder)) ScrollFolder = nullptr;
    // A folder on its way to the clipboard or the bin takes the selection with it first, and
    // the window then shows nothing; a folder that only moves keeps it. Whatever happens,
    // the list never reads a folder that is gone.
    if (IsInside(ShownFolder, folder) && Tree.selectednode() != ShownFolder) Show(nullptr);
}

// Only the loss of a selection is acted on here; a chosen folder appears when Show is called with
// it.
void SongListModel::FolderSelected(Folder* folder) {
    if (folder == nullptr) Show(nullptr);
}

void SongListModel::TreeAboutToBeReset() {
    ScrollFolder = nullptr;
    // ShownFolder is cleared inside the open reset, so until TreeReset the model reports no rows,
    // and the folder handlers match nothing and cannot start a second reset within this one.
    beginResetModel();
    ShownFolder = nullptr;
}

void SongListModel::TreeReset() {
    RefilterRows();
    endResetModel();
    emit SongSelectionReset();
}

void SongListModel::SongVisibilityRequested(Folder& folder, int position) {
    if (&folder == ShownFolder) {
        emit ScrollToSongRequested(position);
        return;
    }
    // One request is held at a time, so a later one replaces it.
    ScrollFolder = &folder;
    ScrollPosition = position;
}

void SongListModel::ColumnsChanged() {
    const int count = static_cast<int>(Tree.Columns().size());
    if (count != ShownColumns) {
        beginResetModel();
        ShownColumns = count;
        endResetModel();
        emit SongSelectionReset();
    } else if (count > 0) {
        emit headerDataChanged(Qt::Horizontal, 0, ModelColumnCount() - 1);
    }
    emit HeaderChanged();
}
