#include "jukebox/frmMain.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <algorithm>
#include <exception>

#include "explorer/ExplorerIcons.h"
#include "explorer/FolderTreeView.h"
#include "explorer/PVExplorer.h"
#include "explorer/SongListModel.h"
#include "explorer/SongListView.h"
#include "jukebox/FolderSongFiles.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/JukeBoxClosedFlags.h"
#include "jukebox/JukeBoxPopupMenus.h"
#include "jukebox/SongFilter.h"
#include "library/SongRecordQuestions.h"
#include "platform/Failure.h"
#include "platform/ShownFile.h"
#include "platform/UserDialogs.h"
#include "player/SongPlayList.h"
#include "startup/App.h"

namespace {

// A window this small in one direction is being squeezed out of the way; the explorer
// keeps its size in that direction rather than collapse.
constexpr int SmallestFollowedSize = 40;

}  // namespace

frmMain::frmMain(App& app, PlayRequests& play, UserDialogs& dialogs, frmMainHooks hooks, QWidget* parent)
    : QWidget(parent),
      Dialogs(dialogs),
      PlayList(app.PlayList),
      Hooks(std::move(hooks)),
      Model(JukeBox, app.Library, app.Sorter, app.PlayList, play, dialogs, *this),
      Explorer(new ::PVExplorer(this)) {
    setObjectName("frmMain");
    setAttribute(Qt::WA_DeleteOnClose, false);
    Model.RanksChanged = Hooks.RanksChanged;
    const clsMain& library = app.Library;
    Explorer->SetSongToolTip([&library](const SongItem& song) { return SongToolTip(song, library); });
    Explorer->SetSongTags([&library](const SongItem& song) -> std::optional<KeptSongTags> {
        const auto record = RecordOfKey(song.Key, library);
        if (!record) return std::nullopt;
        return library.KeptTagsOf(*record);
    });
    Explorer->SetSongFilter([&library](const Folder& folder, const std::string& typed) {
        return SongPositionsMatching(folder, library, FilterWords(typed));
    });
    // The song that plays is marked in this jukebox too, wherever its list shows it.
    Explorer->SetPlayingSong([this](const SongItem& song) { return PlayList.PlaysKey(song.Key); });
    PlayingSongListener = PlayList.ListenToPlayingRecord([this] { Explorer->ShowPlayingSongChanged(); });
    ConnectExplorer();
    ConnectSongFileDrags(app.Library);
    Form_Load(app);
}

frmMain::~frmMain() {
    PlayList.StopListening(PlayingSongListener);
    // The explorer watches the tree, which goes with this window's members: it goes first.
    delete Explorer;
    Explorer = nullptr;
}

void frmMain::Form_Load(App& app) {
    const auto step = [this](const std::function<void()>& work) {
        try {
            work();
        } catch (const std::exception& error) {
            Dialogs.ShowMessage(LoadErrorMessage + FailureMessage(error, "set up the jukebox window"));
        }
    };
    step([&] {
        const clsINI& settings = app.Settings;
        const bool tiled = settings.IsItTiled() != 0;
        const std::string& picture = settings.PictureLocation();
        if (settings.IsThereAPicture() != 0 && IsFileToShow(picture, MaxPictureFileBytes))
            JukeBox.SetBackgroundImage("file:\\\\" + picture, tiled);
        else
            JukeBox.SetBackgroundImage("", tiled);
    });
    step([&] { setWindowIcon(JukeBoxWindowIcon()); });
    step([&] {
        // The folders take a third: their names are short, the song names long.
        resize(660, 420);
        Explorer->SetPaneWidths(220, 440);
    });
    step([&] {
        FillNodePopMenu(ListMenu);
        FillmcPopMenu(TreeMenu);
    });
}

