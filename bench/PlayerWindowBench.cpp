// The player window's timer tick against the real stand-in player: asking the player for its
// place and status and setting the controls costs little more than the bare questions, so
// the window never holds up the interface.

#include <QApplication>
#include <algorithm>

#include "BenchHarness.h"
#include "platform/PathHelpers.h"
#include "player/frmMainWinamp.h"
#include "support/PlayerSession.h"
#include "wire/PlayerMessages.h"

namespace {

void TimerTickAgainstBareQueries() {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "ovrane_bench";
    char* argv[] = {name, nullptr};
    QApplication application(argc, argv);

    PlayerSession setup(FolderOfRunningProgram() + "ovplayer", true);
    setup.Application.PlayList.Replace({setup.Song("long.mp3", 60)});
    frmMainWinamp window(*setup.Control, setup.Application.PlayList, setup.Application.Library, setup.Dialogs);
    window.show();
    window.LoadPlayerWindow();
    if (window.Model().StatusText == "No File Open" && !window.Model().TimerOn) {
        std::printf("the player did not start (%s)\n", setup.Application.WinampExePath.c_str());
        return;
    }
    constexpr int Ticks = 1000;
    auto tick = [&] {
        for (int k = 0; k < Ticks; ++k) window.TimerTick();
    };
    // The same questions the tick asks, answered and thrown away: the status for the
    // button, the list position for the song the bar follows, the position for the bar.
    auto bareQueries = [&] {
        for (int k = 0; k < Ticks; ++k) {
            setup.Ask(0, PlayerWire::PlayerRequestStatus);
            setup.Ask(0, PlayerWire::PlayerRequestListPosition);
            setup.Ask(0, PlayerWire::PlayerRequestPositionOrLength);
        }
    };
    CompareInterleaved("Player window timer tick x1,000 vs its bare queries", BenchSide{tick}, BenchSide{bareQueries},
                       1.5, {15});
    window.close();
}

const BenchSuite TimerTick("Player window: timer tick", TimerTickAgainstBareQueries);

}  // namespace
