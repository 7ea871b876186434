#include "explorer/FolderTreeView.h"

#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QUrl>

#include "explorer/DropEffect.h"
#include "explorer/FolderTreeModel.h"
#include "explorer/PVExplorer.h"
#include "explorer/PaneInput.h"

namespace {

constexpr int Pane = 1;
constexpr const char* FolderDragMimeType = "application/x-ovrane-folder";

// The files of this machine that a drag carries as URLs (from a file manager, or songs from
// a list pane), as the file system's bytes; other URLs are passed over.
std::vector<std::string> LocalFilesOf(const QMimeData& data) {
    std::vector<std::string> paths;
    if (!data.hasUrls()) return paths;
    for (const QUrl& url : data.urls()) {
        if (url.isLocalFile()) paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return paths;
}

}  // namespace

FolderTreeView::FolderTreeView(PVExplorer& owner) : QTreeView(&owner), Owner(owner) {
    setObjectName("FolderPane");
    setHeaderHidden(true);
    setSelectionMode(SingleSelection);
    setEditTriggers(EditKeyPressed | SelectedClicked);
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(true);
    setDragDropMode(DragDrop);
    setContextMenuPolicy(Qt::PreventContextMenu);
}

Folder* FolderTreeView::FolderAt(const QPoint& position) const {
    return Owner.FolderModel() ? Owner.FolderModel()->FolderOf(indexAt(position)) : nullptr;
}

void FolderTreeView::focusInEvent(QFocusEvent* event) {
    TakingFocus = true;
    QTreeView::focusInEvent(event);
    TakingFocus = false;
    emit Owner.PaneGotFocus(Pane);
}

void FolderTreeView::mousePressEvent(QMouseEvent* event) {
    // The view handles the press first, so a clicked folder is already current when the owner
    // hears of the click.
    QTreeView::mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    emit Owner.MouseClicked(Pane, ButtonCode(event->button()), ShiftState(event->modifiers()), at.x(), at.y());
}

void FolderTreeView::keyPressEvent(QKeyEvent* event) {
    emit Owner.KeyPressed(Pane, KeyCodeOf(*event));
    if (AsksForContextMenu(*event)) {
        const QPoint at = KeyboardMenuPoint(visualRect(currentIndex()), viewport()->rect());
        emit Owner.MouseClicked(Pane, 2, ShiftState(event->modifiers()), at.x(), at.y());
        return;
    }
    QTreeView::keyPressEvent(event);
}

bool FolderTreeView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    const bool starts =
        index.isValid() && state() != EditingState && (trigger & editTriggers() || trigger == AllEditTriggers);
    if (starts && Owner.FolderModel() != nullptr) {
        bool cancel = false;
        emit Owner.LabelAboutToBeEdited(Owner.FolderModel()->FolderOf(index), &cancel);
        if (cancel) return false;
    }
    const bool started = QTreeView::edit(index, trigger, event);
    if (started && state() == EditingState) RenamedIndex = index;
    return started;
}

Folder* FolderTreeView::FolderBeingRenamed() const {
    if (state() != EditingState || !RenamedIndex.isValid() || indexWidget(RenamedIndex) == nullptr) return nullptr;
    return Owner.FolderModel() ? Owner.FolderModel()->FolderOf(RenamedIndex) : nullptr;
}

void FolderTreeView::CloseLabelEditor() {
    QWidget* editor = RenamedIndex.isValid() ? indexWidget(RenamedIndex) : nullptr;
    RenamedIndex = QPersistentModelIndex();
    // The view lets go of the editor before it takes the focus back, so the focus leaving
    // the editor commits nothing.
    if (editor != nullptr) closeEditor(editor, QAbstractItemDelegate::NoHint);
}

void FolderTreeView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QTreeView::currentChanged(current, previous);
    if (!TakingFocus && Owner.FolderModel() != nullptr) Owner.UserChoseFolder(Owner.FolderModel()->FolderOf(current));
}

void FolderTreeView::startDrag(Qt::DropActions) {
    Folder* folder = Owner.FolderModel() ? Owner.FolderModel()->FolderOf(currentIndex()) : nullptr;
    if (folder == nullptr) return;
    // Must come before exec(), because SourceOf refuses a drag whose explorer has no folder being
    // dragged.
    Owner.BeginFolderDrag(*folder);
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(FolderDragMimeType, QByteArray());
    drag->setMimeData(data);
    drag->setPixmap(model()->data(currentIndex(), Qt::DecorationRole).value<QIcon>().pixmap(16, 16));
    // Blocks until the drag is dropped or cancelled, so EndFolderDrag follows in both cases.
    drag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
    Owner.EndFolderDrag();
}

PVExplorer* FolderTreeView::SourceOf(const QDropEvent& event) const {
    // Only folder drags of this program's own explorers are taken; the dragged folder is
    // known to the explorer the drag started in.
    auto* view = qobject_cast<FolderTreeView*>(event.source());
    if (view == nullptr || !event.mimeData()->hasFormat(FolderDragMimeType)) return nullptr;
    return view->Owner.FolderBeingDragged() ? &view->Owner : nullptr;
}

int FolderTreeView::ProposedEffect(const QDropEvent& event, const PVExplorer& source) const {
    // A drag to another window copies; within the window Ctrl asks for a copy.
    if (&source != &Owner || event.modifiers() & Qt::ControlModifier) return DropEffectCopy;
    return DropEffectMove;
}

void FolderTreeView::dragEnterEvent(QDragEnterEvent* event) {
    if (SourceOf(*event) == nullptr) {
        if (LocalFilesOf(*event->mimeData()).empty()) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    event->acceptProposedAction();
}

void FolderTreeView::dragMoveEvent(QDragMoveEvent* event) {
    PVExplorer* source = SourceOf(*event);
    if (source == nullptr && !LocalFilesOf(*event->mimeData()).empty()) {
        // Files go into a folder; the empty area below the folders is none.
        if (FolderAt(event->position().toPoint()) == nullptr) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    int effect = source ? ProposedEffect(*event, *source) : 0;
    if (source == nullptr || !Owner.FolderDragOver(*source, FolderAt(event->position().toPoint()), effect)) {
        event->ignore();
        return;
    }
    event->setDropAction(effect == DropEffectCopy ? Qt::CopyAction : Qt::MoveAction);
    event->accept();
}

void FolderTreeView::dropEvent(QDropEvent* event) {
    PVExplorer* source = SourceOf(*event);
    Folder* target = FolderAt(event->position().toPoint());
    if (source == nullptr) {
        const std::vector<std::string> files = LocalFilesOf(*event->mimeData());
        if (files.empty() || target == nullptr) {
            event->ignore();
            return;
        }
        event->setDropAction(Qt::CopyAction);
        event->accept();
        emit Owner.SongFilesDropped(target, files);
        return;
    }
    int effect = source ? ProposedEffect(*event, *source) : 0;
    if (source == nullptr || !Owner.FolderDragOver(*source, target, effect) ||
        !Owner.FolderDrop(*source, target, effect)) {
        event->ignore();
        return;
    }
    // The drop did the whole work, a move included: the source has nothing left to remove.
    event->setDropAction(Qt::CopyAction);
    event->accept();
}
