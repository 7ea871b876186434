// The player started by an organizer does not play on for good once that organizer is gone
// without closing it: it ends soon after, unless another organizer of the user has taken it
// over. The organizers are real processes driving the real player over its real socket
// through the organizer's own player control; they are killed as a crash or a lost display
// would end them.

#include <chrono>
#include <csignal>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "player/Playfile.h"
#include "player/UnixSocketPlayerTransport.h"
#include "player/WinAMP_Control.h"
#include "support/PlayerProcess.h"
#include "support/ScriptedDialogs.h"
#include "support/SilentMp3.h"
#include "support/TempFolder.h"
#include "wire/PlayerMessages.h"
#include "wire/PlayerSocketPath.h"

namespace {

using namespace std::chrono_literals;

// Far beyond the few seconds the player waits for another organizer, as a person would wait.
constexpr int EndWaitMilliseconds = 30000;
// The player's grace, and then some, for a player that is to stay.
constexpr auto BeyondTheGrace = std::chrono::milliseconds(5000) + 3s;

// An organizer in a process of its own: its player control starts the player and plays a
// song (or only finds the player that runs), and it then holds its connection, as the
// organizer does while its player window is open, until it is killed.
class OrganizerProcess {
public:
    OrganizerProcess(bool startsThePlayer, const std::string& song) {
        int ready[2];
        if (::pipe(ready) != 0) return;
        const pid_t parent = ::getpid();
        Pid = ::fork();
        if (Pid == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            if (::getppid() != parent) ::_exit(1);
            ::close(ready[0]);
            const std::string player = OVPLAYER_PROGRAM;
            UnixSocketPlayerTransport transport;
            ScriptedDialogs dialogs;
            WinAMP_Control control(transport, dialogs, player);
            bool found = (!startsThePlayer || control.StartWinamp()) && control.FindWinampWindow();
            if (found && startsThePlayer) {
                AddFileToWinamp(control, song);
                control.SendWinampCommand(PlayerWire::PlayerCommandPlay);
                found = control.GetWinampStatus() == "PLAYING";
            }
            const char said = found ? '1' : '0';
            [[maybe_unused]] const ssize_t written = ::write(ready[1], &said, 1);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        Ready = ready[0];
    }
    ~OrganizerProcess() {
        Kill();
        if (Ready >= 0) ::close(Ready);
    }
    OrganizerProcess(const OrganizerProcess&) = delete;
    OrganizerProcess& operator=(const OrganizerProcess&) = delete;

    // True once it has found (and, when it starts it, started and played) the player.
    bool HasThePlayer() const {
        pollfd watch{Ready, POLLIN, 0};
        char said = '0';
        return ::poll(&watch, 1, EndWaitMilliseconds) == 1 && ::read(Ready, &said, 1) == 1 && said == '1';
    }

    void Kill() {
        if (Pid <= 0) return;
        ::kill(Pid, SIGKILL);
        ::waitpid(Pid, nullptr, 0);
        Pid = -1;
    }

private:
    pid_t Pid = -1;
    int Ready = -1;
};

class OvplayerOrganizerTest : public testing::Test {
protected:
    OvplayerOrganizerTest() {
        SocketFolder = UsePrivatePlayerRuntimeFolder(Runtime.Path());
        WriteSilentMp3(Song, 60);
    }
    ~OvplayerOrganizerTest() override { EndProcess(PlayerPid); }

    // The player that runs, found over its socket. Asked only while an organizer that
    // holds the player runs: this process would otherwise count as one taking it over.
    int PlayerThatRuns() {
        PlayerPid = PlayerProcessIdIn(SocketFolder);
        return PlayerPid;
    }
    bool PlayerEnds() { return WaitForProcessEnd(PlayerPid, EndWaitMilliseconds); }

    TempFolder Runtime;
    TempFolder Music;
    std::string SocketFolder;
    const std::string Song = Music.Path() + "song.mp3";
    int PlayerPid = 0;
};

TEST_F(OvplayerOrganizerTest, ThePlayerEndsSoonAfterItsOrganizerIsKilled) {
    OrganizerProcess organizer(true, Song);
    ASSERT_TRUE(organizer.HasThePlayer());
    ASSERT_GT(PlayerThatRuns(), 0);

    organizer.Kill();
    EXPECT_TRUE(PlayerEnds());
    // It left its socket as at a close, so a later organizer starts a player of its own.
    EXPECT_FALSE(std::filesystem::exists(PlayerSocketPath(SocketFolder, PlayerWire::PlayerWindowClass)));
}

TEST_F(OvplayerOrganizerTest, AnotherOrganizerConnectedWhenTheFirstGoesTakesThePlayerOver) {
    auto first = std::make_unique<OrganizerProcess>(true, Song);
    ASSERT_TRUE(first->HasThePlayer());
    OrganizerProcess second(false, Song);
    ASSERT_TRUE(second.HasThePlayer());
    ASSERT_GT(PlayerThatRuns(), 0);

    first->Kill();
    std::this_thread::sleep_for(BeyondTheGrace);
    EXPECT_FALSE(ProcessHasEnded(PlayerPid));
    // The organizer that took it over is watched in its turn.
    second.Kill();
    EXPECT_TRUE(PlayerEnds());
}

TEST_F(OvplayerOrganizerTest, AnOrganizerThatConnectsRightAfterTheFirstWentTakesThePlayerOver) {
    auto first = std::make_unique<OrganizerProcess>(true, Song);
    ASSERT_TRUE(first->HasThePlayer());
    ASSERT_GT(PlayerThatRuns(), 0);

    first->Kill();
    OrganizerProcess next(false, Song);
    ASSERT_TRUE(next.HasThePlayer());
    std::this_thread::sleep_for(BeyondTheGrace);
    EXPECT_FALSE(ProcessHasEnded(PlayerPid));
    next.Kill();
    EXPECT_TRUE(PlayerEnds());
}

}  // namespace
