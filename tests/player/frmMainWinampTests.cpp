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

#include "frame/frmMDIForm1.h"
#include "platform/QtOpenWindows.h"
#include "player/PlayRequests.h"
#include "player/frmMainWinamp.h"
#include "player/frmMainWinampHost.h"
#include "support/PlayerSession.h"

namespace {

// Waits for `condition`, which a quiet machine meets within `milliseconds`; a busy one can
// take longer to start the player or to give it the processor, so no wait gives up before
// ten seconds.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
    const QDeadlineTimer deadline(std::max(milliseconds, 10'000));
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QTest::qWait(10);
    }
    return true;
}

// The middle of a part of the scroll bar (an arrow, the thumb), where a user would click.
QPoint PartOf(QScrollBar* bar, QStyle::SubControl part) {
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

class frmMainWinampTest : public ::testing::Test {
protected:
    frmMainWinampTest() { Frame.show(); }

    void Play(std::vector<long> list) {
        Session.Application.PlayList.Replace(std::move(list));
        ShowPlayerAndPlay(Windows, Host);
    }

    long Song(const std::string& name, double seconds) { return Session.Song(name, seconds); }
    std::int32_t Ask(std::int32_t wParam, std::int32_t lParam) { return Session.Ask(wParam, lParam); }
    std::int32_t PositionMilliseconds() { return Ask(0, PlayerWire::PlayerRequestPositionOrLength); }
    frmMainWinamp& Window() { return *Host.PlayerWindow(); }
    std::string Status() { return Window().lblStatus->text().toStdString(); }
    std::string Button() { return Window().cmdPlayPause->text().toStdString(); }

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

    EXPECT_TRUE(WaitUntil([&] { return Status() == "PLAYING"; }, 2000));
    EXPECT_TRUE(WaitUntil([&] { return Window().hscrlTrackPos->value() >= 1; }, 3000));
    EXPECT_EQ(Button(), "&Pause");
    // The player moves on to the second song: the bar takes its length and starts again,
    // and the button goes on offering a pause while it plays.
    ASSERT_TRUE(WaitUntil([&] { return Window().hscrlTrackPos->maximum() == 4; }, 5000))
        << "bar at " << Window().hscrlTrackPos->value() << " of " << Window().hscrlTrackPos->maximum();
    EXPECT_LE(Window().hscrlTrackPos->value(), 1);
    EXPECT_EQ(Button(), "&Pause");
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListPosition), 1);
    // Past where the first song's bar would have ended, within the second song.
    ASSERT_TRUE(WaitUntil([&] { return Window().hscrlTrackPos->value() >= 3; }, 5000));
    EXPECT_EQ(Button(), "&Pause");
    EXPECT_EQ(Status(), "PLAYING");
    // The end of the list.
    EXPECT_TRUE(WaitUntil([&] { return Status() == "STOPPED"; }, 5000));
    EXPECT_EQ(Button(), "&Play");
}

TEST_F(frmMainWinampTest, TheButtonFollowsAPauseFromElsewhereAndResumesWhereTheSongStood) {
    Play({Song("a.mp3", 20)});
    ASSERT_TRUE(WaitUntil([&] { return PositionMilliseconds() >= 1200; }, 3000));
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
    ASSERT_TRUE(WaitUntil([&] { return PositionMilliseconds() >= 1000; }, 3000));
    QTest::mouseClick(Window().cmdPlayPause, Qt::LeftButton);
    EXPECT_EQ(Button(), "&Play");
    EXPECT_EQ(Status(), "PAUSED");
    // Paused, the player's place stands still once the sound under way has finished.
    std::int32_t paused = -1;
    ASSERT_TRUE(WaitUntil(
        [&] {
            paused = PositionMilliseconds();
            QTest::qWait(300);
            return PositionMilliseconds() == paused && Window().hscrlTrackPos->value() == paused / 1000;
        },
        3000));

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
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetVolume), 128);
    Window().hscrlVolume->triggerAction(QAbstractSlider::SliderToMaximum);
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetVolume), 255);
    Window().hscrlVolume->triggerAction(QAbstractSlider::SliderPageStepSub);
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetVolume),
              Window().hscrlVolume->value());
    Window().hscrlBalance->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetPanning), -127);
    QTest::mouseClick(Window().hscrlBalance, Qt::LeftButton, {},
                      PartOf(Window().hscrlBalance, QStyle::SC_ScrollBarAddLine));
    EXPECT_EQ(Ask(PlayerWire::PlayerQueryCurrentValue, PlayerWire::PlayerRequestSetPanning), -126);
}

TEST_F(frmMainWinampTest, ASecondPlayRequestReplacesThePlaylistInTheSameWindow) {
    Play({Song("a.mp3", 3), Song("b.mp3", 3), Song("c.mp3", 3)});
    frmMainWinamp* first = Host.PlayerWindow();
    EXPECT_EQ(Ask(0, PlayerWire::PlayerRequestListLength), 3);
    ASSERT_TRUE(WaitUntil([&] { return PositionMilliseconds() >= 500; }, 3000));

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
    EXPECT_TRUE(WaitUntil([&] { return Host.PlayerWindow() == nullptr; }, 1000));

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
    EXPECT_TRUE(WaitUntil([&] { return Status() == "PLAYING"; }, 2000));
}

TEST_F(frmMainWinampTest, ClosingTheFrameClosesThePlayer) {
    Play({Song("a.mp3", 5)});
    const int pid = PlayerProcessIdIn(Session.SocketFolder);
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(Frame.close());
    EXPECT_TRUE(WaitForProcessEnd(pid, 3000));
}

}  // namespace
