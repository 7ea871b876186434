// The player window inside the frame, driving the real stand-in player over its socket and
// playing real MP3 files; the play requests reach it through ShowPlayerAndPlay.

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "desktop/SongTitleAndArtist.h"
#include "explorer/PVExplorer.h"
#include "explorer/SongListColumns.h"
#include "explorer/SongListModel.h"
#include "frame/frmMDIForm1.h"
#include "jukebox/frmMain.h"
#include "library/SongRecordQuestions.h"
#include "platform/QtOpenWindows.h"
#include "player/PlayRequests.h"
#include "player/PlayerInstallation.h"
#include "player/frmMainWinamp.h"
#include "player/frmMainWinampHost.h"
#include "support/PlayerSession.h"
#include "support/QtWaitUntil.h"
#include "support/ToneMp3.h"

namespace {

// The middle of a part of the scroll bar (an arrow, the thumb), where a user would click.
QPoint PartOf(QScrollBar* bar, QStyle::SubControl part) {
    // The bar's own initStyleOption is protected, so the option is filled in by hand. The thumb's
    // place follows from range and position, which is why callers ask again after the bar has
    // moved instead of keeping an old point.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = bar->orientation();
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar).center();
}

// Plays through the real window and a real player process. Window(), Status() and Button() look at
// what the user sees, while Ask() and PositionMilliseconds() question the player directly;
// comparing the two shows whether a change on screen reached the player.
class frmMainWinampTest : public ::testing::Test {
protected:
    // The frame is shown before anything opens in it, so that the bars get a laid-out size for the
    // mouse clicks to aim at.
    frmMainWinampTest() { Frame.show(); }

    void Play(std::vector<long> list) {
        Session.Application.PlayList.Replace(std::move(list));
        ShowPlayerAndPlay(Windows, Host);
    }

    long Song(const std::string& name, double seconds) { return Session.Song(name, seconds); }
    std::int32_t Ask(std::int32_t wParam, std::int32_t lParam) { return Session.Ask(wParam, lParam); }
    std::int32_t PositionMilliseconds() { return Ask(0, PlayerWire::PlayerRequestPositionOrLength); }
    // Valid only while the host has a window: after a Play, and not once that window has been
    // closed and PlayerWindow() is null again.
    frmMainWinamp& Window() { return *Host.PlayerWindow(); }
    std::string Status() { return Window().lblStatus->text().toStdString(); }
    std::string Button() { return Window().cmdPlayPause->text().toStdString(); }

    // The order counts: Host is built from Frame and Session, and being declared last it is
    // destroyed before them.
    PlayerSession Session{OVPLAYER_PROGRAM, true};
    frmMDIForm1 Frame;
    QtOpenWindows Windows;
    frmMainWinampHost Host{*Frame.ChildArea(), *Session.Control, Session.Application.PlayList,
                           Session.Application.Library, Session.Dialogs};
};

TEST_F(frmMainWinampTest, OpensInTheFrameAndFollowsEachSongOfTheListToItsEnd) {
    EXPECT_FALSE(Windows.IsWindowOpen("frmMainWinamp"));
    // A first song whose length is no whole number of seconds, and a longer second one.
    Play({Song("a.mp3", 2.4), Song("b.mp3", 4)});
    ASSERT_NE(Host.PlayerWindow(), nullptr);
    ASSERT_TRUE(Session.Dialogs.Messages.empty()) << Session.Dialogs.Messages[0].Text;
    EXPECT_TRUE(Windows.IsWindowOpen("FRMMAINWINAMP"));
    ASSERT_EQ(Frame.ChildArea()->subWindowList().size(), 1);
    EXPECT_EQ(Frame.ChildArea()->subWindowList()[0]->widget(), &Window());
    EXPECT_EQ(Window().windowTitle().toStdString(), "WinAMP Version# 1.010");
    EXPECT_EQ(Window().hscrlVolume->value(), 128);
    EXPECT_EQ(Window().hscrlBalance->value(), 0);
    EXPECT_EQ(Window().hscrlTrackPos->maximum(), 2);
    EXPECT_EQ(Button(), "&Pause");
    EXPECT_TRUE(Window().tmrScrollUpdate->isActive());
    EXPECT_EQ(Window().tmrScrollUpdate->interval(), 150);

    EXPECT_TRUE(WaitWithEventsUntil([&] { return Status() == "PLAYING"; }));
    EXPECT_TRUE(WaitWithEventsUntil([&] { return Window().hscrlTrackPos->value() >= 1; }));
    EXPECT_EQ(Button(), "&Pause");
    // The player moves on to the second song: the bar takes its length and starts again,
    // and the button goes on offering a pause while it plays.
    ASSERT_TRUE(WaitWithEventsUntil([&] { return Window().hscrlTrackPos->maximum() == 4; }))
        << "bar at " << Window().hscrlTrackPos->value() << " of " << Window().hscrlTrackPos->maximum();
    EXPECT_LE(Window().hscrlTrackPos->value(), 1);
    EXPECT_EQ(Button(), "&Pause");
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListPosition), 1);
    // Past where the first song's bar would have ended, within the second song.
    ASSERT_TRUE(WaitWithEventsUntil([&] { return Window().hscrlTrackPos->value() >= 3; }));
    EXPECT_EQ(Button(), "&Pause");
    EXPECT_EQ(Status(), "PLAYING");
    // The end of the list.
    EXPECT_TRUE(WaitWithEventsUntil([&] { return Status() == "STOPPED"; }));
    EXPECT_EQ(Button(), "&Play");
}

