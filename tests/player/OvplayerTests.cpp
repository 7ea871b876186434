// The organizer's player control against the real stand-in player, over its real socket,
// playing real MP3 files. Each test has its own runtime folder, hence its own player.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include "ChildProcess.h"
#include "wire/PlayerMessages.h"
#include "wire/PlayerSocketPath.h"
#include "player/Playfile.h"
#include "player/UnixSocketPlayerTransport.h"
#include "support/PlayerSession.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/WaitUntil.h"

namespace {

// How long ago `then` was: what a playing song's position may have moved on since.
long MillisecondsSince(std::chrono::steady_clock::time_point then) {
    return static_cast<long>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - then).count());
}

// A listening socket at `path` that never answers, standing in for a player.
int ListenAt(const std::string& path) {
    const int listening = BindLocalSocket(path);
    if (listening >= 0 && ::listen(listening, 4) != 0) {
        ::close(listening);
        return -1;
    }
    return listening;
}

class OvplayerTest : public ::testing::Test {
protected:
    // Opens the player window's logic on a list, which starts the player and plays.
    void LoadAndPlay(std::vector<long> list) {
        Application.PlayList.Replace(std::move(list));
        ASSERT_TRUE(Model.Load());
        ASSERT_TRUE(Dialogs.Messages.empty()) << Dialogs.Messages[0].Text;
    }

    long Song(const std::string& name, double seconds) { return Session.Song(name, seconds); }
    std::int32_t Ask(std::int32_t wParam, std::int32_t lParam) { return Session.Ask(wParam, lParam); }
    std::int32_t PositionMilliseconds() { return Ask(0, PlayerWire::PlayerRequestPositionOrLength); }
    bool StatusBecomes(const std::string& status) {
        return WaitUntil([&] { return Control.GetWinampStatus() == status; });
    }

    // The same timing with or without a sound card.
    PlayerSession Session{OVPLAYER_PROGRAM, true};
    App& Application = Session.Application;
    ScriptedDialogs& Dialogs = Session.Dialogs;
    UnixSocketPlayerTransport& Transport = *Session.Transport;
    WinAMP_Control& Control = *Session.Control;
    PlayerWindowModel& Model = *Session.Model;
    const std::string& SocketFolder = Session.SocketFolder;
    const std::string LibraryFolder = Session.Library.Path();
};

TEST_F(OvplayerTest, AThreeSongListWithTheSecondMissingPlaysTwoSongs) {
    LoadAndPlay({Song("a.mp3", 2), Song("b.mp3", 0), Song("c.mp3", 1)});
    EXPECT_EQ(Model.Caption, "WinAMP Version# 1.010");
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListLength), 2);
    EXPECT_EQ(Model.TrackPositionMaximum, 2);
    EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");
    EXPECT_TRUE(WaitUntil([&] { return PositionMilliseconds() >= 300; }));
    Model.TimerTick();
    EXPECT_EQ(Model.StatusText, "PLAYING");
}

TEST_F(OvplayerTest, StatusFollowsPauseResumeAndStop) {
    LoadAndPlay({Song("a.mp3", 3)});
    ASSERT_TRUE(WaitUntil([&] { return PositionMilliseconds() > 0; }));
    Model.PlayPauseClick();
    EXPECT_EQ(Control.GetWinampStatus(), "PAUSED");
    // Once the sound under way has finished, the position stands still.
    std::int32_t paused = -1;
    EXPECT_TRUE(WaitUntil([&] {
        paused = PositionMilliseconds();
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        return PositionMilliseconds() == paused;
    }));

    Model.PlayPauseClick();
    EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");
    EXPECT_TRUE(WaitUntil([&] { return PositionMilliseconds() > paused; }));

    Control.SendWinampCommand(PlayerWire::PlayerCommandStop);
    EXPECT_EQ(Control.GetWinampStatus(), "STOPPED");
    EXPECT_EQ(Control.GetWinampPosition(), -1);
}

TEST_F(OvplayerTest, SeekMovesThePositionAndAPlaceBeyondTheEndIsNotSent) {
    // Long enough to play on through any pause of a busy machine.
    LoadAndPlay({Song("a.mp3", 20)});
    EXPECT_EQ(Control.GetWinampTrackLength(), 20);
    Control.SeekWinamp(15);
    EXPECT_GE(PositionMilliseconds(), 15000);
    const auto back = std::chrono::steady_clock::now();
    Control.SeekWinamp(1);
    EXPECT_LT(PositionMilliseconds(), 1500 + MillisecondsSince(back));
    // Sent, it would have jumped to the end and stopped the player.
    Control.SeekWinamp(21);
    EXPECT_LT(PositionMilliseconds(), 1500 + MillisecondsSince(back));
    EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");
}

