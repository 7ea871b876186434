// The player control against the real stand-in player: loading a long list costs little more
// than the bare messages it takes, and the player stays idle while it plays.

#include <cstdlib>
#include <memory>
#include <sys/stat.h>
#include <thread>

#include "BenchHarness.h"
#include "library/SongRecord.h"
#include "player/PlayerMessages.h"
#include "player/PlayerSocketPath.h"
#include "player/PlayerWindowModel.h"
#include "player/UnixSocketPlayerTransport.h"
#include "player/WinAMP_Control.h"
#include "startup/App.h"
#include "startup/PathHelpers.h"
#include "support/PlayerProcess.h"
#include "support/ScriptedDialogs.h"
#include "support/SilentMp3.h"
#include "support/TempFolder.h"

namespace {

// One player in a private runtime folder of its own, ended when the bench is done.
struct PlayerBenchSetup {
    explicit PlayerBenchSetup(bool silentClock) {
        ::chmod(Runtime.Path().c_str(), 0700);
        std::string runtime = Runtime.Path();
        runtime.pop_back();
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        if (silentClock)
            ::setenv("OVPLAYER_SILENT_CLOCK", "1", 1);
        else
            ::unsetenv("OVPLAYER_SILENT_CLOCK");
        SocketFolder = PlayerSocketFolder();
        Application.WinampExePath = FolderOfRunningProgram() + "ovplayer";
        Transport = std::make_unique<UnixSocketPlayerTransport>();
        Control = std::make_unique<WinAMP_Control>(*Transport, Dialogs, Application.WinampExePath);
        Model = std::make_unique<PlayerWindowModel>(*Control, Application.PlayList, Application.Library, Dialogs);
    }
    ~PlayerBenchSetup() {
        const int pid = PlayerProcessIdIn(SocketFolder);
        if (Control && Control->WinampWindow() != 0) Control->SendWinampCommand(PlayerCommandClose);
        Model.reset();
        Control.reset();
        Transport.reset();
        EndProcess(pid);
    }

    void AddSongs(int count, double seconds) {
        const std::string music = Library.Make("Music");
        std::vector<long> list;
        for (int k = 1; k <= count; ++k) {
            const std::string name = "song" + std::to_string(k) + ".mp3";
            WriteSilentMp3(music + name, seconds);
            Application.Library.Mp3Info(Directory, k, music);
            Application.Library.Mp3Info(FileName, k, name);
            list.push_back(k);
        }
        Application.PlayList.Replace(std::move(list));
    }

    TempFolder Runtime;
    TempFolder Library;
    std::string SocketFolder;
    App Application{Library.Path()};
    ScriptedDialogs Dialogs;
    std::unique_ptr<UnixSocketPlayerTransport> Transport;
    std::unique_ptr<WinAMP_Control> Control;
    std::unique_ptr<PlayerWindowModel> Model;
};

void PlaystuffAgainstRoundTrips() {
    PlayerBenchSetup setup(true);
    setup.AddSongs(1000, 0.05);
    if (!setup.Model->Load()) {
        std::printf("the player did not start (%s)\n", setup.Application.WinampExePath.c_str());
        return;
    }
    const double playstuff = BestSeconds(5, [&] { setup.Model->Playstuff(); });
    const double roundTrips = BestSeconds(5, [&] {
        for (int k = 0; k < 1000; ++k)
            setup.Transport->SendPlayerMessage(setup.Control->WinampWindow(), WM_USER, 0, PlayerRequestStatus);
    });
    ReportRatio("Playstuff, 1,000 songs vs 1,000 bare round trips", playstuff, roundTrips, 1.5);
}

void PlayerProcessorTimeWhilePlaying() {
    PlayerBenchSetup setup(false);
    setup.AddSongs(1, 12);
    if (!setup.Model->Load()) {
        std::printf("the player did not start (%s)\n", setup.Application.WinampExePath.c_str());
        return;
    }
    const int pid = PlayerProcessIdIn(setup.SocketFolder);
    const double before = ProcessCpuSeconds(pid);
    std::this_thread::sleep_for(std::chrono::seconds(10));
    const double used = ProcessCpuSeconds(pid) - before;
    const bool playing = setup.Control->GetWinampStatus() == "PLAYING";
    ReportValue(std::string("ovplayer processor time, 10 s of a 128 kbit/s MP3") + (playing ? "" : " (NOT PLAYING)"),
                used / 10.0 * 100.0, "% of a core", 2.0);
}

const BenchSuite RoundTrips("Player: Playstuff", PlaystuffAgainstRoundTrips);
const BenchSuite ProcessorTime("Player: ovplayer processor time", PlayerProcessorTimeWhilePlaying);

}  // namespace
