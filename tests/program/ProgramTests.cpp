#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QImage>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrl>
#include <fcntl.h>
#include <sys/stat.h>

#include <filesystem>

#include "explorer/JukeBoxTree.h"
#include "explorer/PVExplorer.h"
#include "explorer/SongListModel.h"
#include "explorer/SongListView.h"
#include "extras/ProgramSettingsNames.h"
#include "extras/frmTip.h"
#include "frame/BringInNewSongs.h"
#include "frame/FrameCommands.h"
#include "frame/JukeBoxFileCommands.h"
#include "frame/JukeBoxFileNames.h"
#include "frame/RecentFileMenu.h"
#include "frame/JukeBoxSubWindow.h"
#include "frame/frmMDIForm1.h"
#include "jukebox/JukeBoxWindowModel.h"
#include "jukebox/SampleJukeBox.h"
#include "jukebox/frmMain.h"
#include "library/DataFolders.h"
#include "platform/Failure.h"
#include "platform/ShownFile.h"
#include "program/ProgramParts.h"
#include "startup/frmSearching.h"
#include "program/QtStartupWindows.h"
#include "support/PrivateUserSettings.h"
#include "platform/FileTail.h"
#include "support/BadJukeBoxFiles.h"
#include "support/LibraryRows.h"
#include "support/OutsideTaggers.h"
#include "support/HugeFile.h"
#include "support/NonRegularFiles.h"
#include "support/FileManagerDrop.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/StartupFixture.h"
#include "support/SilentMp3.h"
#include "support/TestFiles.h"
#include "support/WavFile.h"

// Stands in for the desktop's own opener of files, and keeps what it was asked to open.
class DesktopFileOpener : public QObject {
    Q_OBJECT

public:
    DesktopFileOpener() { QDesktopServices::setUrlHandler("file", this, "Open"); }
    ~DesktopFileOpener() override { QDesktopServices::unsetUrlHandler("file"); }
    std::vector<std::string> Opened;

public slots:
    void Open(const QUrl& url) { Opened.push_back(url.toString().toStdString()); }
};

namespace {

namespace fs = std::filesystem;

// The variable exists only so that the registration runs while globals are initialised, before the
// tests start; googletest owns the environment and deletes it.
const auto* const UserSettings = testing::AddGlobalTestEnvironment(new PrivateUserSettings);

// One run of the whole program over the machine of temporary folders, assembled as the
// program is: the real frame, its commands and jukebox windows, the real progress window;
// scripted message boxes and file dialogs.
struct ProgramRun {
    explicit ProgramRun(const StartupMachine& machine) : Machine(machine) { Windows.PaintMilliseconds = 0; }
    // The body of a destructor runs before the members are destroyed, so whatever closing the
    // frame sets off still finds Commands and the scripted dialogs alive.
    ~ProgramRun() { Frame.close(); }

    // With a jukebox file, as the command line gives one.
    bool Start(const std::string& jukeBoxFile = "") {
        Parts->Startup.JukeBoxFileToOpen = jukeBoxFile;
        return Main(Application, Parts->Startup);
    }

    // The index counts from 1, as the registry does, and must belong to an open jukebox window,
    // since the result is a reference into it.
    frmMain& Window(long index) {
        auto* entry = dynamic_cast<JukeBoxSubWindow*>(Commands.Registry().Window(index));
        EXPECT_NE(entry, nullptr);
        return *entry->Window();
    }
    std::string Caption(long index) { return Window(index).windowTitle().toStdString(); }
    void Activate(long index) {
        auto* entry = dynamic_cast<JukeBoxSubWindow*>(Commands.Registry().Window(index));
        Frame.ChildArea()->setActiveSubWindow(entry->Child());
    }
    void Choose(const char* item) { Frame.MenuItem(item)->trigger(); }
    std::vector<std::string> MessageTexts() const {
        std::vector<std::string> texts;
        for (const auto& shown : Dialogs.Messages) texts.push_back(shown.Text);
        return texts;
    }

    const StartupMachine& Machine;
    AppFolderRule Folders{Machine.AppFolder, true, "", ""};
    App Application{Machine.AppFolder};
    ScriptedDialogs Dialogs;
    ScriptedFileDialog FileDialog;
    const std::unique_ptr<ProgramParts> Parts = MakeProgramParts(Application, {.Folders = Folders,
                                                                               .RuntimeFile = Machine.RuntimeFile(),
                                                                               .Drives = Machine.Drives(),
                                                                               .Dialogs = &Dialogs,
                                                                               .FileDialog = &FileDialog});
    frmMDIForm1& Frame = Parts->Frame;
    FrameCommands& Commands = Parts->Commands;
    QtStartupWindows& Windows = Parts->Windows;
};

// A machine with two tagged songs on its drive.
struct MachineWithSongs : StartupMachine {
    MachineWithSongs() {
        AddSong("Music/abba/dancing.mp3", "Abba", "1976", 13);
        AddSong("Music/beatles/help.mp3", "Beatles", "1965", 17);
    }
};

TEST(Program, AFirstStartShowsTheSampleJukeboxInTheFrameAndAsksTheSampleQuestionOnClosing) {
    const MachineWithSongs machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(run.Frame.isVisible());
    // The progress window belongs to the start-up alone and must be gone once Start returns.
    EXPECT_EQ(run.Windows.ProgressWindowShown(), nullptr);
    ASSERT_EQ(run.Frame.ChildArea()->subWindowList().size(), 1);
    EXPECT_EQ(run.Caption(1), SampleJukeBoxCaption);
    EXPECT_TRUE(run.Window(1).isVisible());
    EXPECT_EQ(run.Window(1).Tree().FindFolder(nullptr, "All Songs")->SongCount(), 2);
    EXPECT_EQ(run.Window(1).Tree().selectednode()->Text(), "All Songs");

    // No to the question still closes the window; it only means that nothing is saved first.
    run.Dialogs.Answers = {MessageAnswer::No};
    run.Choose("mnuClose");
    EXPECT_EQ(run.MessageTexts(), std::vector<std::string>{SampleSaveQuestion});
    EXPECT_TRUE(run.Commands.Registry().IsClosed(1));
}

TEST(Program, AnEmptySampleJukeboxIsNoChangeAndClosesWithoutAQuestion) {
    StartupMachine machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.Caption(1), SampleJukeBoxCaption);
    EXPECT_FALSE(run.Window(1).IsFormDirty());
    run.Choose("mnuNew");  // its duplicate is no change either
    run.Choose("mnuExit");
    EXPECT_TRUE(run.Dialogs.Messages.empty());
    EXPECT_FALSE(run.Frame.isVisible());
}

