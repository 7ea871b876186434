#include "explorer/SongListView.h"

#include <QDrag>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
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

SongListView::SongListView(PVExplorer& owner) : QTreeView(&owner), Owner(owner) {
    setObjectName("SongPane");
    setAccessibleName("Songs");
    // A list, not a tree: no branches, rows of one height, nothing opens or folds.
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setExpandsOnDoubleClick(false);
    setIndentation(0);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    // A long text is cut at its column's edge, as the name always was at the pane's: no
    // ellipsis to work out for every cell of every paint.
    setTextElideMode(Qt::ElideNone);
    setSelectionMode(ExtendedSelection);
    setSelectionBehavior(SelectRows);
    // The rank icons are twice as wide as high (ExplorerIcons.h).
    setIconSize(QSize(32, 16));
    setEditTriggers(NoEditTriggers);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setDragEnabled(true);
    setDragDropMode(DragOnly);
    setDefaultDropAction(Qt::CopyAction);
    QHeaderView* columns = header();
    columns->setSectionsClickable(true);
    columns->setSectionsMovable(true);
    columns->setFirstSectionMovable(true);
    columns->setHighlightSections(false);
    columns->setStretchLastSection(false);
    columns->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    columns->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(columns, &QHeaderView::sectionClicked, this, [this](int column) { emit Owner.ColumnClicked(column); });
    connect(columns, &QHeaderView::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu* menu = MakeColumnMenu(this);
        menu->exec(header()->viewport()->mapToGlobal(at));
        delete menu;
    });
    connect(columns, &QHeaderView::sectionMoved, this, [this] { ColumnChangedByUser(); });
    connect(columns, &QHeaderView::sectionResized, this, [this] { ColumnChangedByUser(); });
}

void SongListView::setModel(QAbstractItemModel* model) {
    QTreeView::setModel(model);
    ApplyColumns();
}

SongListModel* SongListView::Songs() const { return qobject_cast<SongListModel*>(model()); }

void SongListView::ColumnChangedByUser() {
    if (!ApplyingLayout) emit ColumnLayoutChangedByUser();
}

void SongListView::ApplyColumns() {
    if (Owner.Tree() == nullptr || model() == nullptr) return;
    const bool applying = ApplyingLayout;
    ApplyingLayout = true;
    const auto& columns = Owner.Tree()->Columns();
    for (int column = 0; column < static_cast<int>(columns.size()) && column < header()->count(); ++column) {
        // The name column is as the user made it (ApplyColumnLayout); the key column is
        // not for reading.
        if (column != 0) header()->setSectionHidden(column, columns[static_cast<std::size_t>(column)].Hidden);
    }
    if (header()->count() != LaidOutColumns) {
        LaidOutColumns = header()->count();
        ApplyColumnLayout(Layout);
    }
    ApplyingLayout = applying;
}

int SongListView::ModelColumnOf(const SongColumnLayout::Entry& entry) const {
    if (entry.IsName) return 0;
    const SongListModel* songs = Songs();
    if (songs == nullptr || songs->FirstTagColumn() < 0) return -1;
    return songs->FirstTagColumn() + static_cast<int>(entry.Tag);
}

