#include "explorer/PVExplorer.h"

#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QSettings>
#include <QShortcut>
#include <QSplitter>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "explorer/DropEffect.h"
#include "explorer/FolderBuilder.h"
#include "explorer/FolderTreeModel.h"
#include "explorer/FolderTreeView.h"
#include "explorer/JukeBoxTree.h"
#include "explorer/SongListModel.h"
#include "explorer/SongColumnLayout.h"
#include "explorer/SongListView.h"
#include "library/KeptSongTags.h"

// Passes the tree's notifications on as the explorer's own, and keeps count while the tree
// is in the middle of a structural change: the views move their current row about then,
// and that must not be taken for the user choosing a folder.
class PVExplorer::TreeRelay : public JukeBoxTreeObserver {
public:
    explicit TreeRelay(PVExplorer& explorer) : Explorer(explorer) {}

    // A name being typed is given up before the tree moves the selection, takes the folder
    // away or replaces everything: the editor would hand its text over in the middle of
    // the change (the view commits an edit when its current folder changes), rename a
    // folder on its way out and select it again, leaving the tree a selection that is gone.
    // A user's click on another folder commits the name before any of this.
    void SelectedFolderAboutToChange(Folder* oldFolder) override {
        Explorer.FolderView->CloseLabelEditor();
        emit Explorer.SelectedFolderAboutToChange(oldFolder);
    }
    void FolderSelected(Folder* folder) override {
        Explorer.ShowSelectedFolderInTreePane(folder);
        emit Explorer.FolderSelected(folder);
    }
    void FolderAboutToBeCut(Folder& folder, bool& cancel) override {
        emit Explorer.FolderAboutToBeCut(&folder, &cancel);
    }
    void SongsAboutToBeCut(bool& cancel) override { emit Explorer.SongsAboutToBeCut(&cancel); }
    void ContentChanged() override { emit Explorer.ContentChanged(); }

    void FolderAboutToBeInserted(Folder*, int) override { ++Explorer.TreeChanging; }
    void FolderInserted(Folder&) override { --Explorer.TreeChanging; }
    void FolderAboutToBeRemoved(Folder& folder) override {
        if (Inside(Explorer.FolderView->FolderBeingRenamed(), folder)) Explorer.FolderView->CloseLabelEditor();
        ++Explorer.TreeChanging;
        if (Inside(Explorer.DraggedFolder, folder)) Explorer.DraggedFolder = nullptr;
    }
    void FolderRemoved(Folder*, int) override { --Explorer.TreeChanging; }
    void FoldersAboutToBeReordered() override { ++Explorer.TreeChanging; }
    void FoldersReordered() override { --Explorer.TreeChanging; }
    void TreeAboutToBeReset() override {
        Explorer.FolderView->CloseLabelEditor();
        ++Explorer.TreeChanging;
        Explorer.DraggedFolder = nullptr;
    }
    void TreeReset() override { --Explorer.TreeChanging; }

private:
    static bool Inside(const Folder* folder, const Folder& ancestor) {
        for (; folder != nullptr; folder = folder->Parent()) {
            if (folder == &ancestor) return true;
        }
        return false;
    }

    PVExplorer& Explorer;
};

namespace {

// Escape in the filter field empties it, and the whole folder shows again.
class FilterFieldKeys : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* field = qobject_cast<QLineEdit*>(watched);
        if (field != nullptr && event->type() == QEvent::KeyPress &&
            static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !field->text().isEmpty()) {
            field->clear();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

}  // namespace

PVExplorer::PVExplorer(QWidget* parent)
    : QWidget(parent),
      Panes(new QSplitter(Qt::Horizontal, this)),
      FolderView(new FolderTreeView(*this)),
      SongView(new SongListView(*this)),
      Filter(new QLineEdit(this)) {
    setObjectName("PVExplorer1");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Panes);
    Panes->addWidget(FolderView);
    auto* songSide = new QWidget(Panes);
    auto* songLayout = new QVBoxLayout(songSide);
    songLayout->setContentsMargins(0, 0, 0, 0);
    songLayout->setSpacing(2);
    Filter->setObjectName("SongFilter");
    Filter->setAccessibleName("Filter");
    Filter->setPlaceholderText("Filter songs");
    Filter->setClearButtonEnabled(true);
    Filter->installEventFilter(new FilterFieldKeys(Filter));
    songLayout->addWidget(Filter);
    songLayout->addWidget(SongView);
    Panes->addWidget(songSide);
    connect(Filter, &QLineEdit::textChanged, this, &PVExplorer::FilterTyped);
    auto* toFilter = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_K), this);
    toFilter->setContext(Qt::WidgetWithChildrenShortcut);
    connect(toFilter, &QShortcut::activated, this, [this] {
        Filter->setFocus(Qt::ShortcutFocusReason);
        Filter->selectAll();
    });
    SongView->ApplyColumnLayout(
        ReadSongColumnLayout(QSettings().value(SongColumnsSettingKey).toString().toUtf8().toStdString()));
    connect(SongView, &SongListView::ColumnLayoutChangedByUser, this, [this] {
        // A drag of a column's edge changes it many times: it is written once after.
        if (SongColumnsToSave) return;
        SongColumnsToSave = true;
        QTimer::singleShot(0, this, [this] { SaveSongColumns(); });
    });
    Panes->setStretchFactor(0, 1);
    Panes->setStretchFactor(1, 2);
    Panes->setChildrenCollapsible(false);
}