TEST(Program, YesToTheSampleQuestionAndACancelledDialogCloseTheWindowUnsaved) {
    const MachineWithSongs machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    run.Dialogs.Answers = {MessageAnswer::Yes};
    // Yes leads on to the file dialog, and this answer stands for the user cancelling it. The
    // window closes all the same, after exactly one dialog.
    run.FileDialog.Names = {""};
    run.Choose("mnuClose");
    EXPECT_EQ(run.FileDialog.Asked.size(), 1u);
    EXPECT_TRUE(run.Commands.Registry().IsClosed(1));
    EXPECT_EQ(run.Application.Settings.LocOfLastSavedJukeBox(), "");
    // Looks through the whole folder, not for one name, so a jukebox saved under any name would be
    // noticed.
    for (const auto& entry : fs::directory_iterator(GroupingFolderOf(machine.AppFolder)))
        EXPECT_NE(entry.path().extension(), ".juk") << entry.path();
}

TEST(Program, SavedAsMixTheJukeboxComesBackAtTheNextStartWithItsRecentFileItem) {
    const MachineWithSongs machine;
    const std::string grouping = GroupingFolderOf(machine.AppFolder);
    {
        // The inner scope ends the first run, closing its frame, before the second one starts over
        // the same folders.
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        // The mixed case is deliberate: "Mix.JUK" must become the file mix.juk, while the caption
        // shows MIX, in capitals and without the extension.
        first.FileDialog.Names = {grouping + "Mix.JUK"};
        first.Choose("mnuSaveAs");
        EXPECT_EQ(first.FileDialog.Asked, std::vector<std::string>{"save " + grouping + " " + JukeBoxFileFilter});
        EXPECT_EQ(first.Caption(1), "MIX");
        EXPECT_TRUE(fs::exists(grouping + "mix.juk"));
        ASSERT_NE(first.Frame.MenuItem("mnuTheFiles1"), nullptr);
        EXPECT_EQ(first.Frame.MenuItem("mnuTheFiles1")->text().toStdString(),
                  ShortenMenuPath("&1.  " + grouping + "mix.juk"));
        EXPECT_FALSE(first.Window(1).IsFormDirty());
    }
    // Added between the two runs, so the saved jukebox does not know this song. The second start
    // has to find it, file it under "New" and mark the window as changed.
    machine.AddSong("Music/abba/waterloo.mp3", "Abba", "1974", 13);
    ProgramRun second(machine);
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.Caption(1), "MIX");
    EXPECT_TRUE(second.Window(1).IsFormDirty());
    EXPECT_EQ(second.Window(1).Tree().selectednode()->Text(), "All Songs");
    EXPECT_EQ(second.Window(1).Tree().FindFolder(nullptr, "New")->SongCount(), 1);
    ASSERT_NE(second.Frame.MenuItem("mnuTheFiles1"), nullptr);
    EXPECT_TRUE(second.Frame.MenuItem("mnuTheFiles1")->isVisible());

    // Opening it again, from the menu or the recent files, is refused.
    second.FileDialog.Names = {grouping + "mix.juk"};
    second.Choose("mnuOpen");
    second.Choose("mnuTheFiles1");
    // One refusal for each of the two attempts, and still a single window in the registry.
    EXPECT_EQ(second.MessageTexts(), (std::vector<std::string>{FileAlreadyOpenMessage, FileAlreadyOpenMessage}));
    EXPECT_EQ(second.Commands.Registry().UBound(), 1);
}

TEST(Program, AJukeboxReopenedWithoutAnAllSongsRootHasNoFolderSelected) {
    const MachineWithSongs machine;
    const std::string grouping = GroupingFolderOf(machine.AppFolder);
    {
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        JukeBoxTree& tree = first.Window(1).Tree();
        tree.RemoveFolder(*tree.FindFolder(nullptr, "All Songs"));
        first.FileDialog.Names = {grouping + "mixed"};
        first.Choose("mnuSaveAs");
        ASSERT_TRUE(fs::exists(grouping + "mixed.juk"));
    }
    ProgramRun second(machine);
    ASSERT_TRUE(second.Start());
    ASSERT_EQ(second.Caption(1), "MIXED");
    EXPECT_EQ(second.Window(1).Tree().selectednode(), nullptr);
}

TEST(Program, ACraftedJukeboxNameSetsNoOtherSettingAndTheNextStartRuns) {
    const MachineWithSongs machine;
    const std::string grouping = GroupingFolderOf(machine.AppFolder);
    const std::string crafted = grouping + "x.juk\r\n\r\n\r\n3\r\n3\r\n/etc/passwd";
    {
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        first.FileDialog.Names = {crafted, ""};
        first.Choose("mnuSaveAs");
        EXPECT_EQ(first.MessageTexts(), std::vector<std::string>{ControlCharacterNameMessage});
        // Had one slipped through to the settings, it would still not be written as lines.
        first.Application.Settings.LocOfLastSavedJukeBox(crafted);
        first.Application.Settings.Save(first.Application.SettingsFilePath);
    }
    ProgramRun second(machine);
    ASSERT_TRUE(second.Start());
    EXPECT_TRUE(second.Dialogs.Messages.empty()) << second.Dialogs.Messages[0].Text;
    EXPECT_EQ(second.Caption(1), SampleJukeBoxCaption);
    EXPECT_EQ(second.Application.Settings.IsThereAPicture(), 0);
    EXPECT_EQ(second.Application.Settings.PictureLocation(), "");
}