TEST_F(OvplayerTest, NextAndPreviousStayInsideTheList) {
    LoadAndPlay({Song("a.mp3", 3), Song("b.mp3", 3), Song("c.mp3", 3)});
    const std::pair<std::int32_t, std::int32_t> steps[] = {
        {PlayerWire::PlayerCommandNext, 1},     {PlayerWire::PlayerCommandNext, 2},
        {PlayerWire::PlayerCommandNext, 2},     {PlayerWire::PlayerCommandPrevious, 1},
        {PlayerWire::PlayerCommandPrevious, 0}, {PlayerWire::PlayerCommandPrevious, 0}};
    for (const auto& [command, position] : steps) {
        Control.SendWinampCommand(command);
        EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListPosition), position) << command;
        EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");
    }
}

TEST_F(OvplayerTest, AFileThatHoldsNoMp3IsPassedOver) {
    const long junk = Song("junk.mp3", 0);
    WriteBytes(LibraryFolder + "Music/junk.mp3", "this is no sound at all");
    LoadAndPlay({junk, Song("a.mp3", 2)});
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListPosition), 1);
    EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");

    // A list of nothing but such files stops.
    Application.PlayList.Replace({junk, junk});
    EXPECT_TRUE(Model.Playstuff());
    EXPECT_EQ(Control.GetWinampStatus(), "STOPPED");
    EXPECT_EQ(Control.GetWinampTrackLength(), -1);
}

// A FIFO or a folder named like a song is passed over like a file that holds no MP3; one that
// would block whoever opens it never holds up the player's answers.
TEST_F(OvplayerTest, AFifoOrAFolderNamedLikeASongIsPassedOverAndTheAnswersGoOn) {
    const long fifo = Song("fifo.mp3", 0);
    ASSERT_EQ(::mkfifo((LibraryFolder + "Music/fifo.mp3").c_str(), 0600), 0);
    const long folder = Song("folder.mp3", 0);
    std::filesystem::create_directory(LibraryFolder + "Music/folder.mp3");
    Application.PlayList.Replace({fifo, folder, Song("a.mp3", 3), fifo});
    ASSERT_TRUE(Model.Load());

    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");
    EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(1));
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListPosition), 2);
    EXPECT_EQ(Model.TrackPositionMaximum, -1);  // the first song of the list has no length
    // At the end of the song the FIFO after it is passed over too, and the player stops.
    Control.SeekWinamp(2);
    EXPECT_TRUE(StatusBecomes("STOPPED"));
}

// The playlist holds at most 100,000 songs: a file beyond them is not added, and the player
// goes on as before.
TEST_F(OvplayerTest, APlaylistBeyondItsLongestIsRefused) {
    constexpr int Longest = 100000;
    // Long enough to play on while the list fills.
    LoadAndPlay({Song("a.mp3", 60)});
    const std::string path = LibraryFolder + "Music/a.mp3";
    for (int k = 1; k < Longest; ++k) AddFileToWinamp(Control, path);
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListLength), Longest);
    AddFileToWinamp(Control, LibraryFolder + "Music/one too many.mp3");
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListLength), Longest);
    EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");
    Control.SendWinampCommand(PlayerWire::PlayerCommandNext);
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListPosition), 1);
}

TEST_F(OvplayerTest, AtTheEndOfATrackTheNextPlaysAndAfterTheLastItStops) {
    LoadAndPlay({Song("a.mp3", 1), Song("b.mp3", 1)});
    EXPECT_TRUE(WaitUntil([&] { return Ask(0, PlayerWire::PlayerRequestListPosition) == 1; }));
    EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");
    EXPECT_TRUE(StatusBecomes("STOPPED"));
    EXPECT_EQ(Control.GetWinampPosition(), -1);
}

// The window's timer against the real player: when the first song ends, alone or followed
// by another, the bar has reached its end, also for songs that do not last a whole number of
// seconds; the button offers "&Play" again only when the list is over.
struct EndOfSongCase {
    double Seconds;
    bool Followed;
};

void PrintTo(const EndOfSongCase& test, std::ostream* out) {
    *out << test.Seconds << " s" << (test.Followed ? ", followed by another" : ", alone");
}

class OvplayerEndOfSongTest : public OvplayerTest, public ::testing::WithParamInterface<EndOfSongCase> {};