TEST_F(frmMainWinampTest, TheButtonFollowsAPauseFromElsewhereAndResumesWhereTheSongStood) {
    Play({Song("a.mp3", 20)});
    ASSERT_TRUE(WaitWithEventsUntil([&] { return PositionMilliseconds() >= 1200; }));
    // Songs, Pause: the command goes to the player, then the window is told.
    Session.Control->SendWinampCommand(PlayerWire::PlayerCommandPause);
    Host.FollowPlayer();
    EXPECT_EQ(Status(), "PAUSED");
    EXPECT_EQ(Button(), "&Play");
    const std::int32_t paused = PositionMilliseconds();
    ASSERT_GE(paused, 1200);

    QTest::mouseClick(Window().cmdPlayPause, Qt::LeftButton);
    EXPECT_EQ(Status(), "PLAYING");
    EXPECT_EQ(Button(), "&Pause");
    EXPECT_GE(PositionMilliseconds(), paused);  // resumed, not started again

    // Played from the beginning only when the list was stopped.
    QTest::mouseClick(Window().cmdPlayPause, Qt::LeftButton);
    EXPECT_EQ(Button(), "&Play");
    Session.Control->SendWinampCommand(PlayerWire::PlayerCommandStop);
    Host.FollowPlayer();
    EXPECT_EQ(Status(), "STOPPED");
    QTest::mouseClick(Window().cmdPlayPause, Qt::LeftButton);
    EXPECT_EQ(Button(), "&Pause");
    EXPECT_LT(PositionMilliseconds(), paused);
}

TEST_F(frmMainWinampTest, TheArrowsMoveTheBarWithoutASeekAndALetGoThumbSeeks) {
    Play({Song("long.mp3", 20)});
    ASSERT_TRUE(WaitWithEventsUntil([&] { return PositionMilliseconds() >= 1000; }));
    QTest::mouseClick(Window().cmdPlayPause, Qt::LeftButton);
    EXPECT_EQ(Button(), "&Play");
    EXPECT_EQ(Status(), "PAUSED");
    // Paused, the player's place stands still once the sound under way has finished.
    std::int32_t paused = -1;
    ASSERT_TRUE(WaitWithEventsUntil([&] {
        paused = PositionMilliseconds();
        QTest::qWait(300);
        return PositionMilliseconds() == paused && Window().hscrlTrackPos->value() == paused / 1000;
    }));

    QScrollBar* bar = Window().hscrlTrackPos;
    const int before = bar->value();
    for (int k = 0; k < 3; ++k) QTest::mouseClick(bar, Qt::LeftButton, {}, PartOf(bar, QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(bar->value(), before + 3);
    EXPECT_EQ(PositionMilliseconds(), paused);

    const QPoint thumb = PartOf(bar, QStyle::SC_ScrollBarSlider);
    // A little way along the bar, well inside the song.
    const QPoint target(thumb.x() + bar->width() / 8, thumb.y());
    QTest::mousePress(bar, Qt::LeftButton, {}, thumb);
    QTest::mouseMove(bar, (thumb + target) / 2);
    QTest::mouseMove(bar, target);
    EXPECT_EQ(bar->value(), before + 3);
    EXPECT_EQ(PositionMilliseconds(), paused);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, target);
    const int chosen = bar->value();
    EXPECT_GT(chosen, before + 3);
    EXPECT_LT(chosen, bar->maximum());
    EXPECT_EQ(PositionMilliseconds(), chosen * 1000);
    EXPECT_FALSE(Window().Model().DraggingTrackPos);

    // Taken and let go in the same place, the thumb seeks to where it stands.
    QTest::mouseClick(bar, Qt::LeftButton, {}, PartOf(bar, QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(PositionMilliseconds(), chosen * 1000);
    const QPoint still = PartOf(bar, QStyle::SC_ScrollBarSlider);
    QTest::mousePress(bar, Qt::LeftButton, {}, still);
    QTest::mouseRelease(bar, Qt::LeftButton, {}, still);
    EXPECT_EQ(bar->value(), chosen + 1);
    EXPECT_EQ(PositionMilliseconds(), (chosen + 1) * 1000);
}

TEST_F(frmMainWinampTest, VolumeAndBalanceReachThePlayer) {
    Play({Song("a.mp3", 5)});
    // With this query value as its first parameter, the set request reads the volume back instead
    // of changing it; panning works the same way.
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetVolume), 128);
    Window().hscrlVolume->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetVolume), 255);
    Window().hscrlVolume->triggerAction(QAbstractSlider::SliderPageStepSub);
    // Compared with the bar rather than a number, so the test does not depend on the size of a
    // page step.
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetVolume),
              Window().hscrlVolume->value());
    Window().hscrlBalance->triggerAction(QAbstractSlider::SliderToMinimum);
    // The player reports panning with its sign, so the far left reads -127 and one arrow click
    // brings it to -126.
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetPanning), -127);
    QTest::mouseClick(Window().hscrlBalance, Qt::LeftButton, {},
                      PartOf(Window().hscrlBalance, QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetPanning), -126);
}