TEST(Program, AJukeboxFileOnTheCommandLineOpensAsFileOpenWouldAndTheSavedOneStaysClosed) {
    const MachineWithSongs machine;
    const std::string grouping = GroupingFolderOf(machine.AppFolder);
    {
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        for (const char* name : {"other.juk", "mix.juk"}) {
            first.FileDialog.Names = {grouping + name};
            first.Choose("mnuSaveAs");
        }
        ASSERT_EQ(first.Application.Settings.LocOfLastSavedJukeBox(), grouping + "mix.juk");
    }
    machine.AddSong("Music/abba/waterloo.mp3", "Abba", "1974", 13);
    ProgramRun second(machine);
    ASSERT_TRUE(second.Start(grouping + "other.juk"));
    EXPECT_TRUE(second.MessageTexts().empty());
    ASSERT_EQ(second.Frame.ChildArea()->subWindowList().size(), 1);
    EXPECT_EQ(second.Caption(1), "OTHER");
    EXPECT_EQ(second.Window(1).Tree().selectednode()->Text(), "All Songs");
    // The song found since is filed into it, as into a jukebox opened from the File menu.
    EXPECT_EQ(second.Window(1).Tree().FindFolder(nullptr, "New")->SongCount(), 1);
    EXPECT_TRUE(second.Window(1).IsFormDirty());
    EXPECT_EQ(second.Application.Settings.LocOfLastSavedJukeBox(), grouping + "other.juk");
    EXPECT_EQ(second.Application.Settings.LocSecToLastSavedJukeBox(), grouping + "mix.juk");

    // Handed the same file again (a later start), it is refused as the File menu refuses it.
    second.Commands.FileCommands().OpenNamedFile(grouping + "other.juk");
    EXPECT_EQ(second.MessageTexts(), std::vector<std::string>{FileAlreadyOpenMessage});
    EXPECT_EQ(second.Commands.Registry().UBound(), 1);
}

// A last saved jukebox that cannot be read as one: the start says so once and goes on as a
// start without a saved jukebox does, and neither the open commands nor any save the person
// gives (Ctrl+S, Exit with Yes) binds a window to the file or writes over it.
TEST(Program, ALastJukeboxThatCannotBeReadIsToldOfOnceAndTheStartBuildsTheSample) {
    const MachineWithSongs machine;
    const std::vector<BadJukeBoxFile> files = MakeBadJukeBoxFiles(machine.Folder.Make("jukes"));
    for (const BadJukeBoxFile& file : files) {
        {
            ProgramRun before(machine);
            ASSERT_TRUE(before.Start());
            before.Application.Settings.LocOfLastSavedJukeBox(file.Path);
            before.Application.Settings.Save(before.Application.SettingsFilePath);
        }
        const std::string state = StateOf(file.Path);
        const std::string message = file.Path + " cannot be read as a jukebox: " + file.Reason;
        ProgramRun run(machine);
        ASSERT_TRUE(run.Start());
        EXPECT_EQ(run.MessageTexts(), std::vector<std::string>{message}) << file.What;
        ASSERT_EQ(run.Frame.ChildArea()->subWindowList().size(), 1) << file.What;
        EXPECT_EQ(run.Caption(1), SampleJukeBoxCaption) << file.What;
        EXPECT_EQ(run.Window(1).Tree().FindFolder(nullptr, "All Songs")->SongCount(), 2) << file.What;
        EXPECT_EQ(run.Application.Settings.LocOfLastSavedJukeBox(), file.Path) << file.What;

        // File, Open and the recent file say the same and open nothing either.
        run.FileDialog.Names = {file.Path};
        run.Choose("mnuOpen");
        ASSERT_NE(run.Frame.MenuItem("mnuTheFiles1"), nullptr);
        run.Choose("mnuTheFiles1");
        EXPECT_EQ(run.MessageTexts(), std::vector<std::string>(3, message)) << file.What;
        EXPECT_EQ(run.Commands.Registry().UBound(), 1) << file.What;

        // Each save asks for a name (the dialog is cancelled): the sample is bound to no file.
        run.Choose("mnuSave");
        run.Dialogs.Answers = {MessageAnswer::Yes};
        run.Choose("mnuExit");
        EXPECT_EQ(run.FileDialog.Asked.size(), 3u) << file.What;
        EXPECT_EQ(StateOf(file.Path), state) << file.What;
    }
}

// Named on the command line (or handed over by a later start), such a file opens nothing.
TEST(Program, AJukeboxFileOnTheCommandLineThatCannotBeReadOpensNoWindow) {
    const MachineWithSongs machine;
    for (const BadJukeBoxFile& file : MakeBadJukeBoxFiles(machine.Folder.Make("jukes"))) {
        const std::string state = StateOf(file.Path);
        ProgramRun run(machine);
        ASSERT_TRUE(run.Start(file.Path));
        EXPECT_EQ(run.MessageTexts(),
                  std::vector<std::string>{file.Path + " cannot be read as a jukebox: " + file.Reason})
            << file.What;
        EXPECT_TRUE(run.Frame.ChildArea()->subWindowList().isEmpty()) << file.What;
        EXPECT_EQ(run.Commands.Registry().UBound(), 0) << file.What;
        run.Commands.FileCommands().OpenNamedFile(file.Path);
        EXPECT_EQ(run.MessageTexts().size(), 2u) << file.What;
        run.Choose("mnuSave");
        run.Choose("mnuExit");
        EXPECT_EQ(run.MessageTexts().size(), 2u) << file.What;
        EXPECT_TRUE(run.FileDialog.Asked.empty()) << file.What;
        EXPECT_EQ(StateOf(file.Path), state) << file.What;
    }
}

TEST(Program, CutCopyPasteAndDeleteActOnThePaneThatHasTheFocus) {
    const MachineWithSongs machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    frmMain& window = run.Window(1);
    // "All Songs" is selected: its folder cannot be cut, nor can its songs.
    window.CurrentPaneWFocus("1");
    run.Choose("mnuCut");
    window.CurrentPaneWFocus("2");
    // A song has to be selected before the cut, or the song pane would have nothing to refuse.
    window.Tree().SetSongSelected(*window.Tree().selectednode(), 0, true);
    run.Choose("mnuCut");
    window.CurrentPaneWFocus("0");
    run.Choose("mnuCut");
    EXPECT_EQ(run.MessageTexts(), (std::vector<std::string>{SpecialNodeMessage, AllSongsCutMessage}));
}

