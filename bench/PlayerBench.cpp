// The player control against the real stand-in player: loading a long list costs little more
// than the bare messages it takes, and the player stays nearly idle while it plays sound.

#include <thread>

#include "BenchHarness.h"
#include "wire/PlayerMessages.h"
#include "platform/PathHelpers.h"
#include "support/PlayerProcess.h"
#include "support/PlayerSession.h"
#include "support/PulseAudioServer.h"
#include "support/ToneMp3.h"

namespace {

std::string PlayerProgram() { return FolderOfRunningProgram() + "ovplayer"; }

// Library records 1..count of silent songs, all in the play list.
void MakeSongs(PlayerSession& session, int count, double seconds) {
    std::vector<long> list;
    for (int k = 1; k <= count; ++k) list.push_back(session.Song("song" + std::to_string(k) + ".mp3", seconds));
    session.Application.PlayList.Replace(std::move(list));
}

// Opens the player window's logic on the play list; false (said on the output) when no player started.
bool StartPlaying(PlayerSession& session) {
    if (session.Model->Load()) return true;
    std::printf("the player did not start (%s)\n", session.Application.WinampExePath.c_str());
    return false;
}

void PlaystuffAgainstRoundTrips() {
    PlayerSession setup(PlayerProgram(), true);
    // Songs long enough that the player does not change track while the list is loaded.
    MakeSongs(setup, 1000, 1.0);
    if (!StartPlaying(setup)) return;
    CompareInterleaved("Playstuff, 1,000 songs vs 1,000 bare round trips", {[&] { setup.Model->Playstuff(); }}, {[&] {
                           for (int k = 0; k < 1000; ++k)
                               setup.Transport->SendPlayerMessage(setup.Control->WinampWindow(),
                                                                  PlayerWire::UserMessage, 0,
                                                                  PlayerWire::PlayerRequestStatus);
                       }},
                       1.5, {.Rounds = 15});
}

// A real tone through a private sound server: the player decodes and hands over real sound,
// as it does for a user, and the recording of the sink shows that it did.
void PlayerProcessorTimeWhilePlaying() {
    const std::string name = "ovplayer processor time, 10 s of a 128 kbit/s tone to PulseAudio";
    PulseAudioServer server;
    if (!server.Running()) {
        std::printf("no PulseAudio for the benchmark: %s\n", server.Problem().c_str());
        ReportValue(name, -1, "% of a core", 2.0);
        return;
    }
    server.PointClientsHere();
    PlayerSession setup(PlayerProgram(), false);
    std::string problem;
    if (!WriteToneMp3(setup.Library.Make("Music") + "tone.mp3", 12, 1000, problem)) {
        std::printf("%s\n", problem.c_str());
        ReportValue(name, -1, "% of a core", 2.0);
        return;
    }
    setup.Application.PlayList.Replace({setup.Song("tone.mp3", 0)});
    PulseAudioServer::Recording recording(server);
    if (!StartPlaying(setup)) return;
    const int pid = PlayerProcessIdIn(setup.SocketFolder);
    const double before = ProcessCpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double used = ProcessCpuSeconds(pid) - before;
    const bool playing = setup.Control->GetWinampStatus() == "PLAYING";
    const double heard = MeasureTone(recording.Stop(), PulseAudioServer::Rate).Seconds;
    ReportValue(name + (playing ? "" : " (NOT PLAYING)") + (heard >= 8 ? "" : " (NOT HEARD)"), used / 10.0 * 100.0,
                "% of a core", 2.0);
}

const BenchSuite RoundTrips("Player: Playstuff", PlaystuffAgainstRoundTrips);
const BenchSuite ProcessorTime("Player: ovplayer processor time", PlayerProcessorTimeWhilePlaying);

}  // namespace