TEST_P(OvplayerEndOfSongTest, TheBarReachesTheSongsEndAndPlayComesBackWhenTheListIsOver) {
    const EndOfSongCase test = GetParam();
    std::vector<long> list{Song("first.mp3", test.Seconds)};
    if (test.Followed) list.push_back(Song("second.mp3", 2));
    LoadAndPlay(list);
    EXPECT_EQ(Model.TrackPositionMaximum, static_cast<int>(test.Seconds));

    // Ticks every 150 ms, as the window's timer does, until the first song is over.
    auto tick = std::chrono::steady_clock::now();
    const auto giveUp = tick + std::chrono::milliseconds(static_cast<int>(test.Seconds * 1000) + 3000);
    bool pausedFirst = false;
    bool barAtItsEnd = false;
    int ticksShowingPlay = 0;
    while (tick < giveUp) {
        Model.TimerTick();
        if (Model.PlayPauseCaption == "&Play") ++ticksShowingPlay;
        if (Model.PlayPauseCaption == "&Pause" && Model.TrackPositionValue == 0) pausedFirst = true;
        if (Model.TrackPositionValue == Model.TrackPositionMaximum) barAtItsEnd = true;
        if (Model.StatusText == "STOPPED" || Ask(0, PlayerWire::PlayerRequestListPosition) == 1) break;
        tick += std::chrono::milliseconds(PlayerWindowModel::TimerIntervalMilliseconds);
        std::this_thread::sleep_until(tick);
    }
    EXPECT_TRUE(pausedFirst);
    EXPECT_TRUE(barAtItsEnd);
    EXPECT_EQ(Model.PlayPauseCaption, test.Followed ? "&Pause" : "&Play");
    // Never while the list plays on, not even for a tick between its songs.
    if (test.Followed) {
        EXPECT_EQ(ticksShowingPlay, 0);
    }
}

// Silent songs are made of 24 ms frames: 2.4 s exactly, 3.72 s, and 2.064 s, whose part second
// beyond the bar's end is shorter than the timer's interval.
INSTANTIATE_TEST_SUITE_P(SongsOfPartSeconds, OvplayerEndOfSongTest,
                         ::testing::Values(EndOfSongCase{2.4, false}, EndOfSongCase{2.4, true},
                                           EndOfSongCase{3.7, false}, EndOfSongCase{3.7, true},
                                           EndOfSongCase{2.05, false}, EndOfSongCase{2.05, true}),
                         [](const ::testing::TestParamInfo<EndOfSongCase>& info) {
                             const std::string tenths = std::to_string(std::lround(info.param.Seconds * 100));
                             return "Song" + tenths + "cs" + (info.param.Followed ? "FollowedByAnother" : "Alone");
                         });

TEST_F(OvplayerTest, StopAfterTheCurrentTrack) {
    LoadAndPlay({Song("a.mp3", 1), Song("b.mp3", 1)});
    Control.SendWinampCommand(PlayerWire::PlayerCommandStopAfterCurrent);
    EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");
    EXPECT_TRUE(StatusBecomes("STOPPED"));
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListPosition), 0);
}

TEST_F(OvplayerTest, VolumeAndBalanceAreAcceptedInRange) {
    LoadAndPlay({Song("a.mp3", 2)});
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetVolume), 128);
    Control.SetWinampVolume(200);
    Control.SetWinampVolume(256);
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetVolume), 200);
    const std::pair<long, std::int32_t> balances[] = {{-1, -1}, {127, 127}, {-127, -127}, {128, -127}, {0, 0}};
    for (const auto& [balance, heard] : balances) {
        Control.SetWinampPanning(balance);
        EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetPanning), heard) << balance;
    }
    EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");
}

TEST_F(OvplayerTest, AListWhoseFirstSongIsMissingLeavesThePlayerAlone) {
    LoadAndPlay({Song("a.mp3", 3)});
    Application.PlayList.Replace({Song("gone.mp3", 0), Song("b.mp3", 1), Song("c.mp3", 1)});
    EXPECT_FALSE(Model.Playstuff());
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListLength), 1);
    EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");
    EXPECT_TRUE(Dialogs.Messages.empty());

    // A list that can play replaces the old one and starts from its first song.
    Application.PlayList.Replace({Song("d.mp3", 2), Song("e.mp3", 1)});
    const auto replaced = std::chrono::steady_clock::now();
    EXPECT_TRUE(Model.Playstuff());
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListLength), 2);
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListPosition), 0);
    EXPECT_LT(PositionMilliseconds(), 1000 + MillisecondsSince(replaced));
}

TEST_F(OvplayerTest, ClosingEndsThePlayerAndLeavesAStaleHandle) {
    LoadAndPlay({Song("a.mp3", 2)});
    const int pid = PlayerProcessIdIn(SocketFolder);
    ASSERT_GT(pid, 0);
    const PlayerWindowHandle handle = Control.WinampWindow();
    Model.Closing();
    EXPECT_TRUE(WaitForProcessEnd(pid, 10000));

    Control.SendWinampCommand(PlayerWire::PlayerCommandPlay);
    EXPECT_EQ(Control.GetWinampStatus(), "STOPPED");
    EXPECT_FALSE(Control.FindWinampWindow());
    EXPECT_EQ(Control.WinampWindow(), handle);
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(OvplayerTest, APlayRightAfterClosingStartsAFreshPlayer) {
    LoadAndPlay({Song("a.mp3", 3)});
    const int pid = PlayerProcessIdIn(SocketFolder);
    ASSERT_GT(pid, 0);
    // Closed while a chunk of sound is under way: the next request comes before it ends.
    Model.Closing();
    EXPECT_TRUE(Model.Load()) << (Dialogs.Messages.empty() ? "" : Dialogs.Messages[0].Text);
    EXPECT_EQ(Model.Caption, "WinAMP Version# 1.010");
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetVolume), 128);
    EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_TRUE(WaitForProcessEnd(pid, 10000));
}

