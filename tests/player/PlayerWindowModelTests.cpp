#include <gtest/gtest.h>
#include <tuple>

#include "RecordingTransport.h"
#include "library/SongRecord.h"
#include "player/PlayerWindowModel.h"
#include "player/WinAMP_Control.h"
#include "startup/App.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

using namespace PlayerWire;

using Sent = RecordingTransport::Sent;
constexpr auto User = RecordingTransport::User;
constexpr auto Command = RecordingTransport::Command;

class PlayerWindowModelTest : public ::testing::Test {
protected:
    PlayerWindowModelTest() {
        // Found at once, so the start never launches anything.
        Application.WinampExePath = "/nonexistent/ovplayer";
        // Answers are keyed by the two message parameters. For this request, 1 asks for the song's
        // length in seconds and 0 for the position in milliseconds.
        Transport.Answers[{1, PlayerRequestPositionOrLength}] = 200;
    }

    // Library record `row` for Music/<name>; the file is made when `exists`.
    std::string Song(long row, const std::string& name, bool exists = true) {
        const std::string music = Folder.Make("Music");
        Application.Library.Mp3Info(Directory, row, music);
        Application.Library.Mp3Info(FileName, row, name);
        // Without the file the library record still exists, which is how a test gets a song that
        // is listed but missing.
        if (exists) WriteBytes(music + name, "mp3");
        return music + name;
    }

    TempFolder Folder;
    App Application{Folder.Path()};
    RecordingTransport Transport;
    ScriptedDialogs Dialogs;
    // Members are built before the constructor body runs, so WinampExePath is assigned after
    // Control exists. The tests rely on Control seeing that and later changes to the path.
    WinAMP_Control Control{Transport, Dialogs, Application.WinampExePath};
    PlayerWindowModel Model{Control, Application.PlayList, Application.Library, Dialogs};
};

