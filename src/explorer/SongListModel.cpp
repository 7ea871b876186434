#include "explorer/SongListModel.h"

#include <QFont>
#include <QGuiApplication>
#include <QPalette>

#include "explorer/ExplorerIcons.h"
#include "explorer/JukeBoxTree.h"

namespace {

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

SongListModel::SongListModel(JukeBoxTree& tree, QObject* parent)
    : QAbstractTableModel(parent), Tree(tree), ShownColumns(static_cast<int>(tree.Columns().size())) {
    Tree.AddObserver(*this);
}

SongListModel::~SongListModel() { Tree.RemoveObserver(*this); }

void SongListModel::Show(Folder* folder) {
    beginResetModel();
    ShownFolder = folder;
    endResetModel();
    emit SongSelectionReset();
    if (folder != nullptr && folder == ScrollFolder && ScrollPosition < folder->SongCount())
        emit ScrollToSongRequested(ScrollPosition);
    ScrollFolder = nullptr;
}

int SongListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || ShownFolder == nullptr ? 0 : ShownFolder->SongCount();
}

int SongListModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ShownColumns; }

QVariant SongListModel::data(const QModelIndex& index, int role) const {
    if (ShownFolder == nullptr || !index.isValid() || index.row() >= ShownFolder->SongCount()) return {};
    const SongItem& song = ShownFolder->Song(index.row());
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
    if (orientation != Qt::Horizontal || section < 0 || section >= ShownColumns) return {};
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
    if (parent.isValid() || ShownFolder == nullptr || row < 0 || row >= ShownFolder->SongCount() || column < 0 ||
        column >= ShownColumns)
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
        emit dataChanged(index(0, 0), index(rows - 1, ShownColumns - 1), {Qt::FontRole, Qt::AccessibleTextRole});
}

void SongListModel::SongsAboutToBeInserted(Folder& folder, int first, int count) {
    if (&folder == ShownFolder) beginInsertRows({}, first, first + count - 1);
}

void SongListModel::SongsInserted(Folder& folder, int, int) {
    if (&folder == ShownFolder) endInsertRows();
}

void SongListModel::SongsAboutToBeRemoved(Folder& folder, int first, int count) {
    if (&folder == ShownFolder) beginRemoveRows({}, first, first + count - 1);
}

void SongListModel::SongsRemoved(Folder& folder, int, int) {
    if (&folder == ShownFolder) endRemoveRows();
}

void SongListModel::SongListAboutToBeReset(Folder& folder) {
    if (&folder == ShownFolder) beginResetModel();
}

void SongListModel::SongListReset(Folder& folder) {
    if (&folder != ShownFolder) return;
    endResetModel();
    emit SongSelectionReset();
}

void SongListModel::SongChanged(Folder& folder, int position) {
    if (&folder != ShownFolder) return;
    emit dataChanged(index(position, 0), index(position, ShownColumns - 1));
    emit SongSelectionChanged(position);
}

void SongListModel::FolderAboutToBeRemoved(Folder& folder) {
    if (IsInside(ScrollFolder, folder)) ScrollFolder = nullptr;
    // A folder on its way to the clipboard or the bin takes the selection with it first, and
    // the window then shows nothing; a folder that only moves keeps it. Whatever happens,
    // the list never reads a folder that is gone.
    if (IsInside(ShownFolder, folder) && Tree.selectednode() != ShownFolder) Show(nullptr);
}

void SongListModel::FolderSelected(Folder* folder) {
    if (folder == nullptr) Show(nullptr);
}

void SongListModel::TreeAboutToBeReset() {
    ScrollFolder = nullptr;
    beginResetModel();
    ShownFolder = nullptr;
}

void SongListModel::TreeReset() {
    endResetModel();
    emit SongSelectionReset();
}

void SongListModel::SongVisibilityRequested(Folder& folder, int position) {
    if (&folder == ShownFolder) {
        emit ScrollToSongRequested(position);
        return;
    }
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
        emit headerDataChanged(Qt::Horizontal, 0, count - 1);
    }
    emit HeaderChanged();
}