TEST(Program, TheCommandsForTheActiveJukeboxReachTheOneActiveLastWhileThePlayerWindowIs) {
    const MachineWithSongs machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    run.Choose("mnuNew");
    run.Activate(1);
    // A play request leaves the player window active.
    auto* player = new QWidget;
    player->setObjectName("frmMainWinamp");
    QMdiSubWindow* playerChild = run.Frame.ChildArea()->addSubWindow(player);
    playerChild->show();
    run.Frame.ChildArea()->setActiveSubWindow(playerChild);
    ASSERT_EQ(run.Frame.ChildArea()->currentSubWindow(), playerChild);

    const int roots = run.Window(1).Tree().RootCount();
    run.Choose("mnuAddFolderToRoot");
    EXPECT_EQ(run.Window(1).Tree().RootCount(), roots + 1);
    EXPECT_EQ(run.Window(2).Tree().RootCount(), roots);
    EXPECT_EQ(run.Commands.ActiveJukeBoxWindow(), &run.Window(1));

    // Songs copied in the list, a folder clicked, Ctrl+V with the folders focused.
    frmMain& window = run.Window(1);
    window.Tree().SelectFolder(window.Tree().FindFolder(nullptr, "All Songs"));
    window.CurrentPaneWFocus("2");
    window.Tree().SetSongSelected(*window.Tree().selectednode(), 1, true);
    run.Choose("mnuCopy");
    Folder* dads = window.Tree().FindFolder(nullptr, "Dad's");
    window.Tree().SelectFolder(dads);
    window.CurrentPaneWFocus("1");
    run.Choose("mnuPaste");
    ASSERT_EQ(dads->SongCount(), 1);
    EXPECT_EQ(dads->Song(0).Key, window.Tree().FindFolder(nullptr, "All Songs")->Song(1).Key);

    // With every jukebox window closed, they do nothing.
    run.Dialogs.Answers = {MessageAnswer::No, MessageAnswer::No};
    for (long index : {1L, 2L}) run.Window(index).parentWidget()->close();
    EXPECT_EQ(run.Commands.ActiveJukeBoxWindow(), nullptr);
    run.Choose("mnuAddFolderToRoot");
}

TEST(Program, NewWindowsOpenInsideTheFramesAreaAtASizeThatFits) {
    const MachineWithSongs machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    run.Frame.resize(800, 560);
    QCoreApplication::processEvents();
    for (int k = 0; k < 6; ++k) run.Choose("mnuNew");
    const QRect area = run.Frame.ChildArea()->viewport()->rect();
    for (QMdiSubWindow* child : run.Frame.ChildArea()->subWindowList(QMdiArea::CreationOrder))
        EXPECT_TRUE(area.contains(child->geometry()))
            << child->windowTitle().toStdString() << " at " << child->x() << "," << child->y() << " " << child->width()
            << "x" << child->height() << " in " << area.width() << "x" << area.height();
}

TEST(Program, ToolbarButtonNineAddsAFolderAtTheRootAsTheMenuItemDoes) {
    StartupMachine machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    JukeBoxTree& tree = run.Window(1).Tree();
    // Later counts are compared with this one, so the test does not depend on how many root
    // folders a fresh sample has.
    const int roots = tree.RootCount();
    run.Frame.ToolbarButton(9)->trigger();
    EXPECT_EQ(tree.RootCount(), roots + 1);
    EXPECT_EQ(tree.selectednode()->Text(), "New Folder");
    EXPECT_EQ(tree.selectednode()->Level(), 0);
    // Moves the selection off the folder just added, so the menu item does not start from the new
    // folder.
    tree.SelectFolder(tree.FindFolder(nullptr, "All Songs"));
    run.Choose("mnuAddFolderToRoot");
    EXPECT_EQ(tree.RootCount(), roots + 2);
}

TEST(Program, NewJukeboxDuplicatesTheLatestWindowOrBuildsTheSampleAgain) {
    const MachineWithSongs machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    run.Choose("mnuNew");
    // This folder marks window 2. Finding it in window 3 shows that the copy was taken from the
    // latest window and not from the sample in window 1.
    run.Window(2).Tree().AddRoot("Only in two");
    run.Frame.ToolbarButton(11)->trigger();
    ASSERT_EQ(run.Commands.Registry().UBound(), 3);
    EXPECT_EQ(run.Caption(3), "JukeBox3");
    EXPECT_NE(run.Window(3).Tree().FindFolder(nullptr, "Only in two"), nullptr);
    // A fresh copy counts as unchanged even though the window it came from was just edited.
    EXPECT_FALSE(run.Window(3).IsFormDirty());

    run.Dialogs.Answers = {MessageAnswer::No, MessageAnswer::No, MessageAnswer::No};
    // The list is a copy, so closing windows while going through it does not disturb the loop.
    for (QMdiSubWindow* child : run.Frame.ChildArea()->subWindowList()) child->close();
    run.Choose("mnuNew");
    // With every window closed the numbering starts over, and the new window is the sample at
    // index 1, not a fourth one.
    ASSERT_EQ(run.Commands.Registry().UBound(), 1);
    EXPECT_EQ(run.Caption(1), SampleJukeBoxCaption);
}

TEST(Program, ExitAsksEachChangedWindowTheLaterOneFirst) {
    const MachineWithSongs machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    run.Choose("mnuNew");
    // A copy starts unchanged, so it is marked by hand to make it ask. The sample in window 1 asks
    // without being marked.
    run.Window(2).IsFormDirty(true);
    run.Dialogs.Answers = {MessageAnswer::No, MessageAnswer::No};
    run.Choose("mnuExit");
    ASSERT_EQ(run.Dialogs.Messages.size(), 2u);
    // Finding the text at position 0 is a test for a prefix: the generic question comes first and
    // the window's name follows somewhere after it.
    EXPECT_EQ(run.Dialogs.Messages[0].Text.rfind(GenericSaveQuestion, 0), 0u);
    EXPECT_NE(run.Dialogs.Messages[0].Text.find("JukeBox2"), std::string::npos);
    EXPECT_EQ(run.Dialogs.Messages[1].Text, SampleSaveQuestion);
    EXPECT_FALSE(run.Frame.isVisible());
}

