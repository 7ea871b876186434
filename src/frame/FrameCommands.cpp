#include "frame/FrameCommands.h"

#include <QAction>
#include <QApplication>
#include <QSettings>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "explorer/JukeBoxTree.h"
#include "extras/BackgroundPictureTarget.h"
#include "extras/HelpFile.h"
#include "extras/HelpWindow.h"
#include "extras/frmPicture.h"
#include "extras/frmTip.h"
#include "frame/JukeBoxSubWindow.h"
#include "frame/RecentFileMenu.h"
#include "frame/frmMDIForm1.h"
#include "jukebox/frmFind.h"
#include "jukebox/frmMain.h"
#include "jukebox/PlaylistEntries.h"
#include "jukebox/SongRankInFile.h"
#include "jukebox/SongTagEditing.h"
#include "extras/ProgramSettingsNames.h"
#include "library/SongRecordQuestions.h"
#include "jukebox/frmEditTags.h"
#include "platform/Failure.h"
#include "player/frmMainWinamp.h"
#include "platform/ProgressWindow.h"
#include "platform/UserDialogs.h"
#include "scan/DiskScanner.h"
#include "startup/App.h"
#include "startup/frmSplash.h"

namespace {

// The player's command numbers of the Songs menu and the toolbar.
constexpr int NextTrackCommand = 40048;
constexpr int PreviousTrackCommand = 40044;
constexpr int PauseCommand = 40046;
constexpr int PlayCommand = 40045;
constexpr int StopCommand = 40047;
constexpr int StopAfterTrackCommand = 40157;
constexpr int CloseWinAmpCommand = 40001;

// The searches outside the start-up have no progress window on screen; this keeps the
// frame's own windows painted while they run.
struct EventPump : ProgressWindow {
    bool IsShown() const override { return false; }
    void SetStatusText(const std::string&, int) override {}
    void SetCountText(const std::string&, int) override {}
    // Each pass delivers input as well as paint events, so other handlers can run in the middle of
    // a search; EnableFrame(false) is what keeps the frame's own commands out meanwhile.
    void ProcessPendingEvents(int times) override {
        for (int k = 0; k < times; ++k) QCoreApplication::processEvents();
    }
};

// A jukebox window as the background picture dialog reaches it.
struct PictureOfJukeBox : BackgroundPictureTarget {
    explicit PictureOfJukeBox(frmMain& window) : Window(window) {}
    // The picture belongs to the window's tree; update then schedules a repaint of the whole
    // jukebox window.
    void SetBackgroundImage(const std::string& picturePath, bool tiled) override {
        Window.Tree().SetBackgroundImage(picturePath, tiled);
        Window.update();
    }
    frmMain& Window;
};

}  // namespace

FrameCommands::FrameCommands(App& app, frmMDIForm1& frame, Parts parts)
    : Application(app),
      Frame(frame),
      Given(std::move(parts)),
      Pump(std::make_unique<EventPump>()),
      PictureFileDialog(&frame),
      Player(PlayerTransport, Given.Dialogs, app.WinampExePath),
      PlayerHost(*frame.ChildArea(), Player, app.PlayList, app.Library, Given.Dialogs),
      Installation(
          app.AppFolder, app.Settings, app.PlayerSearchPending, Given.Dialogs, [this] { SearchForWinamp(); },
          [this](bool enabled) { EnableFrame(enabled); }),
      Play(app.PlayList, app.Library, Installation, OpenWindowList, PlayerHost, Given.Dialogs),
      JukeBoxes(app.Library, [this](long index) { return MakeJukeBoxWindow(index); }),
      Files(app.Library, app.Settings, app.SettingsFilePath, app.AppFolder, Given.Dialogs, Given.FileDialog, *this,
            JukeBoxes),
      Bringing(
          app.Library, app.Settings, JukeBoxes, Searching, Given.Dialogs,
          [this] {
              return std::make_unique<DiskScanner>(Application.Library, Application.Settings,
                                                   Application.SettingsFilePath, Application.CancelSearch, Pump.get(),
                                                   Given.Drives, Given.OtherFileSystem, Given.PlayerPlaces);
          },
          [this](bool enabled) { EnableFrame(enabled); }),
      Export(app.Library, PictureFileDialog, Given.Dialogs, Given.Folders.Home),
      Dropping(app.Library, JukeBoxes, Given.OtherFileSystem),
      Importing(app.Library, Dropping, PictureFileDialog, Given.Dialogs, Given.Folders.Home),
      Watching(app.Library, app.Settings, JukeBoxes, Given.Drives, frame, [this] { return FrameIsIdle(); }) {
    Application.Settings.SetUpdateTheMenuControlArray(
        [this] { Frame.UpdateTheMenuControlArray(RecentFileCaptions(Application.Settings)); });
    ConnectMenus();
}

