#include "explorer/SongListView.h"

#include <QDrag>
#include <QHeaderView>
#include <QMimeData>
#include <QStyledItemDelegate>
#include <QPainter>
#include <algorithm>
#include <QRegularExpression>

#include "explorer/JukeBoxTree.h"
#include "explorer/PVExplorer.h"
#include "explorer/PaneInput.h"
#include "explorer/SongListModel.h"
#include "platform/ShownFile.h"

namespace {

constexpr int Pane = 2;

}  // namespace

// Every row is as wide as any name could want, so the selection runs across the pane and a
// long name is cut at the pane's edge rather than at the width of the first one.
class WholeRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return {WholeRowWidth, QStyledItemDelegate::sizeHint(option, index).height()};
    }
    static constexpr int WholeRowWidth = 4000;
};

SongListView::SongListView(PVExplorer& owner)
    : QListView(&owner), Owner(owner), Header(new QHeaderView(Qt::Horizontal, this)) {
    setObjectName("SongPane");
    setViewMode(ListMode);
    setFlow(TopToBottom);
    setWrapping(false);
    setUniformItemSizes(true);
    setItemDelegate(new WholeRowDelegate(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectRows);
    // The rank icons are twice as wide as high (ExplorerIcons.h).
    setIconSize(QSize(32, 16));
    setEditTriggers(NoEditTriggers);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setDragEnabled(true);
    setDragDropMode(DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    Header->setSectionsClickable(true);
    Header->setSectionsMovable(false);
    Header->setHighlightSections(false);
    Header->setStretchLastSection(false);
    Header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    connect(Header, &QHeaderView::sectionClicked, this, [this](int column) { emit Owner.ColumnClicked(column); });
}

void SongListView::setModel(QAbstractItemModel* model) {
    QListView::setModel(model);
    Header->setModel(model);
    updateGeometries();
}

void SongListView::updateGeometries() {
    QListView::updateGeometries();
    const int height = Header->isHidden() ? 0 : Header->sizeHint().height();
    if (viewportMargins().top() != height) setViewportMargins(0, height, 0, 0);
    const QRect area = viewport()->geometry();
    Header->setGeometry(area.left(), area.top() - height, area.width(), height);
}

void SongListView::ApplyColumns() {
    if (Owner.Tree() == nullptr) return;
    const auto& columns = Owner.Tree()->Columns();
    for (int column = 0; column < static_cast<int>(columns.size()) && column < header()->count(); ++column) {
        header()->setSectionHidden(column, columns[static_cast<std::size_t>(column)].Hidden);
        // The name column takes the whole pane; the key column is not for reading.
        header()->setSectionResizeMode(column, column == 0 ? QHeaderView::Stretch : QHeaderView::Interactive);
    }
}

void SongListView::SetBackgroundPicture(const QString& path, bool tiled) {
    QString file = path;
    file.remove(QRegularExpression(R"(^file:[\\/]*)"));
    if (!path.isEmpty() && file != path) file.prepend('/');
    // Read here, not by the toolkit: the toolkit would open a FIFO named as the picture and
    // wait on it for ever, and read a file of any size.
    std::string bytes;
    Picture = QPixmap();
    if (!file.isEmpty() && ReadFileToShow(file.toStdString(), MaxPictureFileBytes, bytes))
        Picture.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
    Tiled = tiled;
    viewport()->update();
}

void SongListView::ShowSongSelection(int position) {
    const Folder* folder = Owner.DisplayedFolder();
    if (Mirroring || folder == nullptr || position < 0 || position >= folder->SongCount()) return;
    const bool selected = folder->Song(position).Selected;
    const QModelIndex row = model()->index(position, 0);
    if (selectionModel()->isRowSelected(position, {}) == selected) return;
    Mirroring = true;
    selectionModel()->select(
        row, (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    Mirroring = false;
}

void SongListView::ShowWholeSelection() {
    const Folder* folder = Owner.DisplayedFolder();
    if (Mirroring || selectionModel() == nullptr) return;
    // The usual display has nothing selected on either side: the tree's count says so at
    // once, and the list is not walked.
    const bool anySelected = folder != nullptr && folder->SelectedSongCount() > 0;
    if (!anySelected && !selectionModel()->hasSelection()) return;
    QItemSelection selection;
    const int count = anySelected ? folder->SongCount() : 0;
    const int lastColumn = model()->columnCount() - 1;
    for (int first = 0; first < count;) {
        if (!folder->Song(first).Selected) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < count && folder->Song(last + 1).Selected) ++last;
        selection.select(model()->index(first, 0), model()->index(last, lastColumn));
        first = last + 1;
    }
    Mirroring = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    Mirroring = false;
}

void SongListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QListView::selectionChanged(selected, deselected);
    if (Mirroring) return;
    Mirroring = true;
    TellTreeTheSelection(deselected, false);
    TellTreeTheSelection(selected, true);
    Mirroring = false;
}

void SongListView::TellTreeTheSelection(const QItemSelection& selection, bool selected) {
    Folder* folder = Owner.DisplayedFolder();
    if (folder == nullptr || Owner.Tree() == nullptr) return;
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom() && row < folder->SongCount(); ++row) {
            Owner.Tree()->SetSongSelected(*folder, row, selected);
        }
    }
}

void SongListView::focusInEvent(QFocusEvent* event) {
    QListView::focusInEvent(event);
    emit Owner.PaneGotFocus(Pane);
}

void SongListView::mousePressEvent(QMouseEvent* event) {
    // A right click on a song that is not selected selects it first, as the desktop's own
    // lists do, so the menu's commands act on what was clicked.
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() != Qt::RightButton || !at.isValid() || !selectionModel()->isRowSelected(at.row(), {}))
        QListView::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    emit Owner.MouseClicked(Pane, ButtonCode(event->button()), ShiftState(event->modifiers()), point.x(), point.y());
}

void SongListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid()) emit Owner.SongDoubleClicked(at.row());
}

void SongListView::keyPressEvent(QKeyEvent* event) {
    emit Owner.KeyPressed(Pane, KeyCodeOf(*event));
    if (AsksForContextMenu(*event)) {
        const QPoint at = KeyboardMenuPoint(visualRect(currentIndex()), viewport()->rect());
        emit Owner.MouseClicked(Pane, 2, ShiftState(event->modifiers()), at.x(), at.y());
        return;
    }
    QListView::keyPressEvent(event);
}

void SongListView::paintEvent(QPaintEvent* event) {
    if (!Picture.isNull()) {
        QPainter painter(viewport());
        const QRect area = viewport()->rect();
        if (Tiled) {
            painter.drawTiledPixmap(area, Picture);
        } else {
            painter.drawPixmap(area.center() - QPoint(Picture.width() / 2, Picture.height() / 2), Picture);
        }
    }
    QListView::paintEvent(event);
}

void SongListView::startDrag(Qt::DropActions) {
    QMimeData* data = Owner.SelectedSongsDragData();
    if (data == nullptr) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void SongListView::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    // The picture stays where it is while the rows move over it.
    if (!Picture.isNull()) viewport()->update();
}