TEST_F(frmMainWinampTest, ASecondPlayRequestReplacesThePlaylistInTheSameWindow) {
    Play({Song("a.mp3", 3), Song("b.mp3", 3), Song("c.mp3", 3)});
    frmMainWinamp* first = Host.PlayerWindow();
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListLength), 3);
    ASSERT_TRUE(WaitWithEventsUntil([&] { return PositionMilliseconds() >= 500; }));

    Play({Song("d.mp3", 5)});
    EXPECT_EQ(Host.PlayerWindow(), first);
    EXPECT_EQ(Frame.ChildArea()->subWindowList().size(), 1);
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListLength), 1);
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListPosition), 0);
    EXPECT_LT(PositionMilliseconds(), 500);
    EXPECT_EQ(Window().hscrlTrackPos->maximum(), 5);
    EXPECT_EQ(Button(), "&Pause");
}

TEST_F(frmMainWinampTest, ClosingTheWindowEndsThePlayerAndTheNextRequestStartsAfresh) {
    Play({Song("a.mp3", 5)});
    const int pid = PlayerProcessIdIn(Session.SocketFolder);
    ASSERT_GT(pid, 0);
    Frame.ChildArea()->subWindowList()[0]->close();
    EXPECT_TRUE(WaitForProcessEnd(pid, 3000));
    EXPECT_FALSE(Windows.IsWindowOpen("frmMainWinamp"));
    EXPECT_TRUE(WaitWithEventsUntil([&] { return Host.PlayerWindow() == nullptr; }));

    Play({Song("b.mp3", 5)});
    ASSERT_NE(Host.PlayerWindow(), nullptr);
    const int next = PlayerProcessIdIn(Session.SocketFolder);
    EXPECT_GT(next, 0);
    EXPECT_NE(next, pid);
    EXPECT_TRUE(Session.Dialogs.Messages.empty());
}

TEST_F(frmMainWinampTest, AWindowWhosePlayerWouldNotStartStaysOpenAndTriesAgain) {
    const std::string player = Session.Application.WinampExePath;
    Session.Application.WinampExePath = "";
    Play({Song("a.mp3", 5)});
    ASSERT_EQ(Session.Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Session.Dialogs.Messages[0].Text, "Couldn't start WinAMP");
    EXPECT_TRUE(Windows.IsWindowOpen("frmMainWinamp"));
    EXPECT_EQ(Status(), "No File Open");
    EXPECT_EQ(Button(), "&Play");
    EXPECT_FALSE(Window().tmrScrollUpdate->isActive());

    Session.Application.WinampExePath = player;
    Play({Song("b.mp3", 5)});
    EXPECT_EQ(Session.Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Button(), "&Pause");
    EXPECT_TRUE(WaitWithEventsUntil([&] { return Status() == "PLAYING"; }));
}