void PVExplorer::SaveSongColumns() {
    if (!SongColumnsToSave) return;
    SongColumnsToSave = false;
    QSettings().setValue(SongColumnsSettingKey, QString::fromStdString(SongColumnLayoutText(SongView->ColumnLayout())));
}

PVExplorer::~PVExplorer() {
    SaveSongColumns();
    // The views go before the models they show, and the models stop watching the tree.
    if (AttachedTree != nullptr) AttachedTree->RemoveObserver(*Relay);
    FolderView->setModel(nullptr);
    SongView->setModel(nullptr);
    delete Folders;
    delete Songs;
}

void PVExplorer::AttachTree(JukeBoxTree& tree) {
    if (AttachedTree != nullptr) return;
    AttachedTree = &tree;
    // The relay watches first, so it knows a change has begun before the models start
    // moving rows about.
    Relay = std::make_unique<TreeRelay>(*this);
    tree.AddObserver(*Relay);
    Folders = new FolderTreeModel(tree);
    Songs = new SongListModel(tree);
    Songs->ToolTipOf = SongToolTip;
    Songs->IsPlaying = SongIsPlaying;
    Songs->KeptTagsOf = SongTags;
    Songs->FilterSongs = SongFilter;
    Songs->SetFilter(Filter->text().toStdString());
    FolderView->setModel(Folders);
    SongView->setModel(Songs);
    connect(Folders, &FolderTreeModel::FolderLabelEdited, this, [this](Folder* folder) { emit LabelEdited(folder); });
    connect(Songs, &SongListModel::SongSelectionChanged, SongView, &SongListView::ShowSongSelection);
    connect(Songs, &SongListModel::SongSelectionReset, SongView, &SongListView::ShowWholeSelection);
    connect(Songs, &SongListModel::HeaderChanged, SongView, &SongListView::ApplyColumns);
    connect(Songs, &SongListModel::modelReset, SongView, &SongListView::ApplyColumns);
    // The song brought into view is the current one too, so the keys go on from it.
    connect(Songs, &SongListModel::ScrollToSongRequested, SongView, [this](int position) {
        // A song asked for (Find Song) that the filter hides: the filter gives way.
        if (Songs->RowOfPosition(position) < 0) Filter->clear();
        const QModelIndex song = Songs->index(Songs->RowOfPosition(position), 0);
        SongView->scrollTo(song);
        SongView->selectionModel()->setCurrentIndex(song, QItemSelectionModel::NoUpdate);
    });
    connect(Songs, &SongListModel::BackgroundChanged, SongView, [this] {
        SongView->SetBackgroundPicture(QString::fromStdString(AttachedTree->BackgroundImagePath()),
                                       AttachedTree->BackgroundImageTiled());
    });
    SongView->SetBackgroundPicture(QString::fromStdString(tree.BackgroundImagePath()), tree.BackgroundImageTiled());
    SongView->ApplyColumns();
    if (tree.selectednode() != nullptr) {
        ShowSelectedFolderInTreePane(tree.selectednode());
        Songs->Show(tree.selectednode());
    }
}

void PVExplorer::ShowSelectedFolderInTreePane(Folder* folder) {
    if (Folders == nullptr) return;
    // Changing the current index makes the view report a new row; while this flag is set
    // UserChoseFolder ignores that, so the tree's selection is not sent back to it.
    ShowingSelection = true;
    const QModelIndex index = Folders->IndexOf(folder);
    if (index.isValid()) {
        FolderView->setCurrentIndex(index);
        FolderView->scrollTo(index);
    } else {
        // With no row to show, clear() drops the current index as well as the selection.
        FolderView->selectionModel()->clear();
    }
    ShowingSelection = false;
}

void PVExplorer::UserChoseFolder(Folder* folder) {
    if (ShowingSelection || TreeChanging > 0 || AttachedTree == nullptr || folder == nullptr) return;
    AttachedTree->SelectFolder(folder);
}

void PVExplorer::DisplayResults(Folder* folder) {
    // The window readies the songs for display first (texts, icons, dropped items) and the
    // list then takes the folder as it is: one reset of the list, not two.
    emit SongsDisplayed(folder);
    // Without a tree there is no model to fill, yet the signal above has still been sent.
    if (Songs != nullptr) Songs->Show(folder);
}

