// Without a session bus the player window's media player interface asks the toolkit for
// none: asked, the toolkit would start a bus of its own that outlives the program. The
// toolkit's bus thread shows whether it was asked; nothing else in this test program asks.

#include <gtest/gtest.h>

#include <dirent.h>
#include <fstream>
#include <string>

#include "desktop/MprisService.h"
#include "player/frmMainWinamp.h"
#include "support/PlayerSession.h"

namespace {

// True when a thread of this process has the name the toolkit gives its bus thread.
bool ToolkitBusThreadRuns() {
    DIR* tasks = ::opendir("/proc/self/task");
    if (tasks == nullptr) return false;
    bool found = false;
    while (const dirent* task = ::readdir(tasks)) {
        if (task->d_name[0] == '.') continue;
        std::ifstream name(std::string("/proc/self/task/") + task->d_name + "/comm");
        std::string text;
        std::getline(name, text);
        found = found || text == "QDBusConnection";
    }
    ::closedir(tasks);
    return found;
}

TEST(MprisWithoutABus, NoBusIsAskedForAndTheWindowWorksWithoutOne) {
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    PlayerSession session(OVPLAYER_PROGRAM, true);  // a runtime folder of its own, without a bus socket
    ASSERT_FALSE(ToolkitBusThreadRuns());
    {
        frmMainWinamp window(*session.Control, session.Application.PlayList, session.Application.Library,
                             session.Dialogs);
        auto* service = new MprisService(window, *session.Control);
        EXPECT_EQ(service->BusName(), "");
    }
    EXPECT_FALSE(ToolkitBusThreadRuns());
}

}  // namespace