FrameCommands::~FrameCommands() { Application.Settings.SetUpdateTheMenuControlArray({}); }

std::unique_ptr<JukeBoxWindow> FrameCommands::MakeJukeBoxWindow(long) {
    frmMainHooks hooks;
    hooks.SaveJukeBox = [this](frmMain&) { Files.SaveDatForm(); };
    hooks.ShowBackgroundPictureDialog = [this] { mnuChangeBackgroup_Click(); };
    hooks.ExportPlaylist = [this](const Folder& folder) { Export.ExportFolder(folder); };
    hooks.DropSongFiles = [this](frmMain& window, Folder& folder, const std::vector<std::string>& paths) {
        DropSongFiles(window, folder, paths);
    };
    hooks.ClosedFlags = &JukeBoxes.ClosedFlags();
    hooks.EditTags = [this](frmMain& window) { mnuEditTags_Click(&window); };
    hooks.RanksChanged = [this](const std::vector<long>& records, int rank) { WriteRanksIntoSongs(records, rank); };
    auto* window = new frmMain(Application, Play, Given.Dialogs, std::move(hooks));
    return std::make_unique<JukeBoxSubWindow>(window, *Frame.ChildArea());
}

void FrameCommands::ConnectMenus() {
    frmMDIForm1& f = Frame;
    f.OnMenuItem("mnuNew", [this] { JukeBoxes.CreateNewJukeBox(); });
    f.OnMenuItem("mnuOpen", [this] { Files.mnuOpen_Click(); });
    f.OnMenuItem("mnuClose", [this] { mnuClose_Click(); });
    f.OnMenuItem("mnuSave", [this] { Files.mnuSave_Click(); });
    f.OnMenuItem("mnuSaveAs", [this] { Files.mnuSaveAs_Click(); });
    f.OnMenuItem("mnuExportPlaylist", [this] { mnuExportPlaylist_Click(); });
    f.OnMenuItem("mnuImportPlaylist", [this] { mnuImportPlaylist_Click(); });
    f.OnRecentFile([this](int index) { Files.mnuTheFiles_Click(index); });
    f.OnExit([this] { return Exit(); });

    f.OnMenuItem("mnuCut", [this] { PaneCommand(6, 4); });
    f.OnMenuItem("mnuCopy", [this] { PaneCommand(7, 5); });
    f.OnMenuItem("mnuPaste", [this] { PaneCommand(8, 6); });
    f.OnMenuItem("mnuDelete", [this] { PaneCommand(9, 7); });
    f.OnMenuItem("mnuFind", [this] { mnuFind_Click(); });
    f.OnMenuItem("mnuAddFolderToRoot", [this] { EditCommand(5, 1); });
    f.OnMenuItem("mnuAddFolderToSelectedFolder", [this] { EditCommand(4, 1); });

    f.OnMenuItem("mnuNewSongsNormalLocations", [this] { Bringing.mnuNewSongsNormalLocations_Click(); });
    f.OnMenuItem("mnuNewSongsWholeComputerSearch", [this] { Bringing.mnuNewSongsWholeComputerSearch_Click(); });
    f.OnMenuItem("mnuPlaySeletedSongs", [this] { EditCommand(2, 2); });
    f.OnMenuItem("mnuPlayAllTheSongInNode", [this] { EditCommand(1, 2); });
    f.OnMenuItem("mnuEditTags", [this] { mnuEditTags_Click(); });
    if (QAction* keepRanks = f.MenuItem("mnuKeepRanksInSongFiles")) {
        keepRanks->setCheckable(true);
        keepRanks->setChecked(KeepsRanksInSongFiles());
        f.OnMenuItem("mnuKeepRanksInSongFiles", [this, keepRanks] { KeepRanksInSongFiles(keepRanks->isChecked()); });
    }
    const std::pair<const char*, int> playerItems[] = {{"mnuNextTrack", NextTrackCommand},
                                                       {"mnuPreviousTrack", PreviousTrackCommand},
                                                       {"mnuPause", PauseCommand},
                                                       {"mnuPlay", PlayCommand},
                                                       {"mnuStop", StopCommand},
                                                       {"mnuStopAfterTrack", StopAfterTrackCommand},
                                                       {"mnuCloseWinAmp", CloseWinAmpCommand}};
    for (const auto& [name, command] : playerItems) f.OnMenuItem(name, [this, id = command] { SendPlayerCommand(id); });

    f.OnMenuItem("mnuChangeBackgroup", [this] { mnuChangeBackgroup_Click(); });
    f.OnMenuItem("mnuHelpp", [this] { mnuHelpp_Click(); });
    f.OnMenuItem("mnuTip", [this] { mnuTip_Click(); });
    f.OnMenuItem("mnuAbout", [this] { mnuAbout_Click(); });
    f.OnToolbarButton([this](int index) { Toolbar1_ButtonClick(index); });
}