void frmMain::ConnectExplorer() {
    ::PVExplorer* e = Explorer;
    JukeBoxWindowModel* m = &Model;
    connect(e, &::PVExplorer::PaneGotFocus, this, [m](int pane) { m->OnPaneGotFocus(pane); });
    connect(e, &::PVExplorer::MouseClicked, this,
            [this](int pane, int button, int, int x, int y) { ShowPopupMenu(pane, button, x, y); });
    connect(e, &::PVExplorer::KeyPressed, this, [m](int pane, int key) { m->OnKeyPressed(pane, key); });
    connect(e, &::PVExplorer::ColumnClicked, this, [e, m](int column) {
        const int firstTag = e->SongModel() != nullptr ? e->SongModel()->FirstTagColumn() : -1;
        if (firstTag >= 0 && column >= firstTag)
            m->OnTagColumnClick(column - firstTag);
        else
            m->OnColumnClick();
    });
    connect(e, &::PVExplorer::SelectedFolderAboutToChange, this,
            [m](Folder* old) { m->OnSelectedFolderAboutToChange(old); });
    connect(e, &::PVExplorer::FolderSelected, this, [m](Folder* folder) { m->OnFolderSelected(folder); });
    connect(e, &::PVExplorer::SongsDisplayed, this, [m](Folder* folder) { m->OnSongsDisplayed(folder); });
    connect(e, &::PVExplorer::SongDoubleClicked, this, [this](int position) { SongDoubleClicked(position); });
    connect(e, &::PVExplorer::SongPositionReported, this, [m](long position) { m->OnSongPositionReported(position); });
    connect(e, &::PVExplorer::LabelAboutToBeEdited, this, [m](Folder* folder, bool* cancel) {
        if (folder != nullptr) m->OnLabelAboutToBeEdited(*folder, *cancel);
    });
    connect(e, &::PVExplorer::LabelEdited, this, [m](Folder* folder) { m->OnLabelEdited(folder); });
    connect(e, &::PVExplorer::FolderAboutToBeCut, this,
            [m](Folder* folder, bool* cancel) { m->OnFolderAboutToBeCut(*folder, *cancel); });
    connect(e, &::PVExplorer::SongsAboutToBeCut, this, [m](bool* cancel) { m->OnSongsAboutToBeCut(*cancel); });
    connect(e, &::PVExplorer::FolderDragStarted, this, [m](Folder* folder) { m->OnFolderDragStarted(*folder); });
    connect(e, &::PVExplorer::FolderDragEntered, this, [m](Folder* folder) { m->OnFolderDragStarted(*folder); });
    connect(e, &::PVExplorer::DragOverFolder, this,
            [m](Folder* target, int* effect, bool* accept) { m->OnDragOverFolder(target, *effect, *accept); });
    connect(e, &::PVExplorer::DropAboutToHappen, this, [m](int pane, ::PVExplorer*, Folder* target, bool* cancel) {
        m->OnDropAboutToHappen(pane, target, *cancel);
    });
    connect(e, &::PVExplorer::ContentChanged, this, [m] { m->OnContentChanged(); });
}

void frmMain::ConnectSongFileDrags(const clsMain& library) {
    connect(Explorer, &::PVExplorer::SongFilesWanted, this, [this, &library](std::vector<std::string>* paths) {
        const Folder* folder = Explorer->DisplayedFolder();
        if (folder == nullptr) return;
        for (SongFile& song : FolderSongFiles(*folder, library, true)) paths->push_back(std::move(song.Path));
    });
    connect(Explorer, &::PVExplorer::SongFilesDropped, this,
            [this](Folder* target, const std::vector<std::string>& paths) {
                if (target != nullptr && Hooks.DropSongFiles) Hooks.DropSongFiles(*this, *target, paths);
            });
}

void frmMain::AttachExplorer() {
    if (Explorer->Tree() != nullptr) return;
    Explorer->AttachTree(JukeBox);
    // A folder selected while the jukebox was being built was never displayed: it is now.
    if (JukeBox.selectednode() != nullptr) {
        // There is no earlier folder to leave, hence the null.
        Model.OnSelectedFolderAboutToChange(nullptr);
        Model.OnFolderSelected(JukeBox.selectednode());
    }
}

void frmMain::showEvent(QShowEvent* event) {
    AttachExplorer();
    QWidget::showEvent(event);
}