SongColumnLayout SongListView::ColumnLayout() const {
    std::vector<std::pair<int, SongColumnLayout::Entry>> placed;
    for (const SongColumnLayout::Entry& kept : Layout.Entries) {
        const int column = ModelColumnOf(kept);
        if (column < 0 || column >= header()->count()) {
            placed.emplace_back(1 << 20, kept);
            continue;
        }
        SongColumnLayout::Entry now = kept;
        now.Shown = kept.IsName || !header()->isSectionHidden(column);
        // A hidden column keeps the width it had when it last showed.
        const int width = header()->isSectionHidden(column) ? kept.Width : header()->sectionSize(column);
        if (width >= SmallestColumnWidth && width <= LargestColumnWidth) now.Width = width;
        placed.emplace_back(header()->visualIndex(column), now);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    SongColumnLayout layout;
    for (const auto& [visual, entry] : placed) layout.Entries.push_back(entry);
    return layout;
}

void SongListView::ApplyColumnLayout(const SongColumnLayout& layout) {
    Layout = layout;
    const bool applying = ApplyingLayout;
    ApplyingLayout = true;
    int visual = 0;
    for (const SongColumnLayout::Entry& entry : layout.Entries) {
        const int column = ModelColumnOf(entry);
        if (column < 0 || column >= header()->count()) continue;
        header()->setSectionHidden(column, !(entry.IsName || entry.Shown));
        header()->resizeSection(column, entry.Width);
        const int from = header()->visualIndex(column);
        if (from != visual) header()->moveSection(from, visual);
        ++visual;
    }
    ApplyingLayout = applying;
}

QMenu* SongListView::MakeColumnMenu(QWidget* parent) {
    auto* menu = new QMenu(parent);
    menu->setObjectName("SongColumnMenu");
    for (const SongColumnLayout::Entry& entry : DefaultSongColumnLayout().Entries) {
        const int column = ModelColumnOf(entry);
        if (column < 0 || column >= header()->count()) continue;
        QAction* action = menu->addAction(entry.IsName ? QString::fromUtf8(NameColumnSettingName)
                                                       : QString::fromUtf8(TagColumnHeader(entry.Tag)));
        action->setCheckable(true);
        action->setChecked(entry.IsName || !header()->isSectionHidden(column));
        // The name column is the design's own: it always shows.
        action->setEnabled(!entry.IsName);
        connect(action, &QAction::toggled, this, [this, column](bool shown) {
            // The layout remembers the width of a column while it is hidden.
            Layout = ColumnLayout();
            header()->setSectionHidden(column, !shown);
            Layout = ColumnLayout();
            emit ColumnLayoutChangedByUser();
        });
    }
    return menu;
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
    const SongListModel* songs = Songs();
    if (Mirroring || folder == nullptr || songs == nullptr || position < 0 || position >= folder->SongCount()) return;
    const int row = songs->RowOfPosition(position);
    if (row < 0) return;
    const bool selected = folder->Song(position).Selected;
    if (selectionModel()->isRowSelected(row, {}) == selected) return;
    Mirroring = true;
    selectionModel()->select(
        model()->index(row, 0),
        (selected ? QItemSelectionModel::Select : QItemSelectionModel::Deselect) | QItemSelectionModel::Rows);
    Mirroring = false;
}

void SongListView::ShowWholeSelection() {
    const Folder* folder = Owner.DisplayedFolder();
    const SongListModel* songs = Songs();
    if (Mirroring || selectionModel() == nullptr || songs == nullptr) return;
    // The usual display has nothing selected on either side: the tree's count says so at
    // once, and the list is not walked.
    const bool anySelected = folder != nullptr && folder->SelectedSongCount() > 0;
    if (!anySelected && !selectionModel()->hasSelection()) return;
    QItemSelection selection;
    const int rows = anySelected ? songs->rowCount() : 0;
    const int lastColumn = model()->columnCount() - 1;
    const auto selectedAt = [&](int row) { return folder->Song(songs->PositionOfRow(row)).Selected; };
    for (int first = 0; first < rows;) {
        if (!selectedAt(first)) {
            ++first;
            continue;
        }
        int last = first;
        while (last + 1 < rows && selectedAt(last + 1)) ++last;
        selection.select(model()->index(first, 0), model()->index(last, lastColumn));
        first = last + 1;
    }
    Mirroring = true;
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    Mirroring = false;
}

void SongListView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
    QTreeView::selectionChanged(selected, deselected);
    if (Mirroring) return;
    Mirroring = true;
    TellTreeTheSelection(deselected, false);
    TellTreeTheSelection(selected, true);
    Mirroring = false;
}

void SongListView::TellTreeTheSelection(const QItemSelection& selection, bool selected) {
    Folder* folder = Owner.DisplayedFolder();
    const SongListModel* songs = Songs();
    if (folder == nullptr || Owner.Tree() == nullptr || songs == nullptr) return;
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const int position = songs->PositionOfRow(row);
            if (position >= 0 && position < folder->SongCount())
                Owner.Tree()->SetSongSelected(*folder, position, selected);
        }
    }
}

void SongListView::focusInEvent(QFocusEvent* event) {
    QTreeView::focusInEvent(event);
    emit Owner.PaneGotFocus(Pane);
}

void SongListView::mousePressEvent(QMouseEvent* event) {
    // A right click on a song that is not selected selects it first, as the desktop's own
    // lists do, so the menu's commands act on what was clicked.
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() != Qt::RightButton || !at.isValid() || !selectionModel()->isRowSelected(at.row(), {}))
        QTreeView::mousePressEvent(event);
    const QPoint point = event->position().toPoint();
    emit Owner.MouseClicked(Pane, ButtonCode(event->button()), ShiftState(event->modifiers()), point.x(), point.y());
}

void SongListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QModelIndex at = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && at.isValid() && Songs() != nullptr)
        emit Owner.SongDoubleClicked(Songs()->PositionOfRow(at.row()));
}

void SongListView::keyPressEvent(QKeyEvent* event) {
    emit Owner.KeyPressed(Pane, KeyCodeOf(*event));
    if (AsksForContextMenu(*event)) {
        const QPoint at = KeyboardMenuPoint(visualRect(currentIndex()), viewport()->rect());
        emit Owner.MouseClicked(Pane, 2, ShiftState(event->modifiers()), at.x(), at.y());
        return;
    }
    QTreeView::keyPressEvent(event);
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
    QTreeView::paintEvent(event);
}

void SongListView::startDrag(Qt::DropActions) {
    QMimeData* data = Owner.SelectedSongsDragData();
    if (data == nullptr) return;
    auto* drag = new QDrag(this);
    drag->setMimeData(data);
    drag->exec(Qt::CopyAction, Qt::CopyAction);
}

void SongListView::scrollContentsBy(int dx, int dy) {
    QTreeView::scrollContentsBy(dx, dy);
    // The picture stays where it is while the rows move over it.
    if (!Picture.isNull()) viewport()->update();
}