TEST_F(OvplayerTest, ASecondStartLeavesTheFirstPlayerAlone) {
    LoadAndPlay({Song("a.mp3", 3)});
    const int pid = PlayerProcessIdIn(SocketFolder);
    ASSERT_GT(pid, 0);

    ChildProcess second({OVPLAYER_PROGRAM});
    EXPECT_EQ(second.WaitForExit(3000), 0);
    EXPECT_TRUE(Control.StartWinamp());
    EXPECT_EQ(PlayerProcessIdIn(SocketFolder), pid);
    EXPECT_EQ(Control.GetWinampStatus(), "PLAYING");
}

TEST_F(OvplayerTest, ThePlayerPrintsNothingAndExplainsItself) {
    ChildProcess help({OVPLAYER_PROGRAM, "--help"});
    ASSERT_EQ(help.WaitForExit(3000), 0);
    EXPECT_NE(help.ReadOutput().find("Usage: ovplayer"), std::string::npos);

    ChildProcess player({OVPLAYER_PROGRAM});
    ASSERT_TRUE(WaitUntil([&] { return Control.FindWinampWindow(); }));
    Application.PlayList.Replace({Song("a.mp3", 1)});
    EXPECT_TRUE(Model.Playstuff());
    Control.SendWinampCommand(PlayerWire::PlayerCommandClose);
    EXPECT_EQ(player.WaitForExit(3000), 0);
    EXPECT_EQ(player.ReadOutput(), "");
}

TEST_F(OvplayerTest, ASocketFolderOpenToOthersIsRefusedByBothSides) {
    ASSERT_TRUE(MakePrivateSocketFolder(SocketFolder));
    const int listening = ListenAt(PlayerSocketPath(SocketFolder, PlayerWire::PlayerWindowClass));
    ASSERT_GE(listening, 0);
    EXPECT_TRUE(Control.FindWinampWindow());  // the stand-in is reachable while the folder is private

    ::chmod(SocketFolder.c_str(), 0755);
    UnixSocketPlayerTransport another;
    EXPECT_EQ(another.FindWindowOfClass(PlayerWire::PlayerWindowClass), 0);
    ::close(listening);

    // The player will not serve from such a folder either.
    ChildProcess player({OVPLAYER_PROGRAM});
    EXPECT_EQ(player.WaitForExit(3000), 1);
}

TEST_F(OvplayerTest, ASocketFolderOrPeerOfAnotherUserIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to make files and processes of another user";
    constexpr uid_t Nobody = 65534;
    ASSERT_TRUE(MakePrivateSocketFolder(SocketFolder));
    const std::string path = PlayerSocketPath(SocketFolder, PlayerWire::PlayerWindowClass);

    // A peer listening as another user (its credentials are taken when it starts to listen).
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t impostor = ::fork();
    if (impostor == 0) {
        const int listening = BindLocalSocket(path);
        if (listening < 0 || ::setuid(Nobody) != 0 || ::listen(listening, 4) != 0) ::_exit(1);
        [[maybe_unused]] const ssize_t written = ::write(ready[1], "r", 1);
        ::pause();
        ::_exit(0);
    }
    char signal = 0;
    ASSERT_EQ(::read(ready[0], &signal, 1), 1);
    EXPECT_EQ(PlayerProcessIdIn(SocketFolder), impostor);  // it is there and takes connections
    EXPECT_EQ(Transport.FindWindowOfClass(PlayerWire::PlayerWindowClass), 0);
    ::kill(impostor, SIGKILL);
    ::waitpid(impostor, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);

    // A folder owned by another user, even with a real player listening in it.
    std::filesystem::remove(path);
    const int listening = ListenAt(path);
    ASSERT_GE(listening, 0);
    ASSERT_TRUE(Transport.FindWindowOfClass(PlayerWire::PlayerWindowClass) != 0);
    ASSERT_EQ(::chown(SocketFolder.c_str(), Nobody, Nobody), 0);
    UnixSocketPlayerTransport another;
    EXPECT_EQ(another.FindWindowOfClass(PlayerWire::PlayerWindowClass), 0);
    ::close(listening);
}

}  // namespace
