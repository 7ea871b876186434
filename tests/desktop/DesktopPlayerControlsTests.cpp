// The desktop's player controls over the player window's model and the real stand-in
// player, keeping time on its silent clock and playing real MP3 files.

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>

#include "desktop/DesktopPlayerControls.h"
#include "support/PlayerSession.h"
#include "support/WaitUntil.h"
#include "tags/MP3TagEditor.h"

namespace {

using namespace std::chrono_literals;
using State = DesktopPlayerControls::State;

class DesktopPlayerControlsTest : public testing::Test {
protected:
    long TaggedSong(const std::string& name, double seconds, const std::string& title, const std::string& artist) {
        return Session.TaggedSong(name, seconds, title, artist);
    }
    std::string Title() {
        const auto song = Controls.CurrentSong();
        return song ? song->Title : "(none)";
    }
    long PositionMilliseconds() { return static_cast<long>(Controls.PositionMicroseconds() / 1000); }
    // Paused, the player's place stands still once the sound under way has finished.
    void PauseAndSettle() {
        Controls.Pause();
        ASSERT_TRUE(WaitUntil([&] {
            const long before = PositionMilliseconds();
            std::this_thread::sleep_for(200ms);
            return Controls.PlaybackStatus() == "Paused" && PositionMilliseconds() == before;
        }));
    }

    PlayerSession Session{OVPLAYER_PROGRAM, true};
    DesktopPlayerControls Controls{*Session.Control};
};

TEST_F(DesktopPlayerControlsTest, BeforeThePlayerIsFoundNothingIsSentAndNoBoxIsShown) {
    Controls.Play();
    Controls.PlayPause();
    Controls.Next();
    EXPECT_FALSE(Controls.Seek(1'000'000));
    EXPECT_EQ(Controls.PlaybackStatus(), "Stopped");
    EXPECT_EQ(Controls.CurrentSong(), std::nullopt);
    EXPECT_EQ(Controls.PositionMicroseconds(), 0);
    EXPECT_TRUE(Session.Dialogs.Messages.empty());
    EXPECT_EQ(PlayerProcessIdIn(Session.SocketFolder), 0);
}

TEST_F(DesktopPlayerControlsTest, TheTransportAndTheSongThatPlaysFollowThePlayersList) {
    const long first = TaggedSong("a.mp3", 30, "Alpha", "Ann");
    const long missing = Session.Song("gone.mp3", 0);
    const long second = Session.Song("b.mp3", 30);
    Session.Application.PlayList.Replace({first, missing, second});
    ASSERT_TRUE(Session.Model->Load());
    ASSERT_TRUE(WaitUntil([&] { return Controls.PlaybackStatus() == "Playing"; }));

    const auto song = Controls.CurrentSong();
    ASSERT_TRUE(song);
    EXPECT_EQ(song->Title, "Alpha");
    EXPECT_EQ(song->Artist, "Ann");
    EXPECT_EQ(song->LengthMicroseconds, 30'000'000);
    EXPECT_EQ(song->Path, Session.Library.Path() + "Music/a.mp3");
    EXPECT_EQ(song->TrackId.rfind("/org/ovrane/Ovrane/Track1_", 0), 0u) << song->TrackId;

    // Pause pauses a playing song only: the player's own command would resume a paused one.
    PauseAndSettle();
    Controls.Pause();
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Controls.PlaybackStatus(), "Paused");
    Controls.PlayPause();
    EXPECT_TRUE(WaitUntil([&] { return Controls.PlaybackStatus() == "Playing"; }));
    // Play goes on with a playing song, from where it is.
    ASSERT_TRUE(WaitUntil([&] { return PositionMilliseconds() >= 1000; }));
    Controls.Play();
    EXPECT_GE(PositionMilliseconds(), 1000);

    // The missing song was never given to the player: the next one is b.mp3, untagged.
    Controls.Next();
    EXPECT_TRUE(WaitUntil([&] { return Title() == "b.mp3"; })) << Title();
    EXPECT_EQ(Controls.CurrentSong()->Artist, "");
    EXPECT_NE(Controls.CurrentSong()->TrackId, song->TrackId);
    Controls.Previous();
    EXPECT_TRUE(WaitUntil([&] { return Title() == "Alpha"; })) << Title();
    EXPECT_EQ(Controls.CurrentSong()->TrackId, song->TrackId);