// A song that sounds, of a tone, its ID3v1 tag naming it when a title is given.
class PlayingSongTest : public frmMainWinampTest {
protected:
    PlayingSongTest() {
        // The window names a song as the desktop's player controls do.
        Host.ReadSongTagsWith([](const std::string& path) {
            SongTitleAndArtist song = ReadSongTitleAndArtist(path);
            return PlayingSongTags{song.Title, song.Artist};
        });
    }

    long ToneSong(const std::string& name, double seconds, const std::string& title = "",
                  const std::string& artist = "") {
        const long row = Song(name, 0);
        const std::string path = SongPathOfRecord(Session.Application.Library, row);
        std::string problem;
        EXPECT_TRUE(WriteToneMp3(path, seconds, 440, problem)) << problem;
        if (!title.empty()) {
            MP3TagEditor editor;
            editor.filename(path);
            editor.Title(title);
            editor.Artist(artist);
            editor.SaveMP3();
        }
        return row;
    }

    std::string Title() { return Window().lblSongTitle->text().toStdString(); }
    std::string Artist() { return Window().lblSongArtist->text().toStdString(); }
    std::string Time() { return Window().lblSongTime->text().toStdString(); }
    std::string Notice() { return Window().lblNotice->text().toStdString(); }
};

TEST_F(PlayingSongTest, TheWindowShowsTheTitleArtistAndTimeOfEachSongAsItPlays) {
    // Lengths of whole seconds and a half, so the player's length in whole seconds is sure;
    // the first long enough to be paused in on a busy machine.
    Play({ToneSong("a.mp3", 6.5, "Morning Tone", "The Testers"), ToneSong("b.mp3", 3.5)});
    ASSERT_TRUE(Session.Dialogs.Messages.empty()) << Session.Dialogs.Messages[0].Text;
    EXPECT_EQ(Title(), "Morning Tone");
    EXPECT_EQ(Artist(), "The Testers");
    EXPECT_EQ(Time(), "0:00 / 0:06");
    // Paused a second in, the time stands where the bar stands, whenever the pause came.
    ASSERT_TRUE(WaitWithEventsUntil([&] { return PositionMilliseconds() >= 1000; }));
    QTest::mouseClick(Window().cmdPlayPause, Qt::LeftButton);
    ASSERT_TRUE(WaitWithEventsUntil([&] {
        const std::int32_t paused = PositionMilliseconds();
        QTest::qWait(300);
        return PositionMilliseconds() == paused && Window().hscrlTrackPos->value() == (paused + 500) / 1000;
    }));
    EXPECT_EQ(Status(), "PAUSED");
    EXPECT_EQ(Title(), "Morning Tone");
    EXPECT_EQ(Time(), "0:0" + std::to_string(Window().hscrlTrackPos->value()) + " / 0:06");
    EXPECT_NE(Time(), "0:00 / 0:06");
    QTest::mouseClick(Window().cmdPlayPause, Qt::LeftButton);

    // The second song has no tag: its file's name is its title, and it has no artist.
    ASSERT_TRUE(WaitWithEventsUntil([&] { return Title() == "b.mp3"; })) << Title();
    EXPECT_EQ(Artist(), "");
    EXPECT_TRUE(Time().ends_with(" / 0:03")) << Time();

    // The list is over: no song, so nothing is shown.
    ASSERT_TRUE(WaitWithEventsUntil([&] { return Status() == "STOPPED"; }));
    EXPECT_EQ(Title(), "");
    EXPECT_EQ(Artist(), "");
    EXPECT_EQ(Time(), "");
}

// Next on the list's last song and Previous on its first have nowhere to go: the window says
// so, and the notice goes once the player is at another song.
TEST_F(PlayingSongTest, NextAndPreviousAtTheEndsOfTheListAreSaidInTheWindow) {
    Play({Song("a.mp3", 20), Song("b.mp3", 20)});
    Host.SendPlayerCommand(PlayerWire::PlayerCommandPrevious);
    EXPECT_EQ(Notice(), "No previous song: this is the first song of the list");
    EXPECT_EQ(Title(), "a.mp3");
    Host.SendPlayerCommand(PlayerWire::PlayerCommandNext);
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(Title(), "b.mp3");
    Host.SendPlayerCommand(PlayerWire::PlayerCommandNext);
    EXPECT_EQ(Notice(), "No next song: this is the last song of the list");
    EXPECT_EQ(Title(), "b.mp3");
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListPosition), 1);
    Host.SendPlayerCommand(PlayerWire::PlayerCommandPrevious);
    EXPECT_EQ(Notice(), "");
    EXPECT_EQ(Title(), "a.mp3");
    EXPECT_TRUE(Session.Dialogs.Messages.empty());
}