bool FrameCommands::Exit() {
    // Every changed jukebox window is asked before any window goes, the last opened first, so
    // a Cancel leaves every window open, nothing saved and the player playing.
    const QList<QMdiSubWindow*> children = Frame.ChildArea()->subWindowList(QMdiArea::CreationOrder);
    std::vector<frmMain*> asked;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        auto* window = qobject_cast<frmMain*>((*child)->widget());
        if (window == nullptr || !(*child)->isVisible()) continue;
        if (!window->AskToSaveBeforeExit()) {
            for (frmMain* earlier : asked) earlier->ForgetExitAnswer();
            return false;
        }
        asked.push_back(window);
    }
    Frame.UnloadAllWindows();
    return true;
}

void FrameCommands::Toolbar1_ButtonClick(int index) {
    switch (index) {
        case 1: EditCommand(2, 2); break;
        case 2: EditCommand(1, 2); break;
        case 3: SendPlayerCommand(NextTrackCommand); break;
        case 4: SendPlayerCommand(PreviousTrackCommand); break;
        case 5: SendPlayerCommand(PauseCommand); break;
        case 6:
            if (Installation.CheckPlayerInstalled()) SendPlayerCommand(PlayCommand);
            break;
        case 7: SendPlayerCommand(StopAfterTrackCommand); break;
        case 9: EditCommand(5, 1); break;
        case 10: EditCommand(4, 1); break;
        case 11: JukeBoxes.CreateNewJukeBox(); break;
        case 12: mnuFind_Click(); break;
        case 14: Bringing.mnuNewSongsNormalLocations_Click(); break;
        case 15: Bringing.mnuNewSongsWholeComputerSearch_Click(); break;
        case 16: mnuChangeBackgroup_Click(); break;
        case 17: mnuHelpp_Click(); break;
        default: break;
    }
}

void FrameCommands::SendPlayerCommand(int id) { PlayerHost.SendPlayerCommand(id); }