TEST(Program, CancelToAnExitQuestionClosesSavesAndReleasesNothing) {
    const MachineWithSongs machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    run.Choose("mnuNew");
    run.Window(2).IsFormDirty(true);
    const std::string settings = ReadBytes(run.Application.SettingsFilePath);
    // Cancel at the first question, then at the second after a No to the first.
    for (const std::deque<MessageAnswer>& answers :
         {std::deque<MessageAnswer>{MessageAnswer::Cancel},
          std::deque<MessageAnswer>{MessageAnswer::No, MessageAnswer::Cancel}}) {
        run.Dialogs.Messages.clear();
        run.Dialogs.Answers = answers;
        run.Choose("mnuExit");
        ASSERT_EQ(run.Dialogs.Messages.size(), answers.size());
        for (const auto& asked : run.Dialogs.Messages) EXPECT_EQ(asked.Buttons, MessageButtons::YesNoCancel);
        EXPECT_TRUE(run.Frame.isVisible());
        EXPECT_EQ(run.Frame.ChildArea()->subWindowList().size(), 2);
        EXPECT_FALSE(run.Commands.Registry().IsClosed(1));
        EXPECT_FALSE(run.Commands.Registry().IsClosed(2));
        EXPECT_TRUE(run.Window(1).IsFormDirty());
        EXPECT_TRUE(run.Window(2).IsFormDirty());
    }
    EXPECT_EQ(ReadBytes(run.Application.SettingsFilePath), settings);
    EXPECT_TRUE(run.FileDialog.Asked.empty());

    // A window's own close keeps its Yes/No question, asked afresh.
    run.Dialogs.Messages.clear();
    run.Dialogs.Answers = {MessageAnswer::No};
    run.Activate(2);
    run.Choose("mnuClose");
    ASSERT_EQ(run.Dialogs.Messages.size(), 1u);
    EXPECT_EQ(run.Dialogs.Messages[0].Buttons, MessageButtons::YesNo);
    EXPECT_TRUE(run.Commands.Registry().IsClosed(2));
}

TEST(Program, SavingAChangedWindowOnExitWritesItAndTheNextStartReopensIt) {
    const MachineWithSongs machine;
    const std::string grouping = GroupingFolderOf(machine.AppFolder);
    {
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        first.Dialogs.Answers = {MessageAnswer::Yes};
        // The name has no extension; the saved file must get .juk by itself.
        first.FileDialog.Names = {grouping + "party"};
        first.Choose("mnuExit");
        EXPECT_TRUE(fs::exists(grouping + "party.juk"));
    }
    ProgramRun second(machine);
    ASSERT_TRUE(second.Start());
    // The next start opens the saved jukebox in place of the sample, with the caption taken from
    // its file name.
    EXPECT_EQ(second.Caption(1), "PARTY");
}

TEST(Program, BringingInNewSongsWithAnEmptyLibrarySearchesTheWholeComputer) {
    StartupMachine machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    ASSERT_EQ(run.Application.Settings.NumerOfRecordsInTheMain(), 0);
    machine.AddSong("Later/queen.mp3", "Queen", "1975", 17);
    run.Choose("mnuNewSongsNormalLocations");
    EXPECT_EQ(run.Application.Library.UBoundOfMp3Array(), 1);
    EXPECT_EQ(run.Window(1).Tree().FindFolder(nullptr, "All Songs")->SongCount(), 1);
    // Filed from record 1 on, which is how the grouping leaves "New" out.
    EXPECT_EQ(run.Window(1).Tree().FindFolder(nullptr, "New")->SongCount(), 0);
    EXPECT_TRUE(run.Frame.isEnabled());
    EXPECT_EQ(run.Application.Settings.NumerOfRecordsInTheMain(), 1);
    EXPECT_EQ(run.MessageTexts(), std::vector<std::string>{"1 new song"});
}

// What the list pane shows of a jukebox window: each row's text, and "(greyed)" after the
// text of a song whose disk is not there.
std::vector<std::string> ShownSongs(frmMain& window) {
    const QAbstractItemModel& shown = *window.PVExplorer1().SongModel();
    std::vector<std::string> rows;
    for (int row = 0; row < shown.rowCount(); ++row) {
        const QModelIndex cell = shown.index(row, 0);
        rows.push_back(shown.data(cell).toString().toStdString() +
                       (shown.data(cell, Qt::ForegroundRole).isValid() ? " (greyed)" : ""));
    }
    return rows;
}

TEST(Program, BringingInNewSongsSaysHowManyCameAndTheShownFolderShowsThemAtOnce) {
    const MachineWithSongs machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    frmMain& window = run.Window(1);
    ASSERT_EQ(ShownSongs(window), (std::vector<std::string>{"1.  dancing.mp3", "2.  help.mp3"}));

    // A song copied into a folder songs were found in before.
    machine.AddSong("Music/abba/waterloo.mp3", "Abba", "1974", 13);
    run.Choose("mnuNewSongsNormalLocations");
    ASSERT_EQ(run.Dialogs.Messages.size(), 1u);
    EXPECT_EQ(run.Dialogs.Messages[0].Text, "1 new song");
    EXPECT_EQ(run.Dialogs.Messages[0].Buttons, MessageButtons::OK);
    EXPECT_EQ(run.Dialogs.Messages[0].Title, ApplicationTitle);
    EXPECT_EQ(ShownSongs(window), (std::vector<std::string>{"1.  dancing.mp3", "2.  help.mp3", "3.  waterloo.mp3"}));
    EXPECT_TRUE(run.Frame.isEnabled());

    // "New" shown, twelve songs in a folder only the whole-computer search finds.
    window.Tree().SelectFolder(window.Tree().FindFolder(nullptr, "New"));
    ASSERT_EQ(ShownSongs(window), std::vector<std::string>{"1.  waterloo.mp3"});
    for (int k = 1; k <= 12; ++k) machine.AddSong("Later/song " + std::to_string(k + 10) + ".mp3");
    run.Choose("mnuNewSongsWholeComputerSearch");
    ASSERT_EQ(ShownSongs(window).size(), 13u);
    EXPECT_EQ(ShownSongs(window)[0], "1.  waterloo.mp3");

    // Nothing more to find, by either command.
    run.Choose("mnuNewSongsNormalLocations");
    run.Choose("mnuNewSongsWholeComputerSearch");
    EXPECT_EQ(run.MessageTexts(),
              (std::vector<std::string>{"1 new song", "12 new songs", NoNewSongsMessage, NoNewSongsMessage}));
    EXPECT_EQ(ShownSongs(window).size(), 13u);
}

// The folder list deleted while the program runs: the command cannot list the known folders.
TEST(Program, BringingInNewSongsWithoutItsFolderListSaysSoAndGivesTheFrameBack) {
    const MachineWithSongs machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(fs::remove(GroupingSystemFolderOf(machine.AppFolder) + "LocOfMainTargetFiles.lmz"));
    run.Choose("mnuNewSongsNormalLocations");
    EXPECT_EQ(run.MessageTexts(), std::vector<std::string>{FailureMessage(RaisedFailure(53, "File not found"),
                                                                          "look for new songs in your music folders")});
    EXPECT_TRUE(run.Frame.isEnabled());
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<frmSearching*>(window) != nullptr && window->isVisible());
}