    Controls.Stop();
    EXPECT_TRUE(WaitUntil([&] { return Controls.PlaybackStatus() == "Stopped"; }));
    Controls.PlayPause();
    EXPECT_TRUE(WaitUntil([&] { return Controls.PlaybackStatus() == "Playing"; }));
    EXPECT_TRUE(Session.Dialogs.Messages.empty());
}

TEST_F(DesktopPlayerControlsTest, SeekingStaysInTheSongOrGoesOnToTheNextAndAPositionNeedsTheSongsTrackId) {
    Session.Application.PlayList.Replace({Session.Song("a.mp3", 30), Session.Song("b.mp3", 30)});
    ASSERT_TRUE(Session.Model->Load());
    ASSERT_TRUE(WaitUntil([&] { return Controls.PlaybackStatus() == "Playing"; }));
    PauseAndSettle();
    const std::string trackId = Controls.CurrentSong()->TrackId;

    EXPECT_FALSE(Controls.SetPosition("/org/ovrane/Ovrane/Track2_00000000", 5'000'000));
    EXPECT_FALSE(Controls.SetPosition(trackId, -1));
    EXPECT_FALSE(Controls.SetPosition(trackId, 31'000'000));
    EXPECT_LT(PositionMilliseconds(), 5000);
    ASSERT_TRUE(Controls.SetPosition(trackId, 5'400'000));
    EXPECT_EQ(PositionMilliseconds(), 5000);
    ASSERT_TRUE(Controls.Seek(2'000'000));
    EXPECT_EQ(PositionMilliseconds(), 7000);
    ASSERT_TRUE(Controls.Seek(-60'000'000));
    EXPECT_EQ(PositionMilliseconds(), 0);
    ASSERT_TRUE(Controls.Seek(40'000'000));
    EXPECT_TRUE(WaitUntil([&] { return Title() == "b.mp3"; })) << Title();
}

TEST_F(DesktopPlayerControlsTest, TheLargestOffsetsGoToTheStartOrOnToTheNextSong) {
    Session.Application.PlayList.Replace({Session.Song("a.mp3", 30), Session.Song("b.mp3", 30)});
    ASSERT_TRUE(Session.Model->Load());
    ASSERT_TRUE(WaitUntil([&] { return Controls.PlaybackStatus() == "Playing"; }));
    PauseAndSettle();
    ASSERT_TRUE(Controls.Seek(3'000'000));
    ASSERT_TRUE(Controls.Seek(std::numeric_limits<std::int64_t>::min()));
    EXPECT_EQ(PositionMilliseconds(), 0);
    EXPECT_EQ(Title(), "a.mp3");
    ASSERT_TRUE(Controls.Seek(4'000'000));
    EXPECT_EQ(PositionMilliseconds(), 4000);
    // From a place past the start, the sum of the largest offset does not fit in 64 bits.
    ASSERT_TRUE(Controls.Seek(std::numeric_limits<std::int64_t>::max()));
    EXPECT_TRUE(WaitUntil([&] { return Title() == "b.mp3"; })) << Title();
}

TEST(DesktopPlayerVolume, TheBarsStepsAndTheDesktopsShareOfOne) {
    const std::pair<double, int> cases[] = {{0.0, 0}, {1.0, 255}, {0.5, 128}, {-0.5, 0}, {1.5, 255}, {NAN, 0}};
    for (const auto& [volume, bar] : cases) EXPECT_EQ(DesktopPlayerControls::BarOfVolume(volume), bar) << volume;
    for (int bar : {0, 1, 128, 254, 255})
        EXPECT_EQ(DesktopPlayerControls::BarOfVolume(DesktopPlayerControls::VolumeOfBar(bar)), bar);
    EXPECT_EQ(DesktopPlayerControls::VolumeOfBar(300), 1.0);
}

TEST(DesktopPlayerState, EachChangedPartNamesItsProperty) {
    const DesktopPlayerControls::Song song{"/t/1", "/a.mp3", "A", "", 1'000'000};
    const State before{"Playing", song, 128};
    EXPECT_TRUE(DesktopPlayerControls::ChangedProperties(before, before).empty());
    State after = before;
    after.Current->Title = "B";
    after.Volume = 3;
    EXPECT_EQ(DesktopPlayerControls::ChangedProperties(before, after),
              (std::vector<std::string>{"Metadata", "Volume"}));
    EXPECT_EQ(DesktopPlayerControls::ChangedProperties(before, State{"Paused", std::nullopt, 128}),
              (std::vector<std::string>{"PlaybackStatus", "Metadata"}));
}

}  // namespace