frmMain* FrameCommands::ActiveJukeBoxWindow() {
    QMdiArea& area = *Frame.ChildArea();
    QMdiSubWindow* child = area.currentSubWindow();
    if (child != nullptr) {
        if (auto* window = qobject_cast<frmMain*>(child->widget())) return window;
    }
    // Every play request leaves the player window active, and a person then edits or
    // searches the jukebox they played from: the commands act on the jukebox window that
    // was active last.
    const QList<QMdiSubWindow*> order = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    for (auto earlier = order.rbegin(); earlier != order.rend(); ++earlier) {
        auto* window = qobject_cast<frmMain*>((*earlier)->widget());
        if (window != nullptr && (*earlier)->isVisible()) return window;
    }
    return nullptr;
}

// Goes from the inner window back to its registry entry by comparing pointers. Registry indexes
// run from 1 to UBound inclusive. A window that is not registered gives nullptr.
JukeBoxSubWindow* FrameCommands::EntryOf(const frmMain* window) {
    if (window == nullptr) return nullptr;
    for (long index = 1; index <= JukeBoxes.UBound(); ++index) {
        auto* entry = dynamic_cast<JukeBoxSubWindow*>(JukeBoxes.Window(index));
        if (entry != nullptr && entry->Window() == window) return entry;
    }
    return nullptr;
}

void FrameCommands::EditCommand(long code, int pane) {
    frmMain* window = ActiveJukeBoxWindow();
    // A selected folder is required even for commands aimed at the song list, since the node is
    // passed along in both cases.
    if (window == nullptr || window->Tree().selectednode() == nullptr) return;
    window->ActOnPopUpClick(code, pane, window->Tree().selectednode());
}

void FrameCommands::mnuEditTags_Click(frmMain* window) {
    if (window == nullptr) window = ActiveJukeBoxWindow();
    if (window == nullptr) return;
    clsMain& library = Application.Library;
    const std::vector<long> rows = SelectedSongRows(window->Tree(), library);
    if (rows.empty()) return;
    frmEditTags dialog(SharedTagsOfSongs(library, rows), &Frame);
    if (dialog.exec() != QDialog::Accepted) return;
    const SongTagChanges changes = dialog.Changes();
    if (changes.Empty()) return;
    const TagEditOutcome outcome = ApplyTagEdit(library, rows, changes);
    FollowTagEditInJukeBoxes(library, JukeBoxes.OpenJukeBoxes(), outcome);
    // The tag columns of every open list show the new values at once, not at the next show.
    for (long index = 1; index <= JukeBoxes.UBound() && !outcome.Changed.empty(); ++index) {
        auto* entry = dynamic_cast<JukeBoxSubWindow*>(JukeBoxes.Window(index));
        if (!JukeBoxes.IsClosed(index) && entry != nullptr && entry->Window() != nullptr)
            entry->Window()->ShowKeptTagsChanged();
    }
    if (!outcome.Changed.empty()) library.Save();
    if (frmMainWinamp* player = PlayerHost.PlayerWindow(); player != nullptr && !outcome.Changed.empty())
        player->ReadSongTagsAgain();
    if (const std::string message = outcome.Message(library); !message.empty())
        Given.Dialogs.ShowMessage(message, MessageButtons::OK, ApplicationTitle, MessageIcon::Exclamation);
}

namespace {

// The person's own choice, kept beside the tip dialog's: off until they switch it on.
const char* const KeepRanksKey = "Songs/KeepRanksInSongFiles";

}  // namespace

bool FrameCommands::KeepsRanksInSongFiles() const {
    return QSettings(ProgramOrganizationName, ProgramApplicationName).value(KeepRanksKey, false).toBool();
}

void FrameCommands::KeepRanksInSongFiles(bool keep) {
    QSettings(ProgramOrganizationName, ProgramApplicationName).setValue(KeepRanksKey, keep);
}

