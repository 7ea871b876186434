// The player window on a session bus of its own, driven by the desktop's own client of the
// media player interface (playerctl), the window driving the real stand-in player that plays
// real MP3 files on its silent clock.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <unistd.h>

#include "desktop/MprisService.h"
#include "frame/frmMDIForm1.h"
#include "platform/QtOpenWindows.h"
#include "player/PlayRequests.h"
#include "player/frmMainWinamp.h"
#include "player/frmMainWinampHost.h"
#include "support/PlayerSession.h"
#include "support/ProgramRun.h"
#include "support/TestFiles.h"
#include "support/QtWaitUntil.h"
#include "tags/MP3TagEditor.h"

namespace {

// What the program wrote so far; "" before its output file was made.
std::string OutputSoFar(const std::string& path) { return std::filesystem::exists(path) ? ReadBytes(path) : ""; }

class MprisServiceTest : public testing::Test {
protected:
    MprisServiceTest() {
        Frame.show();
        Host.OnPlayerWindowMade(
            [this](frmMainWinamp& window, WinAMP_Control& control) { Service = new MprisService(window, control); });
    }

    void SetUp() override {
        if (std::string(std::getenv("OVRANE_TEST_PRIVATE_BUS")) != "1")
            GTEST_FAIL() << "no session bus of the test's own: dbus-run-session (package dbus) could not be started";
    }

    long TaggedSong(const std::string& name, const std::string& title, const std::string& artist) {
        return Session.TaggedSong(name, 30, title, artist);
    }

    void Play(std::vector<long> list) {
        Session.Application.PlayList.Replace(std::move(list));
        ShowPlayerAndPlay(Windows, Host);
    }

    // playerctl's answer (what it printed, without the line end) while this process serves
    // the bus; "exit N: ..." when it failed.
    std::string Playerctl(const std::vector<std::string>& arguments) {
        std::vector<std::string> command{"playerctl", "-p", "ovrane"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const std::string output = Output.Path() + "playerctl";
        const pid_t pid = StartProgram(command, {}, output);
        int status = -1;
        const bool ended = WaitWithEventsUntil([&] {
            const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
            return reaped == pid;
        });
        if (!ended) EndChild(pid);
        std::string said = ReadBytes(output);
        while (!said.empty() && said.back() == '\n') said.pop_back();
        if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return "exit " + std::to_string(ended && WIFEXITED(status) ? WEXITSTATUS(status) : -1) + ": " + said;
        return said;
    }

    frmMainWinamp& Window() { return *Host.PlayerWindow(); }
    std::string WindowStatus() { return Window().lblStatus->text().toStdString(); }

    PlayerSession Session{OVPLAYER_PROGRAM, true};
    TempFolder Output;
    frmMDIForm1 Frame;
    QtOpenWindows Windows;
    frmMainWinampHost Host{*Frame.ChildArea(), *Session.Control, Session.Application.PlayList,
                           Session.Application.Library, Session.Dialogs};
    MprisService* Service = nullptr;
};

TEST_F(MprisServiceTest, PlayerctlReadsAndDrivesThePlayerWindow) {
    EXPECT_EQ(Playerctl({"status"}).rfind("exit ", 0), 0u);
    Play({TaggedSong("a.mp3", "Dancing Queen", "Abba"), Session.Song("b.mp3", 30)});
    ASSERT_NE(Service, nullptr);
    EXPECT_EQ(Service->BusName().toStdString(), "org.mpris.MediaPlayer2.ovrane");
    ASSERT_TRUE(WaitWithEventsUntil([&] { return WindowStatus() == "PLAYING"; }));

    EXPECT_EQ(Playerctl({"status"}), "Playing");
    EXPECT_EQ(Playerctl({"metadata", "title"}), "Dancing Queen");
    EXPECT_EQ(Playerctl({"metadata", "artist"}), "Abba");
    EXPECT_EQ(Playerctl({"metadata", "mpris:length"}), "30000000");

    EXPECT_EQ(Playerctl({"play-pause"}), "");
    EXPECT_TRUE(WaitWithEventsUntil([&] { return WindowStatus() == "PAUSED"; })) << WindowStatus();
    EXPECT_EQ(Playerctl({"status"}), "Paused");
    EXPECT_EQ(Playerctl({"position", "12"}), "");
    EXPECT_EQ(Playerctl({"position"}), "12.000000");
    EXPECT_EQ(Playerctl({"play"}), "");
    EXPECT_TRUE(WaitWithEventsUntil([&] { return WindowStatus() == "PLAYING"; })) << WindowStatus();

    // The desktop's volume is the window's bar.
    EXPECT_EQ(Playerctl({"volume", "0.5"}), "");
    EXPECT_EQ(Window().hscrlVolume->value(), 128);
    EXPECT_EQ(Playerctl({"volume"}), "0.501961");

    EXPECT_EQ(Playerctl({"next"}), "");
    // An untagged song has its file name for a title and no artist.
    EXPECT_TRUE(WaitWithEventsUntil([&] { return Playerctl({"metadata", "title"}) == "b.mp3"; }));
    EXPECT_EQ(Playerctl({"metadata", "artist"}).rfind("exit 1", 0), 0u);
    EXPECT_EQ(Playerctl({"previous"}), "");
    EXPECT_EQ(Playerctl({"metadata", "title"}), "Dancing Queen");
    EXPECT_EQ(Playerctl({"stop"}), "");
    EXPECT_TRUE(WaitWithEventsUntil([&] { return WindowStatus() == "STOPPED"; })) << WindowStatus();
    EXPECT_TRUE(Session.Dialogs.Messages.empty());
}

TEST_F(MprisServiceTest, AChangeMadeInTheWindowIsSignalledAndTheServiceGoesWithTheWindow) {
    Play({TaggedSong("a.mp3", "Hey Jude", "Beatles")});
    ASSERT_TRUE(WaitWithEventsUntil([&] { return WindowStatus() == "PLAYING"; }));
    const std::string followed = Output.Path() + "followed";
    const pid_t follower = StartProgram({"playerctl", "-p", "ovrane", "--follow", "status"}, {}, followed);
    EXPECT_TRUE(WaitWithEventsUntil([&] { return OutputSoFar(followed) == "Playing\n"; })) << OutputSoFar(followed);
    QTest::mouseClick(Window().cmdPlayPause, Qt::LeftButton);
    EXPECT_TRUE(WaitWithEventsUntil([&] { return OutputSoFar(followed) == "Playing\nPaused\n"; }))
        << OutputSoFar(followed);
    EndChild(follower);

    Window().parentWidget()->close();
    ASSERT_TRUE(WaitWithEventsUntil([&] { return Host.PlayerWindow() == nullptr; }));
    EXPECT_EQ(Playerctl({"status"}).rfind("exit ", 0), 0u);
}

}  // namespace

// Every run has a session bus of its own: the test program starts itself again under
// dbus-run-session, so no desktop's bus ever sees the test's player.
int main(int argc, char** argv) {
    if (std::getenv("OVRANE_TEST_PRIVATE_BUS") == nullptr) {
        ::setenv("OVRANE_TEST_PRIVATE_BUS", "1", 1);
        std::vector<char*> command{const_cast<char*>("dbus-run-session"), const_cast<char*>("--")};
        for (int k = 0; k < argc; ++k) command.push_back(argv[k]);
        command.push_back(nullptr);
        ::execvp(command[0], command.data());
        // Listed still, so the build goes on; each test then fails, saying why.
        ::setenv("OVRANE_TEST_PRIVATE_BUS", "missing", 1);
    }
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