void PVExplorer::FilterTyped(const QString& text) {
    if (Songs == nullptr) return;
    Songs->SetFilter(text.toStdString());
    // What the filter hides is no longer selected: the commands on the selected songs act
    // only on songs the user can see.
    Folder* folder = Songs->Shown();
    if (folder == nullptr || !Songs->IsFiltered() || folder->SelectedSongCount() == 0) return;
    for (int position = 0; position < folder->SongCount(); ++position) {
        if (folder->Song(position).Selected && Songs->RowOfPosition(position) < 0)
            AttachedTree->SetSongSelected(*folder, position, false);
    }
}

void PVExplorer::ShowKeptTagsChanged() {
    if (Songs != nullptr) Songs->KeptTagsChanged();
}

void PVExplorer::ShowTagColumnSort(int tagColumn, bool ascending) {
    if (Songs != nullptr) Songs->ShowTagColumnSort(tagColumn, ascending);
}

void PVExplorer::ShowPlayingSongChanged() {
    if (Songs != nullptr) Songs->PlayingSongChanged();
}

Folder* PVExplorer::DisplayedFolder() const { return Songs ? Songs->Shown() : nullptr; }

void PVExplorer::EnsureFolderVisible(const Folder& folder) {
    if (Folders != nullptr) FolderView->scrollTo(Folders->IndexOf(&folder));
}

void PVExplorer::StartLabelEdit(const Folder& folder) {
    if (Folders == nullptr) return;
    const QModelIndex index = Folders->IndexOf(&folder);
    FolderView->setFocus();
    FolderView->scrollTo(index);
    FolderView->edit(index);
}

void PVExplorer::SetPaneWidths(int folderPane, int songPane) { Panes->setSizes({folderPane, songPane}); }

// Item views paint their rows and header on viewports, so those are the widgets to update.
// update() only schedules the painting, and several calls merge into one.
void PVExplorer::Refresh() {
    FolderView->viewport()->update();
    SongView->viewport()->update();
    SongView->header()->viewport()->update();
}

void PVExplorer::BeginFolderDrag(Folder& folder) {
    DraggedFolder = &folder;
    LastDragSource = nullptr;
    emit FolderDragStarted(&folder);
}

bool PVExplorer::FolderDragOver(PVExplorer& source, Folder* target, int& dropEffect) {
    Folder* dragged = source.FolderBeingDragged();
    if (dragged == nullptr || AttachedTree == nullptr) return false;
    // Drag events repeat as the pointer moves, so the source is remembered and its entry announced
    // once. Drags within this explorer are not announced.
    if (&source != this && LastDragSource != &source) {
        LastDragSource = &source;
        emit FolderDragEntered(dragged);
    }
    // Starts as false, so a drop is refused unless a listener accepts it. The listener may also
    // alter dropEffect, which is why the move test below comes after the signal.
    bool accept = false;
    emit DragOverFolder(target, &dropEffect, &accept);
    // A folder cannot go inside itself; a copy of it can.
    if (&source == this && dropEffect == DropEffectMove) {
        // The walk starts at the target itself, so moving A onto A or onto a folder below A is
        // refused. A null target, the root level, passes.
        for (const Folder* up = target; up != nullptr; up = up->Parent()) {
            if (up == dragged) return false;
        }
    }
    return accept;
}

bool PVExplorer::FolderDrop(PVExplorer& source, Folder* target, int dropEffect) {
    Folder* dragged = source.FolderBeingDragged();
    if (dragged == nullptr || AttachedTree == nullptr) return false;
    bool cancel = false;
    emit DropAboutToHappen(1, &source, target, &cancel);
    LastDragSource = nullptr;
    // A listener may have ended the drag, or removed the folder, which clears the source's
    // pointer. Comparing it again keeps a stale `dragged` from being used below.
    if (cancel || source.FolderBeingDragged() != dragged) return false;
    // A folder from another explorer is copied even when a move was asked for, and its source
    // keeps the original. Only a move within this explorer relocates the folder itself.
    if (&source != this || dropEffect != DropEffectMove) {
        AttachedTree->InsertFolderTree(target, FolderBuilder::DeepCopy(*dragged));
        return true;
    }
    return AttachedTree->MoveFolder(*dragged, target);
}

QMimeData* PVExplorer::SelectedSongsDragData() {
    std::vector<std::string> paths;
    emit SongFilesWanted(&paths);
    if (paths.empty()) return nullptr;
    QList<QUrl> urls;
    for (const std::string& path : paths)
        urls.append(QUrl::fromLocalFile(QFile::decodeName(QByteArray::fromStdString(path))));
    auto* data = new QMimeData;
    data->setUrls(urls);
    return data;
}