TEST_F(PlayerWindowModelTest, PlaystuffSkipsALaterMissingSongAndSetsTheControls) {
    const std::string first = Song(1, "a.mp3");
    Song(2, "b.mp3", false);
    const std::string third = Song(3, "c.mp3");
    Application.PlayList.Replace({1, 2, 3});
    Transport.Answers[{0, PlayerRequestStatus}] = PlayerStatusPlaying;

    ASSERT_TRUE(Model.Playstuff());
    const std::vector<Sent> expected = {
        Command(PlayerCommandStop),  User(0, PlayerRequestClearPlaylist),    RecordingTransport::CopyData(first),
        Command(PlayerCommandPlay),  User(1, PlayerRequestPositionOrLength), RecordingTransport::CopyData(third),
        User(0, PlayerRequestStatus)};
    EXPECT_EQ(Transport.Messages, expected);
    EXPECT_EQ(Model.TrackPositionMaximum, 200);
    EXPECT_EQ(Model.TrackPositionValue, 0);
    EXPECT_EQ(Model.PlayPauseCaption, "&Pause");
    EXPECT_EQ(Model.StatusText, "PLAYING");
    EXPECT_TRUE(Model.TimerOn);
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(PlayerWindowModelTest, AMissingOrUnknownFirstSongSendsNothing) {
    Song(1, "gone.mp3", false);
    Song(2, "b.mp3");
    // The first entry is in turn a record without a file, a number without a record, and absent.
    // Song 2 is playable, but it must not be started in place of the first, and the player's own
    // list must not be stopped or cleared.
    for (const std::vector<long>& list : {std::vector<long>{1, 2}, std::vector<long>{9, 2}, std::vector<long>{}}) {
        Application.PlayList.Replace(list);
        EXPECT_FALSE(Model.Playstuff());
    }
    EXPECT_TRUE(Transport.Messages.empty());
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_EQ(Model.PlayPauseCaption, "&Play");
    EXPECT_FALSE(Model.TimerOn);
}

TEST_F(PlayerWindowModelTest, APlayerThatCannotBeStartedOrFoundIsReported) {
    Application.WinampExePath = "";
    Transport.WindowToFind = 0;
    EXPECT_FALSE(Model.Playstuff());
    Application.WinampExePath = "/bin/true";  // starts, but never answers
    // With no wait, the search for the window gives up at once instead of holding up the test.
    Control.SetPlayerStartWait(0);
    EXPECT_FALSE(Model.Load());
    ASSERT_EQ(Dialogs.Messages.size(), 2u);
    EXPECT_EQ(Dialogs.Messages[0].Text, "Couldn't start WinAMP");
    EXPECT_EQ(Dialogs.Messages[1].Text, "Couldn't find WinAMP's Window");
    EXPECT_EQ(Dialogs.Messages[1].Title, "Ovrane");
    EXPECT_EQ(Model.StatusText, "No File Open");
    EXPECT_EQ(Model.Caption, "");
}

TEST_F(PlayerWindowModelTest, LoadReadsTheVersionSetsVolumeAndBalanceThenPlays) {
    Song(1, "a.mp3");
    Application.PlayList.Replace({1});
    // 8293 is 0x2065 in hexadecimal; the first digit goes before the point and the other three
    // after it, giving "2.065".
    Transport.Answers[{0, PlayerRequestVersion}] = 8293;
    ASSERT_TRUE(Model.Load());
    EXPECT_EQ(Model.Caption, "WinAMP Version# 2.065");
    EXPECT_EQ(Model.Volume, 128);
    EXPECT_EQ(Model.Balance, 0);
    // Guards the indexing below. The fourth message, Stop, is where Playstuff begins, so volume
    // and balance are set before anything plays.
    ASSERT_GE(Transport.Messages.size(), 4u);
    EXPECT_EQ(Transport.Messages[0], User(0, PlayerRequestVersion));
    EXPECT_EQ(Transport.Messages[1], User(128, PlayerRequestSetVolume));
    EXPECT_EQ(Transport.Messages[2], User(0, PlayerRequestSetPanning));
    EXPECT_EQ(Transport.Messages[3], Command(PlayerCommandStop));
}

TEST_F(PlayerWindowModelTest, TheTrackBarHoldsOnlyWhatASixteenBitValueCan) {
    Song(1, "a.mp3");
    Application.PlayList.Replace({1});
    const std::pair<std::int32_t, int> lengths[] = {{40000, 32767}, {32767, 32767}, {0, 0}, {-1, -1}};
    for (const auto& [length, maximum] : lengths) {
        Transport.Answers[{1, PlayerRequestPositionOrLength}] = length;
        ASSERT_TRUE(Model.Playstuff());
        EXPECT_EQ(Model.TrackPositionMaximum, maximum) << length;
    }
    // No length known: no position is taken for the song's end.
    Transport.Answers[{0, PlayerRequestPositionOrLength}] = 500;
    Transport.Answers[{0, PlayerRequestStatus}] = PlayerStatusPlaying;
    Model.TimerTick();
    EXPECT_EQ(Model.TrackPositionValue, 0);
    EXPECT_EQ(Model.PlayPauseCaption, "&Pause");
}

TEST_F(PlayerWindowModelTest, TheTimerFollowsThePlayerUnlessTheThumbIsHeld) {
    Song(1, "a.mp3");
    Application.PlayList.Replace({1});
    Transport.Answers[{1, PlayerRequestPositionOrLength}] = 10;
    ASSERT_TRUE(Model.Playstuff());

    Transport.Answers[{0, PlayerRequestPositionOrLength}] = 4200;
    Transport.Answers[{0, PlayerRequestStatus}] = 1;
    Model.TimerTick();
    EXPECT_EQ(Model.TrackPositionValue, 4);
    EXPECT_EQ(Model.StatusText, "PLAYING");
    EXPECT_EQ(Model.PlayPauseCaption, "&Pause");

    Transport.Answers[{0, PlayerRequestPositionOrLength}] = -1;  // stopped: the bar stays where it was
    Model.TimerTick();
    EXPECT_EQ(Model.TrackPositionValue, 4);

    Transport.Answers[{0, PlayerRequestPositionOrLength}] = 10999;  // the end of the bar, still playing
    Model.TimerTick();
    EXPECT_EQ(Model.TrackPositionValue, 10);
    EXPECT_EQ(Model.PlayPauseCaption, "&Pause");

    Model.TrackPositionDragStarted();
    Transport.Messages.clear();
    Transport.Answers[{0, PlayerRequestStatus}] = 3;
    Model.TimerTick();
    EXPECT_EQ(Transport.Messages, std::vector<Sent>{User(0, PlayerRequestStatus)});
    EXPECT_EQ(Model.StatusText, "PAUSED");
}

TEST_F(PlayerWindowModelTest, TheBarShowsThePositionToTheNearestSecondAndHoldsItsEnd) {
    Song(1, "a.mp3");
    Application.PlayList.Replace({1});
    Transport.Answers[{1, 105}] = 6;  // a song of 6.07 s
    ASSERT_TRUE(Model.Playstuff());
    // milliseconds reported, the bar's value
    const std::pair<std::int32_t, int> ticks[] = {{400, 0},  {1500, 2}, {5499, 5}, {5500, 6},
                                                  {6070, 6}, {0, 0},    {6600, 6}, {7400, 6}};
    for (const auto& [milliseconds, value] : ticks) {
        Transport.Answers[{0, 105}] = milliseconds;
        Model.TimerTick();
        EXPECT_EQ(Model.TrackPositionValue, value) << milliseconds;
    }
}

TEST_F(PlayerWindowModelTest, OnlyAReleasedThumbSeeks) {
    // Needed because this test never calls Load or Playstuff: until a window has been found, the
    // control has nowhere to send its messages.
    Control.FindWinampWindow();
    Model.TrackPositionChanged(3);  // an arrow or a click on the track
    EXPECT_TRUE(Transport.Messages.empty());
    Model.TrackPositionDragStarted();
    Model.TrackPositionChanged(7);
    // The bar's 7 seconds become 7000 milliseconds in the seek, after a request for the length.
    // The change also ends the drag, so timer ticks can move the bar again.
    EXPECT_EQ(Transport.Messages,
              (std::vector<Sent>{User(1, PlayerRequestPositionOrLength), User(7000, PlayerRequestSeek)}));
    EXPECT_FALSE(Model.DraggingTrackPos);
    EXPECT_EQ(Model.TrackPositionValue, 7);
}

TEST_F(PlayerWindowModelTest, TheButtonFollowsThePlayersStatusAndAClickDoesWhatItOffers) {
    Control.FindWinampWindow();
    // The player's status; the caption a tick shows; the command a click then sends.
    const std::tuple<std::int32_t, std::string, std::int32_t> rows[] = {
        {PlayerStatusPlaying, "&Pause", PlayerCommandPause},
        {PlayerStatusPaused, "&Play", PlayerCommandPause},  // resumes where it stood
        {PlayerStatusStopped, "&Play", PlayerCommandPlay}};
    for (const auto& [status, caption, command] : rows) {
        Transport.Answers[{0, PlayerRequestStatus}] = status;
        Model.TimerTick();
        EXPECT_EQ(Model.PlayPauseCaption, caption) << status;
        Transport.Messages.clear();
        Model.PlayPauseClick();
        ASSERT_GE(Transport.Messages.size(), 3u) << status;
        EXPECT_EQ(Transport.Messages[0], User(0, PlayerRequestStatus)) << status;
        EXPECT_EQ(Transport.Messages[1], Command(command)) << status;
        // And after the click the button says what the player reports now.
        EXPECT_EQ(Transport.Messages[2], User(0, PlayerRequestStatus)) << status;
    }
    // The player was paused elsewhere while the button still said "&Pause": a click resumes.
    Transport.Answers[{0, PlayerRequestStatus}] = PlayerStatusPlaying;
    Model.TimerTick();
    Transport.Answers[{0, PlayerRequestStatus}] = PlayerStatusPaused;
    Transport.Messages.clear();
    Model.PlayPauseClick();
    EXPECT_EQ(Transport.Messages[1], Command(PlayerCommandPause));
    EXPECT_EQ(Model.PlayPauseCaption, "&Play");  // the recording player stays paused

    Transport.Messages.clear();
    Model.Closing();
    const std::vector<Sent> expected = {Command(PlayerCommandStop), User(0, PlayerRequestClearPlaylist),
                                        Command(PlayerCommandClose)};
    EXPECT_EQ(Transport.Messages, expected);
}

TEST_F(PlayerWindowModelTest, TheBarFollowsTheSongThePlayerMovedTo) {
    Song(1, "a.mp3");
    Song(2, "b.mp3");
    Application.PlayList.Replace({1, 2});
    Transport.Answers[{1, PlayerRequestPositionOrLength}] = 3;
    ASSERT_TRUE(Model.Playstuff());
    Transport.Answers[{0, PlayerRequestStatus}] = PlayerStatusPlaying;
    Transport.Answers[{0, PlayerRequestPositionOrLength}] = 3000;
    Model.TimerTick();
    EXPECT_EQ(Model.TrackPositionValue, 3);
    EXPECT_EQ(Model.TrackPositionMaximum, 3);

    // The player moved on to the longer second song: the bar takes its length and starts again.
    Transport.Answers[{0, PlayerRequestListPosition}] = 1;
    Transport.Answers[{1, PlayerRequestPositionOrLength}] = 8;
    Transport.Answers[{0, PlayerRequestPositionOrLength}] = 200;
    Model.TimerTick();
    EXPECT_EQ(Model.TrackPositionMaximum, 8);
    EXPECT_EQ(Model.TrackPositionValue, 0);
    EXPECT_EQ(Model.PlayPauseCaption, "&Pause");
    Transport.Answers[{0, PlayerRequestPositionOrLength}] = 6000;
    Model.TimerTick();
    EXPECT_EQ(Model.TrackPositionValue, 6);
    // Its length is read once, when the player comes to it.
    Transport.Messages.clear();
    Model.TimerTick();
    for (const Sent& sent : Transport.Messages) EXPECT_NE(sent, User(1, PlayerRequestPositionOrLength));

    // The end of the list: the player stops on its last song.
    Transport.Answers[{0, PlayerRequestStatus}] = PlayerStatusStopped;
    Transport.Answers[{0, PlayerRequestPositionOrLength}] = -1;
    Model.TimerTick();
    EXPECT_EQ(Model.PlayPauseCaption, "&Play");
    EXPECT_EQ(Model.TrackPositionValue, 6);
}

// The song fields follow the song on the bar; its tags are read once, when the player comes
// to it, and a stopped list shows no song.
TEST_F(PlayerWindowModelTest, TheSongThatPlaysIsShownWithItsTimeAndMarkedInThePlayList) {
    Song(1, "a.mp3");
    Song(2, "b.mp3");
    std::vector<std::string> read;
    PlayerWindowModel model{Control, Application.PlayList, Application.Library, Dialogs, [&](const std::string& path) {
                                read.push_back(path);
                                return PlayingSongTags{"Title of " + path.substr(path.size() - 5), "Artist"};
                            }};
    std::vector<long> told;
    const int listener =
        Application.PlayList.ListenToPlayingRecord([&] { told.push_back(Application.PlayList.PlayingRecord()); });
    Application.PlayList.Replace({2, 1});
    Transport.Answers[{0, PlayerRequestStatus}] = PlayerStatusPlaying;
    ASSERT_TRUE(model.Playstuff());
    EXPECT_EQ(model.SongTitle, "Title of b.mp3");
    EXPECT_EQ(model.SongArtist, "Artist");
    EXPECT_EQ(model.SongTime, "0:00 / 3:20");
    EXPECT_EQ(Application.PlayList.PlayingRecord(), 2);

    const std::pair<std::int32_t, std::string> times[] = {{9600, "0:10 / 3:20"}, {65400, "1:05 / 3:20"}};
    for (const auto& [milliseconds, time] : times) {
        Transport.Answers[{0, PlayerRequestPositionOrLength}] = milliseconds;
        model.TimerTick();
        EXPECT_EQ(model.SongTime, time);
    }
    Transport.Answers[{0, PlayerRequestListPosition}] = 1;
    Transport.Answers[{1, PlayerRequestPositionOrLength}] = 601;
    Transport.Answers[{0, PlayerRequestPositionOrLength}] = 0;
    model.TimerTick();
    model.TimerTick();
    EXPECT_EQ(model.SongTitle, "Title of a.mp3");
    EXPECT_EQ(model.SongTime, "0:00 / 10:01");
    EXPECT_EQ(read.size(), 2u);

    Transport.Answers[{0, PlayerRequestStatus}] = PlayerStatusPaused;
    model.TimerTick();
    EXPECT_EQ(model.SongTitle, "Title of a.mp3");
    Transport.Answers[{1, PlayerRequestPositionOrLength}] = -1;  // no length known: the elapsed time alone
    Transport.Answers[{0, PlayerRequestListPosition}] = 0;
    model.TimerTick();
    EXPECT_EQ(model.SongTime, "0:00");
    Transport.Answers[{0, PlayerRequestStatus}] = PlayerStatusStopped;
    model.TimerTick();
    EXPECT_EQ(model.SongTitle, "");
    EXPECT_EQ(model.SongArtist, "");
    EXPECT_EQ(model.SongTime, "");
    EXPECT_EQ(told, (std::vector<long>{2, 1, 2, 0}));

    Transport.Answers[{0, PlayerRequestStatus}] = PlayerStatusPlaying;
    model.TimerTick();
    EXPECT_EQ(Application.PlayList.PlayingRecord(), 2);
    model.Closing();
    EXPECT_EQ(Application.PlayList.PlayingRecord(), 0);
    EXPECT_EQ(model.SongTitle, "");
    Application.PlayList.StopListening(listener);
}

TEST_F(PlayerWindowModelTest, WithoutAReaderTheFileNameIsTheTitle) {
    Song(1, "01 - Intro.mp3");
    Application.PlayList.Replace({1});
    Transport.Answers[{0, PlayerRequestStatus}] = PlayerStatusPlaying;
    ASSERT_TRUE(Model.Playstuff());
    EXPECT_EQ(Model.SongTitle, "01 - Intro.mp3");
    EXPECT_EQ(Model.SongArtist, "");
}

// Next on the last song and Previous on the first go nowhere, and the window says so until
// the player is at another song or another command was given.
TEST_F(PlayerWindowModelTest, NextAndPreviousAtTheEndsOfTheListSayThereIsNoSongThere) {
    Song(1, "a.mp3");
    Song(2, "b.mp3");
    Application.PlayList.Replace({1, 2});
    Transport.Answers[{0, PlayerRequestStatus}] = PlayerStatusPlaying;
    ASSERT_TRUE(Model.Playstuff());

    Model.SendPlayerCommand(PlayerCommandPrevious);
    EXPECT_EQ(Model.Notice, "No previous song: this is the first song of the list");
    Model.SendPlayerCommand(PlayerCommandPause);
    EXPECT_EQ(Model.Notice, "");
    Transport.Messages.clear();
    Model.SendPlayerCommand(PlayerCommandNext);  // the recording player stays where it is
    EXPECT_EQ(Model.Notice, "");
    EXPECT_EQ(Transport.Messages[1], Command(PlayerCommandNext));

    Transport.Answers[{0, PlayerRequestListPosition}] = 1;
    Model.TimerTick();
    Model.SendPlayerCommand(PlayerCommandNext);
    EXPECT_EQ(Model.Notice, "No next song: this is the last song of the list");
    Model.TimerTick();
    EXPECT_EQ(Model.Notice, "No next song: this is the last song of the list");
    Transport.Answers[{0, PlayerRequestListPosition}] = 0;
    Model.TimerTick();
    EXPECT_EQ(Model.Notice, "");
}

TEST_F(PlayerWindowModelTest, ClosingAWindowThatNeverFoundAPlayerSaysNothing) {
    // No window was ever looked for here, so closing must neither send commands nor report a
    // missing player.
    Model.Closing();
    EXPECT_TRUE(Transport.Messages.empty());
    EXPECT_TRUE(Dialogs.Messages.empty());
}

}  // namespace