void FrameCommands::WriteRanksIntoSongs(const std::vector<long>& records, int rank) {
    if (!KeepsRanksInSongFiles()) return;
    clsMain& library = Application.Library;
    TagEditOutcome outcome;
    outcome.Asked = static_cast<long>(records.size());
    outcome.LeftOut = WriteRanksIntoSongFiles(library, records, rank);
    // The files changed under the kept tags' state: keep the new one, so the next edit
    // does not take them for files another program changed.
    for (const long row : records) {
        if (row >= 1 && row <= library.UBoundOfMp3Array() && library.HasKeptTags(row))
            library.KeepTags(row, library.KeptTagsOf(row), SongFileStateOf(SongPathOfRecord(library, row)));
    }
    if (const std::string message = outcome.Message(library); !message.empty())
        Given.Dialogs.ShowMessage(message, MessageButtons::OK, ApplicationTitle, MessageIcon::Exclamation);
}

// Picks the code by focus and leaves the rest to EditCommand: Copy with the list focused becomes
// EditCommand(5, 2). With the focus in neither pane nothing happens.
void FrameCommands::PaneCommand(long treeCode, long listCode) {
    frmMain* window = ActiveJukeBoxWindow();
    if (window == nullptr) return;
    const std::string pane = window->CurrentPaneWFocus();
    if (pane == "1")
        EditCommand(treeCode, 1);
    else if (pane == "2")
        EditCommand(listCode, 2);
}

void FrameCommands::mnuExportPlaylist_Click() {
    frmMain* window = ActiveJukeBoxWindow();
    if (window == nullptr || window->Tree().selectednode() == nullptr) return;
    Export.ExportFolder(*window->Tree().selectednode());
}

void FrameCommands::mnuImportPlaylist_Click() {
    JukeBoxSubWindow* entry = EntryOf(ActiveJukeBoxWindow());
    if (entry == nullptr) return;
    Importing.ImportIntoNewFolder({entry->Caption(), entry->IsFormDirty(), entry->Tree()});
}

void FrameCommands::mnuClose_Click() {
    if (QMdiSubWindow* child = Frame.ChildArea()->currentSubWindow()) child->close();
}

void FrameCommands::mnuFind_Click() {
    // The dialog gets a function rather than a window pointer, so it can ask for the jukebox that
    // is active at the time.
    ShowFindSongDialog(
        Application.Library, Given.Dialogs, [this] { return ActiveJukeBoxWindow(); }, &Frame);
}

void FrameCommands::mnuAbout_Click() { frmSplash::ShowAbout(Application.CancelSearch, &Frame); }

void FrameCommands::mnuHelpp_Click() { ShowHelpFile(Given.Folders.FolderOfShippedText(HelpFileName), &Frame); }

void FrameCommands::mnuTip_Click() { ShowTipOfTheDay(Given.Folders.FolderOfShippedText("TIPOFDAY.TXT"), &Frame, true); }

void FrameCommands::mnuChangeBackgroup_Click() {
    // Owns the adapters the dialog works on. Declared before the dialog, so it is destroyed after
    // it. Each adapter is a separate heap object, so the raw pointers handed out stay valid when
    // the vector grows.
    std::vector<std::unique_ptr<PictureOfJukeBox>> targets;
    frmPicture dialog(
        Application.Settings, Application.SettingsFilePath, Application.AppFolder, PictureFileDialog,
        [this, &targets] {
            std::vector<BackgroundPictureTarget*> windows;
            for (long index = 1; index <= JukeBoxes.UBound(); ++index) {
                auto* entry = dynamic_cast<JukeBoxSubWindow*>(JukeBoxes.Window(index));
                // Closed windows keep their index in the registry, so they are passed over here,
                // and the null tests must come before the window is dereferenced below.
                if (JukeBoxes.IsClosed(index) || entry == nullptr || entry->Window() == nullptr) continue;
                targets.push_back(std::make_unique<PictureOfJukeBox>(*entry->Window()));
                windows.push_back(targets.back().get());
            }
            return windows;
        },
        &Frame);
    dialog.exec();
}

