// The organizer's side of the player socket against a player that has hung: one that has
// stopped accepting (its queue of pending connections full) and stopped answering. Each
// step must give up at its deadline and report the player as not answering, so the
// interface thread is never held longer than that.

#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/LocalSocket.h"
#include "player/UnixSocketPlayerTransport.h"
#include "support/TempFolder.h"
#include "wire/PlayerMessages.h"
#include "wire/PlayerSocketPath.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int ConnectWait = 300;
constexpr int RequestWait = 500;
// What a step may take beyond its deadline on a busy machine, whose threads can be held up
// for a while: long enough for that, short of the "for ever" the test is about.
constexpr auto Slack = 5s;

// A player socket whose owner never accepts and never reads.
class HungPlayer {
public:
    HungPlayer() {
        ::chmod(Runtime.Path().c_str(), 0700);
        Folder = Runtime.Path() + "player";
        MakePrivateSocketFolder(Folder);
        Path = PlayerSocketPath(Folder, PlayerWire::PlayerWindowClass);
        Listening = BindLocalSocket(Path);
        if (Listening >= 0) ::listen(Listening, 1);
    }
    ~HungPlayer() { Unblock(); }

    // Connects until the queue of pending connections takes no more.
    void FillQueue() {
        for (int k = 0; k < 100; ++k) {
            LocalSocket waiting = LocalSocket::ConnectBefore(Path, Clock::now());
            if (!waiting.IsOpen()) return;
            Queued.push_back(std::move(waiting));
        }
    }

    // Accepts and closes the connections waiting in the queue; how many there were.
    int TakeWaitingConnections() const {
        int taken = 0;
        for (pollfd waiting{Listening, POLLIN, 0}; ::poll(&waiting, 1, 0) == 1; ++taken)
            ::close(::accept(Listening, nullptr, nullptr));
        return taken;
    }

    // Closing the listener wakes whoever still waits on it.
    void Unblock() {
        if (Listening >= 0) ::close(Listening);
        Listening = -1;
    }

    TempFolder Runtime;
    std::string Folder;
    std::string Path;
    int Listening = -1;
    std::vector<LocalSocket> Queued;
};

// Runs `step` and checks that it returns within `limit`; a step still waiting by then is
// woken by closing the hung player's socket, and the test fails.
template <typename Step>
auto ReturnsWithin(HungPlayer& player, Clock::duration limit, Step step) {
    auto running = std::async(std::launch::async, step);
    if (running.wait_for(limit) == std::future_status::timeout) {
        ADD_FAILURE() << "still waiting on the hung player after " << std::chrono::duration<double>(limit).count()
                      << " s";
        player.Unblock();
    }
    return running.get();
}

TEST(UnixSocketPlayerTransportTest, AHungPlayerHoldsEveryStepNoLongerThanItsDeadline) {
    HungPlayer player;
    ASSERT_GE(player.Listening, 0);
    UnixSocketPlayerTransport transport(player.Folder);
    transport.SetWaits(ConnectWait, RequestWait);

    // Taken into its queue, though it never accepts: the player is found.
    const PlayerWindowHandle window = ReturnsWithin(
        player, 1ms * ConnectWait + Slack, [&] { return transport.FindWindowOfClass(PlayerWire::PlayerWindowClass); });
    ASSERT_NE(window, 0);

    // It never answers: the request gives up and the handle is stale from then on.
    const auto asked = Clock::now();
    EXPECT_EQ(ReturnsWithin(player, 1ms * RequestWait + Slack,
                            [&] {
                                return transport.SendPlayerMessage(window, PlayerWire::UserMessage, 0,
                                                                   PlayerWire::PlayerRequestStatus);
                            }),
              0);
    EXPECT_GE(Clock::now() - asked, 1ms * RequestWait);
    // A stale handle is not tried again: the player hears nothing more of it.
    EXPECT_EQ(player.TakeWaitingConnections(), 1);
    EXPECT_EQ(transport.SendPlayerMessage(window, PlayerWire::UserMessage, 0, PlayerWire::PlayerRequestVersion), 0);
    EXPECT_EQ(player.TakeWaitingConnections(), 0);

    // Its queue full, the next find does not wait for a place in it beyond its deadline.
    player.FillQueue();
    EXPECT_EQ(ReturnsWithin(player, 1ms * ConnectWait + Slack,
                            [&] { return transport.FindWindowOfClass(PlayerWire::PlayerWindowClass); }),
              0);
}

}  // namespace