void frmMain::ShowPopupMenu(int pane, int button, int x, int y) {
    if (button != 2 || JukeBox.selectednode() == nullptr) return;
    QWidget* area = pane == 1 ? static_cast<QWidget*>(Explorer->FolderPane()->viewport())
                              : static_cast<QWidget*>(Explorer->SongPane()->viewport());
    QPoint at = area->mapToGlobal(QPoint(x, y));
    // A pane partly off the screen must not take its menu there.
    if (const QScreen* screen = area->screen()) {
        const QRect free = screen->availableGeometry();
        at = QPoint(std::clamp(at.x(), free.left(), free.right()), std::clamp(at.y(), free.top(), free.bottom()));
    }
    int chosen = 0;
    if (pane == 1) {
        chosen = TreeMenu.Show(at);
    } else if (pane == 2) {
        chosen = ListMenu.Show(at);
        Model.OnListMenuShown();
        if (chosen == EditTagsListItem) {
            if (Hooks.EditTags) Hooks.EditTags(*this);
            return;
        }
    }
    if (chosen != 0) Model.ActOnPopUpClick(chosen, pane, JukeBox.selectednode());
}

void frmMain::SongDoubleClicked(int position) {
    const Folder* folder = Explorer->DisplayedFolder();
    if (folder == nullptr || position < 0 || position >= folder->SongCount()) return;
    Model.OnSongDoubleClicked(folder->Song(position).SubItems(1));
}

void frmMain::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    QSize size = Explorer->size();
    // Shrunk to 300 by 30, the window gives the explorer a width of 300 but leaves its height as
    // it was; exactly 40 also counts as too small.
    if (width() > SmallestFollowedSize) size.setWidth(width());
    if (height() > SmallestFollowedSize) size.setHeight(height());
    Explorer->setGeometry(QRect(QPoint(0, 0), size));
}

void frmMain::BecomeActiveJukeBox() {
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame != nullptr && frame->mdiArea() != nullptr) frame->mdiArea()->setActiveSubWindow(frame);
    activateWindow();
    setFocus();
}

void frmMain::closeEvent(QCloseEvent* event) {
    // A jukebox window always closes; a failing save or question must not keep it open.
    try {
        const bool save =
            ExitAnswerGiven.has_value() ? *ExitAnswerGiven : Model.AskToSaveOnClose(windowTitle().toStdString());
        ExitAnswerGiven.reset();
        if (save) {
            BecomeActiveJukeBox();
            if (Hooks.SaveJukeBox) Hooks.SaveJukeBox(*this);
        }
    } catch (const std::exception&) {}
    if (Hooks.ClosedFlags != nullptr) Hooks.ClosedFlags->MarkClosedByTag(WindowTag);
    event->accept();
}

bool frmMain::AskToSaveBeforeExit() {
    const auto answer = Model.AskToSaveOnExit(windowTitle().toStdString());
    if (answer == JukeBoxWindowModel::ExitAnswer::Cancel) return false;
    ExitAnswerGiven = answer == JukeBoxWindowModel::ExitAnswer::Save;
    return true;
}

void frmMain::DisplayResults(Folder* folder) { Explorer->DisplayResults(folder); }

void frmMain::BeginEditingNewFolder(Folder& folder) {
    Explorer->EnsureFolderVisible(folder);
    Explorer->StartLabelEdit(folder);
}

// The events handled between the two refreshes can run other handlers, so a caller must not count
// on the window's state being the same afterwards.
void frmMain::RefreshExplorer() {
    Explorer->Refresh();
    QCoreApplication::processEvents();
    Explorer->Refresh();
}

void frmMain::ShowBackgroundPictureDialog() {
    if (Hooks.ShowBackgroundPictureDialog) Hooks.ShowBackgroundPictureDialog();
}

void frmMain::ShowTagColumnSort(int tagColumn, bool ascending) { Explorer->ShowTagColumnSort(tagColumn, ascending); }

void frmMain::ShowKeptTagsChanged() { Explorer->ShowKeptTagsChanged(); }

void frmMain::ExportPlaylist(const Folder& folder) {
    if (Hooks.ExportPlaylist) Hooks.ExportPlaylist(folder);
}