// A second disk, a folder listed in the machine's mount table, that is unplugged between two
// starts and plugged in again while the program runs.
TEST(Program, ASongWhoseDiskCameBackIsNoLongerGreyedOnceNewSongsAreBroughtIn) {
    MachineWithSongs machine;
    const std::string disk = machine.Folder.Make("disk");
    const std::string unplugged = machine.Folder.Path() + "unplugged";
    const auto mountTable = [&](bool withDisk) {
        std::string table = "ovrane-test-disk " + machine.Drive.substr(0, machine.Drive.size() - 1) + " ext4 rw 0 0\n";
        if (withDisk) table += "ovrane-test-second " + disk.substr(0, disk.size() - 1) + " ext4 rw 0 0\n";
        WriteBytes(machine.MountTable, table);
    };
    mountTable(true);
    fs::create_directories(disk + "Band");
    WriteSilentMp3(disk + "Band/away.mp3", 1.0);
    const std::string grouping = GroupingFolderOf(machine.AppFolder);
    {
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        first.FileDialog.Names = {grouping + "party"};
        first.Choose("mnuSaveAs");
        ASSERT_EQ(first.Window(1).Tree().FindFolder(nullptr, "All Songs")->SongCount(), 3);
    }
    fs::rename(disk, unplugged);
    mountTable(false);

    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    frmMain& window = run.Window(1);
    ASSERT_EQ(ShownSongs(window),
              (std::vector<std::string>{"1.  away.mp3 (greyed)", "2.  dancing.mp3", "3.  help.mp3"}));

    fs::rename(unplugged, disk);
    mountTable(true);
    run.Choose("mnuNewSongsNormalLocations");
    EXPECT_EQ(run.MessageTexts(), std::vector<std::string>{NoNewSongsMessage});
    EXPECT_EQ(ShownSongs(window), (std::vector<std::string>{"1.  away.mp3", "2.  dancing.mp3", "3.  help.mp3"}));
    // Shown again as it is, the jukebox holds what its file holds: no change to save.
    EXPECT_FALSE(window.IsFormDirty());
}

// Exit asks about a jukebox only when something changed it: a later start that finds no new
// song leaves the reopened jukebox as its file has it, one that files a song changes it.
TEST(Program, ALaterStartThatFilesNoSongChangesNoJukebox) {
    const MachineWithSongs machine;
    const std::string grouping = GroupingFolderOf(machine.AppFolder);
    {
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        first.FileDialog.Names = {grouping + "party"};
        first.Choose("mnuSaveAs");
        ASSERT_TRUE(fs::exists(grouping + "party.juk"));
        EXPECT_TRUE(first.MessageTexts().empty()) << first.MessageTexts()[0];
    }
    {
        ProgramRun second(machine);
        ASSERT_TRUE(second.Start());
        ASSERT_EQ(second.Caption(1), "PARTY");
        EXPECT_FALSE(second.Window(1).IsFormDirty());
        second.Choose("mnuExit");
        EXPECT_TRUE(second.Dialogs.Messages.empty()) << second.Dialogs.Messages[0].Text;
        EXPECT_FALSE(second.Frame.isVisible());
    }
    machine.AddSong("Music/abba/waterloo.mp3", "Abba", "1974", 13);
    ProgramRun third(machine);
    ASSERT_TRUE(third.Start());
    EXPECT_TRUE(third.Window(1).IsFormDirty());
    third.Dialogs.Answers = {MessageAnswer::No};
    third.Choose("mnuExit");
    ASSERT_EQ(third.Dialogs.Messages.size(), 1u);
    EXPECT_EQ(third.Dialogs.Messages[0].Text.rfind(GenericSaveQuestion, 0), 0u) << third.Dialogs.Messages[0].Text;
    EXPECT_NE(third.Dialogs.Messages[0].Text.find("PARTY"), std::string::npos) << third.Dialogs.Messages[0].Text;
    EXPECT_FALSE(third.Frame.isVisible());
}

TEST(Program, FindSongOpensFromTheMenuAndTheToolbar) {
    StartupMachine machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    std::vector<std::string> shown;
    // Triggering the menu item does not return while the modal dialog is open. The zero timer is
    // therefore set beforehand and fires inside the dialog's own event loop, where it notes the
    // dialog's name and closes it. It fires once, so it has to be set again for each opening.
    const auto closeTheDialog = [&] {
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            // Should no dialog be open, an empty name is recorded, so the comparison at the end
            // fails instead of the test hanging.
            shown.push_back(dialog == nullptr ? "" : dialog->objectName().toStdString());
            if (dialog != nullptr) dialog->close();
        });
    };
    closeTheDialog();
    run.Choose("mnuFind");
    closeTheDialog();
    run.Frame.ToolbarButton(12)->trigger();
    EXPECT_EQ(shown, (std::vector<std::string>{"frmFind", "frmFind"}));
}

// A FIFO stored as the background picture: a later start opens its jukebox window without
// waiting on it, and shows no picture.
TEST(Program, AFifoStoredAsThePictureHoldsUpNoStart) {
    const MachineWithSongs machine;
    const NonRegularFiles others(machine.Folder.Path());
    {
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        first.Application.Settings.IsThereAPicture(1);
        first.Application.Settings.PictureLocation(others.Paths()[1]);
        first.Application.Settings.Save(first.Application.SettingsFilePath);
    }
    ProgramRun second(machine);
    ASSERT_TRUE(second.Start());
    ASSERT_EQ(second.Frame.ChildArea()->subWindowList().size(), 1);
    EXPECT_TRUE(second.Window(1).isVisible());
    EXPECT_TRUE(second.Window(1).PVExplorer1().SongPane()->BackgroundPicture().isNull());
    EXPECT_FALSE(others.SomeoneWaitedOnTheFifo());
}

// The read-me goes to the desktop's own viewer only when it is a plain file of a read-me's
// size: in place of a FIFO or a huge file the shipped one is opened, or none at all.
TEST(Program, TheReadMeOpenedIsAlwaysAFileToShow) {
    const StartupMachine machine;
    const NonRegularFiles others(machine.Folder.Path());
    DesktopFileOpener opener;
    ProgramRun run(machine);
    const std::string readMe = machine.AppFolder + "readme.txt";
    WriteBytes(readMe, "Read me.");
    run.Windows.OpenReadMe(readMe);
    for (const std::string& other : others.Paths()) run.Windows.OpenReadMe(other);
    const std::string huge = machine.Folder.Path() + "huge.txt";
    ASSERT_TRUE(MakeHugeFile(huge, MaxReadMeFileBytes + 1));
    run.Windows.OpenReadMe(huge);
    fs::remove(readMe);
    run.Windows.OpenReadMe(huge);
    // The shipped read-me is the one in the application folder while it is there.
    const std::string shown = QUrl::fromLocalFile(QString::fromStdString(readMe)).toString().toStdString();
    EXPECT_EQ(opener.Opened, std::vector<std::string>(5, shown));
    EXPECT_FALSE(others.SomeoneWaitedOnTheFifo());
}