JukeBoxWindow* FrameCommands::ActiveJukeBox() { return EntryOf(ActiveJukeBoxWindow()); }

// The player window is recognised by its widget's object name, so that name must stay equal to
// PlayerWindowName.
bool FrameCommands::ActiveChildIsPlayerWindow() {
    QMdiSubWindow* child = Frame.ChildArea()->currentSubWindow();
    return child != nullptr && child->widget() != nullptr && child->widget()->objectName() == PlayerWindowName;
}

void FrameCommands::MinimizePlayerWindow() {
    QMdiArea& area = *Frame.ChildArea();
    for (QMdiSubWindow* child : area.subWindowList()) {
        if (child->widget() != nullptr && child->widget()->objectName() == PlayerWindowName) child->showMinimized();
    }
    // The jukebox window shown last becomes the active child.
    const QList<QMdiSubWindow*> order = area.subWindowList(QMdiArea::ActivationHistoryOrder);
    // Activation history puts the latest window last, hence the walk from the back. With the order
    // A, B, player, the player fails the cast and B is activated.
    for (auto child = order.rbegin(); child != order.rend(); ++child) {
        if (qobject_cast<frmMain*>((*child)->widget()) != nullptr && (*child)->isVisible()) {
            area.setActiveSubWindow(*child);
            break;
        }
    }
}

std::vector<std::string> FrameCommands::VisibleWindowCaptions() {
    std::vector<std::string> captions;
    for (QMdiSubWindow* child : Frame.ChildArea()->subWindowList()) {
        if (child->isVisible()) captions.push_back(child->windowTitle().toStdString());
    }
    return captions;
}

// Takes one cursor off Qt's stack of override cursors, and does nothing when the stack is empty.
void FrameCommands::ResetMousePointer() { QApplication::restoreOverrideCursor(); }

bool FrameCommands::FrameIsIdle() const {
    // A search disabling the frame processes events between its steps, and a question or
    // a popup menu may stand in the middle of an edit: the library and the jukeboxes are
    // changed by no one else meanwhile.
    return Frame.isEnabled() && QApplication::activeModalWidget() == nullptr &&
           QApplication::activePopupWidget() == nullptr;
}

// Enabling has to come first, because a disabled widget cannot take the keyboard focus.
void FrameCommands::EnableFrame(bool enabled) {
    Frame.setEnabled(enabled);
    if (enabled) {
        Frame.activateWindow();
        Frame.setFocus();
    }
}

void FrameCommands::SearchForWinamp() {
    DiskScanner scanner(Application.Library, Application.Settings, Application.SettingsFilePath,
                        Application.CancelSearch, Pump.get(), Given.Drives, Given.OtherFileSystem, Given.PlayerPlaces);
    scanner.SearchForWinamp(Searching);
}

void FrameCommands::DropSongFiles(frmMain& window, Folder& folder, const std::vector<std::string>& paths) {
    JukeBoxSubWindow* entry = EntryOf(&window);
    if (entry == nullptr) return;
    // A dropped folder may hold many songs: the walk and the grouping take a moment.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A dropped playlist brings its songs; everything else is dropped as songs and folders.
    std::vector<std::string> songs, lists;
    for (const std::string& path : paths) (IsPlaylistFileName(path) ? lists : songs).push_back(path);
    try {
        const JukeBoxWindowEntry target{entry->Caption(), entry->IsFormDirty(), entry->Tree()};
        Dropping.DropOnFolder(target, folder, songs);
        for (const std::string& list : lists) Importing.ImportIntoFolder(target, folder, list);
    } catch (const std::exception& error) {
        // A library whose records cannot be sorted (a record number that is no number).
        QApplication::restoreOverrideCursor();
        Given.Dialogs.ShowMessage(FailureMessage(error, "bring in the dropped songs"));
        return;
    }
    QApplication::restoreOverrideCursor();
}
