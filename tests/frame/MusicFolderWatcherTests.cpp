#include <gtest/gtest.h>

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <filesystem>

#include "explorer/JukeBoxTree.h"
#include "extras/ProgramSettingsNames.h"
#include "extras/frmTip.h"
#include "frame/FrameCommands.h"
#include "frame/JukeBoxSubWindow.h"
#include "frame/MusicFolderWatcher.h"
#include "frame/frmMDIForm1.h"
#include "jukebox/frmMain.h"
#include "library/SongRecordQuestions.h"
#include "program/Main.h"
#include "program/QtStartupWindows.h"
#include "support/AssembledProgram.h"
#include "support/PrivateUserSettings.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/QtWaitUntil.h"
#include "support/StartupFixture.h"

namespace {

using namespace std::chrono_literals;

const auto* const UserSettings = testing::AddGlobalTestEnvironment(new PrivateUserSettings);

// The program over a machine of temporary folders with one song, started as the program
// starts, then watching its music folders as it does once the start-up is done.
struct WatchingProgram {
    StartupMachine Machine;
    std::string Music = std::filesystem::path(Machine.AddSong("Music/first.mp3")).parent_path().string() + "/";
    AssembledProgram Program{Machine};
    App& Application = Program.Application;
    ScriptedDialogs& Dialogs = Program.Dialogs;
    frmMDIForm1& Frame = Program.Frame;
    FrameCommands& Commands = Program.Commands;

    WatchingProgram() {
        EXPECT_TRUE(Program.Start());
        Commands.StartWatchingMusicFolders();
    }

    QAction* Item() const { return Frame.MenuItem("mnuWatchMyMusicFolders"); }
    Folder* AllSongs() {
        auto* entry = dynamic_cast<JukeBoxSubWindow*>(Commands.Registry().Window(1));
        return entry->Window()->Tree().FindFolder(nullptr, "All Songs");
    }
    bool InAllSongs(const std::string& name) {
        for (const SongItem& song : AllSongs()->Songs()) {
            const std::optional<long> record = RecordOfKey(song.Key, Application.Library);
            if (record && SongPathOfRecord(Application.Library, *record) == Music + name) return true;
        }
        return false;
    }
};

TEST(MusicFolderWatcher, ASongCopiedInWhileTheProgramRunsIsShownInTheOpenJukebox) {
    WatchingProgram program;
    ASSERT_TRUE(program.Commands.MusicFolders().IsWatching());
    ASSERT_TRUE(WaitWithEventsUntil([&] { return program.Commands.MusicFolders().WatchesEveryFolder(); }, 20s));
    WriteSilentMp3(program.Music + "second.mp3", 1.0);
    EXPECT_TRUE(WaitWithEventsUntil([&] { return program.InAllSongs("second.mp3"); }, 20s));
}

TEST(MusicFolderWatcher, TheSongsMenusSwitchTurnsTheWatchOffForThisAndLaterRuns) {
    QSettings(ProgramOrganizationName, ProgramApplicationName).remove(WatchMyMusicFoldersKey);
    {
        WatchingProgram program;
        // After the two ways of bringing in new songs, checked: on unless turned off.
        const QList<QAction*> items = program.Frame.TopMenus()[2]->actions();
        const qsizetype place = items.indexOf(program.Frame.MenuItem("mnuNewSongsWholeComputerSearch"));
        ASSERT_GE(place, 0);
        ASSERT_EQ(items.value(place + 1), program.Item());
        EXPECT_EQ(program.Item()->text(), "Watch My Music Folders");
        EXPECT_TRUE(program.Item()->isCheckable());
        EXPECT_TRUE(program.Item()->isChecked());

        program.Item()->trigger();
        EXPECT_FALSE(program.Commands.MusicFolders().IsWatching());
        EXPECT_EQ(QSettings(ProgramOrganizationName, ProgramApplicationName).value(WatchMyMusicFoldersKey), "0");
        WriteSilentMp3(program.Music + "unwatched.mp3", 1.0);
        // Well past the time a watched copy takes to come in.
        QTest::qWait(3000);
        EXPECT_FALSE(program.InAllSongs("unwatched.mp3"));

        // On again: songs copied from now on come in.
        program.Item()->trigger();
        ASSERT_TRUE(WaitWithEventsUntil([&] { return program.Commands.MusicFolders().WatchesEveryFolder(); }, 20s));
        WriteSilentMp3(program.Music + "watched.mp3", 1.0);
        EXPECT_TRUE(WaitWithEventsUntil([&] { return program.InAllSongs("watched.mp3"); }, 20s));
        program.Item()->trigger();
    }
    // The next run keeps the user's choice.
    WatchingProgram later;
    EXPECT_FALSE(later.Item()->isChecked());
    EXPECT_FALSE(later.Commands.MusicFolders().IsWatching());
    QSettings(ProgramOrganizationName, ProgramApplicationName).remove(WatchMyMusicFoldersKey);
}

TEST(MusicFolderWatcher, TheKernelsLimitIsSaidInTheStatusLine) {
    WatchingProgram program;
    frmMDIForm1 frame;
    MusicFolderWatcher watcher(program.Application.Library, program.Application.Settings, program.Commands.Registry(),
                               program.Machine.Drives(), frame, {}, [](int, const char*, std::uint32_t) {
                                   errno = ENOSPC;
                                   return -1;
                               });
    watcher.StartWhenSwitchedOn();
    EXPECT_TRUE(WaitWithEventsUntil([&] { return frame.statusBar()->currentMessage() == FolderWatchLimitText; }, 20s));
}

}  // namespace