TEST(Program, ExportPlaylistFromTheFileMenuWritesTheSelectedFolderWhereTheDialogSays) {
    const MachineWithSongs machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    QTemporaryDir lists;
    std::string suggested;
    // The real save dialog: the name is typed without its extension, which it puts on.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) return;
        suggested = dialog->selectedFiles().value(0).toStdString();
        dialog->setDirectory(lists.path());
        dialog->selectFile("Both of them");
        QMetaObject::invokeMethod(dialog, "accept");
    });
    run.Choose("mnuExportPlaylist");
    EXPECT_EQ(fs::path(suggested).filename(), "All Songs.m3u");
    const std::string list = ReadBytes(lists.path().toStdString() + "/Both of them.m3u");
    EXPECT_EQ(list.rfind("#EXTM3U\n", 0), 0u) << list;
    EXPECT_NE(list.find("#EXTINF:1,Music/abba/dancing.mp3\n" + machine.Drive + "Music/abba/dancing.mp3\n"),
              std::string::npos)
        << list;
    EXPECT_NE(list.find(machine.Drive + "Music/beatles/help.mp3\n"), std::string::npos) << list;
    EXPECT_TRUE(run.Dialogs.Messages.empty());
}

TEST(Program, FilesDroppedFromAFileManagerComeIntoTheLibraryAndTheFolder) {
    const MachineWithSongs machine;
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    frmMain& window = run.Window(1);
    Folder& mine = window.Tree().AddRoot("Mine");
    const std::string elsewhere = machine.AddSong("Elsewhere/Ärger.mp3", "Toto", "1982", 13);
    const long before = run.Application.Library.UBoundOfMp3Array();

    const auto data = FileManagerDragData({machine.Drive + "Elsewhere", machine.Drive + "Music/abba/dancing.mp3"});
    ASSERT_TRUE(DropOnFolderPane(window.PVExplorer1(), &mine, *data));
    EXPECT_EQ(run.Application.Library.UBoundOfMp3Array(), before + 1);
    ASSERT_EQ(mine.SongCount(), 2);
    EXPECT_EQ(run.Application.Library.Mp3Info(FileName, std::stol(mine.Song(0).Key)), "Ärger.mp3");
    EXPECT_EQ(run.Application.Library.Mp3Info(FileName, std::stol(mine.Song(1).Key)), "dancing.mp3");
    EXPECT_NE(window.Tree().FindFolder(window.Tree().FindFolder(nullptr, "Artist"), "Toto"), nullptr);
    EXPECT_TRUE(window.IsFormDirty());
}

namespace {

// Files named ".mp3" that hold no MP3 audio, as people's disks have them: a text, a JPEG
// picture, a WAV file and an empty file, in `folder`.
void WriteFilesThatAreNoMp3(const std::string& folder) {
    fs::create_directories(folder);
    WriteBytes(folder + "notes.mp3", "Track list\n1. Intro\n2. Outro\n");
    QImage picture(64, 64, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder + "cover.jpg"), "JPG"));
    fs::rename(folder + "cover.jpg", folder + "cover.mp3");
    WriteBytes(folder + "sound.mp3", WavToneBytes());
    WriteBytes(folder + "empty.mp3", "");
}

std::vector<std::string> FileNamesOfTheLibrary(const clsMain& library) {
    std::vector<std::string> names;
    for (long row = 1; row <= library.UBoundOfMp3Array(); ++row) names.push_back(library.Mp3Info(FileName, row));
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace

// Only files that hold MP3 audio become songs, wherever they are found: the first start's
// search, a later search of the known folders or of the whole computer, a drop.
TEST(Program, FilesThatHoldNoMp3AudioBecomeNoSongs) {
    const MachineWithSongs machine;
    WriteFilesThatAreNoMp3(machine.Drive + "Music/abba/");
    WriteFilesThatAreNoMp3(machine.Drive + "Pictures/");
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(run.MessageTexts().empty());
    clsMain& library = run.Application.Library;
    EXPECT_EQ(FileNamesOfTheLibrary(library), (std::vector<std::string>{"dancing.mp3", "help.mp3"}));
    Folder& allSongs = *run.Window(1).Tree().FindFolder(nullptr, "All Songs");
    EXPECT_EQ(allSongs.SongCount(), 2);

    // Beside a new song in a known folder, and in a folder of its own.
    machine.AddSong("Music/abba/waterloo.mp3", "Abba", "1974", 13);
    WriteFilesThatAreNoMp3(machine.Drive + "Music/abba/more/");
    run.Choose("mnuNewSongsNormalLocations");
    machine.AddSong("Elsewhere/queen.mp3", "Queen", "1975", 17);
    WriteFilesThatAreNoMp3(machine.Drive + "Elsewhere/");
    run.Choose("mnuNewSongsWholeComputerSearch");
    EXPECT_EQ(FileNamesOfTheLibrary(library),
              (std::vector<std::string>{"dancing.mp3", "help.mp3", "queen.mp3", "waterloo.mp3"}));
    EXPECT_EQ(allSongs.SongCount(), 4);

    WriteFilesThatAreNoMp3(machine.Drive + "Dropped/");
    const std::string dropped = machine.AddSong("Dropped/toto.mp3", "Toto", "1982", 13);
    Folder& mine = run.Window(1).Tree().AddRoot("Mine");
    const auto data = FileManagerDragData({machine.Drive + "Dropped"});
    ASSERT_TRUE(DropOnFolderPane(run.Window(1).PVExplorer1(), &mine, *data));
    EXPECT_EQ(library.UBoundOfMp3Array(), 5);
    ASSERT_EQ(mine.SongCount(), 1);
    EXPECT_EQ(library.Mp3Info(FileName, std::stol(mine.Song(0).Key)), "toto.mp3");

    // Nor does the next start take them in.
    run.Frame.close();
    ProgramRun later(machine);
    ASSERT_TRUE(later.Start());
    EXPECT_EQ(later.Application.Library.UBoundOfMp3Array(), 5);
}

TEST(Program, AMissingRuntimeFileOpensNoWindow) {
    StartupMachine machine;
    // Taken away before the run is built, so the check of the runtime files fails: one message, no
    // visible frame and no jukebox window.
    fs::remove(machine.SystemFolder + "libmpg123.so.0");
    ProgramRun run(machine);
    EXPECT_FALSE(run.Start());
    EXPECT_EQ(run.Dialogs.Messages.size(), 1u);
    EXPECT_FALSE(run.Frame.isVisible());
    EXPECT_TRUE(run.Frame.ChildArea()->subWindowList().isEmpty());
}

}  // namespace