// A jukebox window's song list over the same play list: a folder of three songs of which
// one is gone, played from its tree pane as a person plays a folder.
class PlayingSongInTheJukeBoxTest : public PlayingSongTest {
protected:
    PlayingSongInTheJukeBoxTest() {
        Session.Application.Settings.LocOfWinAmpExe(Session.Application.WinampExePath);
        const long gone = Song("gone.mp3", 0);
        AddSongListColumns(JukeBox.Tree());
        Mix = &JukeBox.Tree().AddRoot("Mix");
        for (const long row : {ToneSong("a.mp3", 2.5, "First", "Tones"), gone, ToneSong("b.mp3", 3.5)})
            JukeBox.Tree().AddSong(*Mix, std::to_string(row), 2, 2, std::to_string(row));
        JukeBox.Tree().SelectFolder(Mix);
        JukeBox.show();
    }

    // The rows shown in bold, by their text.
    std::vector<std::string> BoldRows() {
        std::vector<std::string> bold;
        const SongListModel& model = *JukeBox.PVExplorer1().SongModel();
        for (int row = 0; row < model.rowCount(); ++row) {
            const QVariant font = model.index(row, 0).data(Qt::FontRole);
            if (font.isValid() && font.value<QFont>().bold())
                bold.push_back(model.index(row, 0).data().toString().toStdString());
        }
        return bold;
    }
    QString AccessibleText(int row) {
        return JukeBox.PVExplorer1().SongModel()->index(row, 0).data(Qt::AccessibleTextRole).toString();
    }

    PlayerInstallation Installation{Session.Application.AppFolder, Session.Application.Settings,
                                    Session.Application.PlayerSearchPending, Session.Dialogs, [] {}};
    PlayRequests Requests{
        Session.Application.PlayList, Session.Application.Library, Installation, Windows, Host, Session.Dialogs};
    frmMain JukeBox{Session.Application, Requests, Session.Dialogs};
    Folder* Mix = nullptr;
};

TEST_F(PlayingSongInTheJukeBoxTest, TheRowOfTheSongThatPlaysIsBoldAndFollowsThePlayer) {
    using Strings = std::vector<std::string>;
    EXPECT_TRUE(BoldRows().empty());
    // The view repaints a row only when told that its font changed.
    int fontChanges = 0;
    QObject::connect(JukeBox.PVExplorer1().SongModel(), &QAbstractItemModel::dataChanged,
                     [&](const QModelIndex& first, const QModelIndex& last, const QList<int>& roles) {
                         if (roles.contains(Qt::FontRole) && first.row() == 0 && last.row() == 2) ++fontChanges;
                     });
    JukeBox.ActOnPopUpClick(1, 1, Mix);  // Play All Songs In Folder
    ASSERT_EQ(Session.Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Session.Dialogs.Messages[0].Text, "gone.mp3 cannot be played: the file is not there");
    ASSERT_NE(Host.PlayerWindow(), nullptr);
    EXPECT_EQ(Title(), "First");
    EXPECT_EQ(BoldRows(), Strings{"1.  a.mp3"});
    EXPECT_EQ(AccessibleText(0), "1.  a.mp3 (playing)");
    EXPECT_FALSE(AccessibleText(2).contains("playing"));
    EXPECT_EQ(fontChanges, 1);
    int told = fontChanges;

    // The player moves on by itself, past the song that could not play.
    ASSERT_TRUE(WaitWithEventsUntil([&] { return BoldRows() == Strings{"3.  b.mp3"}; }));
    EXPECT_EQ(Title(), "b.mp3");
    EXPECT_EQ(AccessibleText(2), "3.  b.mp3 (playing)");
    EXPECT_FALSE(AccessibleText(0).contains("playing"));
    EXPECT_GT(fontChanges, told);
    told = fontChanges;

    ASSERT_TRUE(WaitWithEventsUntil([&] { return Status() == "STOPPED"; }));
    EXPECT_TRUE(BoldRows().empty());
    EXPECT_GT(fontChanges, told);
}

TEST_F(frmMainWinampTest, ClosingTheFrameClosesThePlayer) {
    Play({Song("a.mp3", 5)});
    const int pid = PlayerProcessIdIn(Session.SocketFolder);
    ASSERT_GT(pid, 0);
    // True means nothing refused the close. The player window is not closed by hand here; its
    // player must end along with the frame.
    EXPECT_TRUE(Frame.close());
    EXPECT_TRUE(WaitForProcessEnd(pid, 3000));
}

}  // namespace
