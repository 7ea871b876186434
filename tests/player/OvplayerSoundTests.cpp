// The stand-in player through a real sound server: a private PulseAudio with a null sink,
// whose monitor is recorded while the organizer plays a tone through it.

#include <chrono>
#include <cmath>
#include <gtest/gtest.h>
#include <thread>

#include "support/PlayerSession.h"
#include "support/PulseAudioServer.h"
#include "support/ToneMp3.h"

namespace {

// Waits until the server has played out what it held: the recording holds at least
// `seconds` of sound, then half a second of silence. The wait is long, for a busy machine;
// what was recorded by then is returned either way.
std::string RecordingOncePlayedOut(const PulseAudioServer::Recording& recording, double seconds) {
    constexpr std::size_t HalfASecond = PulseAudioServer::Rate / 2 * 4;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    std::string recorded;
    do {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        recorded = recording.SoFar();
        if (recorded.size() < HalfASecond) continue;
        const bool quietAtTheEnd =
            MeasureTone(recorded.substr(recorded.size() - HalfASecond), PulseAudioServer::Rate).Seconds == 0;
        if (quietAtTheEnd && MeasureTone(recorded, PulseAudioServer::Rate).Seconds >= seconds) break;
    } while (std::chrono::steady_clock::now() < giveUp);
    return recorded;
}

TEST(OvplayerSoundTest, ATwoSongListReachesTheSoundServerAsTheTone) {
    PulseAudioServer server;
    ASSERT_TRUE(server.Running()) << "This test needs its own PulseAudio, which did not start: " << server.Problem();
    server.PointClientsHere();
    PlayerSession session(OVPLAYER_PROGRAM, false);

    constexpr double SongSeconds = 2.0;
    constexpr double Frequency = 1000.0;
    const std::string music = session.Library.Make("Music");
    std::string problem;
    ASSERT_TRUE(WriteToneMp3(music + "a.mp3", SongSeconds, Frequency, problem)) << problem;
    ASSERT_TRUE(WriteToneMp3(music + "b.mp3", SongSeconds, Frequency, problem)) << problem;
    session.Application.PlayList.Replace({session.Song("a.mp3", 0), session.Song("b.mp3", 0)});

    PulseAudioServer::Recording recording(server);
    ASSERT_TRUE(recording.Started());
    // The tone's first moments are heard only by a recorder that already records.
    ASSERT_TRUE(recording.WaitUntilRecording(20));
    ASSERT_TRUE(session.Model->Load());
    ASSERT_TRUE(session.Dialogs.Messages.empty()) << session.Dialogs.Messages[0].Text;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (session.Control->GetWinampStatus() != "STOPPED" && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(session.Control->GetWinampStatus(), "STOPPED");
    RecordingOncePlayedOut(recording, 2 * SongSeconds - 0.4);
    const HeardTone heard = MeasureTone(recording.Stop(), PulseAudioServer::Rate);

    // Both songs, whole: not a first chunk followed by silence.
    EXPECT_GE(heard.Seconds, 2 * SongSeconds - 0.4);
    EXPECT_LE(heard.Seconds, 2 * SongSeconds + 0.4);
    EXPECT_NEAR(heard.Frequency, Frequency, 0.02 * Frequency);
    // Half of full scale, at the volume 128 of 255 the window sets, as a sine's mean square.
    EXPECT_NEAR(heard.Level, 0.5 * 128.0 / 255.0 / std::sqrt(2.0), 0.04);
}

}  // namespace