#include "ProgramTests.moc"

namespace {

// A machine of two songs tagged by mutagen long ago (their time of last change set back).
struct MachineWithTaggedSongs : StartupMachine {
    MachineWithTaggedSongs() {
        for (const auto& [name, album] : {std::pair{"one", "First Album"}, std::pair{"two", "Second Album"}}) {
            const std::string path = AddSong(std::string("Music/band/") + name + ".mp3");
            OutsideTaggers::TagWithMutagen(path, 4, 0, {"TPE1=3:Band", std::string("TALB=3:") + album});
            SetChangedLongAgo(path);
        }
    }
    static void SetChangedLongAgo(const std::string& path) {
        const timespec times[2] = {{1'000'000'000, 0}, {1'000'000'000, 0}};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    }
    std::string Song(const std::string& name) const { return Drive + "Music/band/" + name + ".mp3"; }
};

long RowOfSong(const clsMain& library, const std::string& name) {
    for (long row = 1; row <= library.UBoundOfMp3Array(); ++row) {
        if (library.Mp3Info(FileName, row) == name) return row;
    }
    return 0;
}

std::uint64_t OpensSince(std::uint64_t before) { return FileReadAtOffsets::OpensOnThisThread() - before; }

}  // namespace

// A song another tagger wrote between two starts has its new tags after the second, which
// builds the sample again from the kept tags and opens no other song; a third start opens
// none at all.
TEST(Program, ASongRetaggedBetweenStartsIsReadAgainAndNoOtherSongIsOpened) {
    const MachineWithTaggedSongs machine;
    {
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        const clsMain& library = first.Application.Library;
        EXPECT_EQ(library.KeptTagsOf(RowOfSong(library, "one.mp3")).Album, "First Album");
    }
    OutsideTaggers::TagWithMutagen(machine.Song("two"), 4, 0, {"TPE1=3:Other Band", "TALB=3:Retagged Album"});
    {
        ProgramRun second(machine);
        const std::uint64_t before = FileReadAtOffsets::OpensOnThisThread();
        ASSERT_TRUE(second.Start());
        EXPECT_EQ(OpensSince(before), 1u);
        const clsMain& library = second.Application.Library;
        EXPECT_EQ(library.KeptTagsOf(RowOfSong(library, "two.mp3")).Album, "Retagged Album");
        EXPECT_EQ(library.KeptTagsOf(RowOfSong(library, "one.mp3")).Album, "First Album");
        const Folder* artist = second.Window(1).Tree().FindFolder(nullptr, "Artist");
        ASSERT_NE(artist, nullptr);
        ASSERT_EQ(artist->ChildCount(), 2);  // the sample is built from the tags as they are now
    }
    ProgramRun third(machine);
    const std::uint64_t before = FileReadAtOffsets::OpensOnThisThread();
    ASSERT_TRUE(third.Start());
    EXPECT_EQ(OpensSince(before), 0u);
    EXPECT_EQ(third.Application.Library.KeptTagsOf(RowOfSong(third.Application.Library, "two.mp3")).Artist,
              "Other Band");
}

// A library saved before the tags were kept (fields 6 to 12 empty, as that save wrote them)
// loads the same, and the next start reads each of its songs once, the jukebox reopened
// holding them already.
TEST(Program, ALibrarySavedBeforeTheTagsWereKeptLearnsThemAtItsNextStart) {
    const MachineWithTaggedSongs machine;
    const std::string grouping = GroupingFolderOf(machine.AppFolder);
    std::vector<LibraryRow> rows;
    {
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        first.FileDialog.Names = {grouping + "party"};
        first.Choose("mnuSaveAs");
        ASSERT_TRUE(fs::exists(grouping + "party.juk"));
        const clsMain& library = first.Application.Library;
        rows = LibraryRowsOf(library);
        std::string before;
        for (const LibraryRow& row : rows)
            ASSERT_TRUE(AppendSongRecord(before, row.Directory, row.FileName, row.Present, row.RecordNumber, row.Rank));
        WriteBytes(library.RecordsFilePath(), before);
    }
    {
        App loaded(machine.AppFolder);
        loaded.Settings.GetandLoadIniInfo(loaded.SettingsFilePath);
        ASSERT_TRUE(loaded.Library.LoadMain());
        EXPECT_EQ(LibraryRowsOf(loaded.Library), rows);
        EXPECT_FALSE(loaded.Library.HasKeptTags(1));
    }
    std::uint64_t opensOfTheSecondStart = 0;
    {
        ProgramRun second(machine);
        const std::uint64_t before = FileReadAtOffsets::OpensOnThisThread();
        ASSERT_TRUE(second.Start());
        opensOfTheSecondStart = OpensSince(before);
        ASSERT_EQ(second.Caption(1), "PARTY");
        EXPECT_EQ(LibraryRowsOf(second.Application.Library), rows);
    }
    {
        // The same start with the tags kept opens the jukebox file alone: the second opened
        // each song once beside it.
        ProgramRun third(machine);
        const std::uint64_t before = FileReadAtOffsets::OpensOnThisThread();
        ASSERT_TRUE(third.Start());
        ASSERT_EQ(third.Caption(1), "PARTY");
        EXPECT_EQ(opensOfTheSecondStart, OpensSince(before) + 2);
    }
    App saved(machine.AppFolder);
    saved.Settings.GetandLoadIniInfo(saved.SettingsFilePath);
    ASSERT_TRUE(saved.Library.LoadMain());
    EXPECT_EQ(saved.Library.KeptTagsOf(RowOfSong(saved.Library, "two.mp3")).Album, "Second Album");
    EXPECT_EQ(saved.Library.KeptTagsOf(RowOfSong(saved.Library, "one.mp3")).Seconds, 1);
}
