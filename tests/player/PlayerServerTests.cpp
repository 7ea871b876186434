// The stand-in player's socket under clients that misbehave: stalled and trickling
// requests, garbage, truncated frames, more clients than it may open files, many at once.
// Through all of it, a well-formed client must be answered before the organizer would give
// up on the player. Each test runs a real player of its own on a private runtime folder and
// talks to it over its real socket.

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "platform/LocalSocket.h"
#include "support/PlayerProcess.h"
#include "support/TempFolder.h"
#include "wire/PlayerMessages.h"
#include "wire/PlayerSocketPath.h"
#include "wire/PlayerWire.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The organizer takes a player that has not answered a request within five seconds for gone.
// A player held up by a client answers later than that, or never; a busy machine alone does
// not hold up a free player that long.
constexpr auto AnswerLimit = 5s;
// The player drops a request that is not whole within two seconds of its first byte.
constexpr auto StalledClientLimit = 2s;
// With every place taken, a client idle this long may lose its place to a newcomer.
constexpr auto IdleBeforeGivingWay = 2s;

std::string VersionRequest() {
    PlayerRequest request;
    request.Message = PlayerWire::UserMessage;
    request.LParam = PlayerWire::PlayerRequestVersion;
    return EncodePlayerRequest(request);
}

// One request on a connection and its answer, each before `deadline`.
bool Exchange(LocalSocket& connection, const std::string& request, std::int32_t& answer, Clock::time_point deadline) {
    char bytes[PlayerAnswerBytes];
    if (!connection.SendAll(request, deadline) || !connection.ReceiveExactly(bytes, sizeof bytes, deadline))
        return false;
    answer = DecodePlayerAnswer(bytes);
    return true;
}

// True when the peer closed the connection before `deadline`.
bool PeerClosesBefore(LocalSocket& connection, Clock::time_point deadline) {
    char byte = 0;
    while (Clock::now() < deadline)
        if (!connection.ReceiveExactly(&byte, 1, deadline)) return Clock::now() < deadline;
    return false;
}

class RunningPlayer {
public:
    explicit RunningPlayer(rlim_t fileLimit = 0) {
        SocketFolder = UsePrivatePlayerRuntimeFolder(Runtime.Path());
        SocketPath = PlayerSocketPath(SocketFolder, PlayerWire::PlayerWindowClass);
        Player = std::make_unique<ChildProcess>(std::vector<std::string>{OVPLAYER_PROGRAM}, fileLimit);
        const auto giveUp = Clock::now() + 20s;
        while (PlayerProcessIdIn(SocketFolder) != Player->Pid && Clock::now() < giveUp)
            std::this_thread::sleep_for(10ms);
    }

    LocalSocket Connect(Clock::duration limit = AnswerLimit) const {
        return LocalSocket::ConnectBefore(SocketPath, Clock::now() + limit);
    }

    // A new client connects and asks the version, answered correctly within AnswerLimit.
    ::testing::AssertionResult AnswersANewClientInTime() const {
        const auto start = Clock::now();
        LocalSocket client = Connect();
        std::int32_t answer = 0;
        if (!client.IsOpen()) return ::testing::AssertionFailure() << "no connection in time";
        if (!Exchange(client, VersionRequest(), answer, start + AnswerLimit))
            return ::testing::AssertionFailure() << "no answer in time";
        if (answer != 0x1010) return ::testing::AssertionFailure() << "answer " << answer;
        return ::testing::AssertionSuccess();
    }

    // Asks with a new client every 100 ms for `duration`, each answered in time.
    void ExpectNewClientsAnsweredFor(Clock::duration duration) const {
        const auto end = Clock::now() + duration;
        while (Clock::now() < end) {
            ASSERT_TRUE(AnswersANewClientInTime());
            std::this_thread::sleep_for(100ms);
        }
    }

    bool IsRunning() const { return Player->WaitForExit(0) == -1; }
    int Pid() const { return Player->Pid; }

private:
    TempFolder Runtime;
    std::string SocketFolder;
    std::string SocketPath;
    std::unique_ptr<ChildProcess> Player;
};

// Runs `step` on a thread of its own over and over until the object goes.
class Repeating {
public:
    explicit Repeating(std::function<void(const std::atomic<bool>&)> step)
        : Worker([this, step = std::move(step)] {
              while (!Stop) step(Stop);
          }) {}
    ~Repeating() {
        Stop = true;
        Worker.join();
    }

private:
    std::atomic<bool> Stop{false};
    std::thread Worker;
};

// Each misbehaving client may hold a player that waits on it for up to StalledClientLimit
// before it is dropped. Several of them at once would hold such a player, one after the
// other, for longer than AnswerLimit, so a new client answered in time shows that none of
// them holds it up, however slow the machine.
constexpr int Misbehaving = 4;
static_assert(Misbehaving * StalledClientLimit > AnswerLimit + 1s);

TEST(PlayerServerTest, ClientsStalledInsideARequestHoldUpNobodyAndAreDropped) {
    RunningPlayer player;
    std::vector<LocalSocket> stalled;
    for (int k = 0; k < Misbehaving; ++k) {
        stalled.push_back(player.Connect());
        ASSERT_TRUE(stalled.back().SendAll(VersionRequest().substr(0, 7), Clock::now() + AnswerLimit));
    }
    const auto started = Clock::now();

    player.ExpectNewClientsAnsweredFor(StalledClientLimit + 500ms);
    for (LocalSocket& client : stalled) EXPECT_TRUE(PeerClosesBefore(client, started + StalledClientLimit + 5s));
}

TEST(PlayerServerTest, ClientsSendingOneByteEveryOneAndAHalfSecondsHoldUpNobody) {
    RunningPlayer player;
    const std::string request = VersionRequest();
    std::atomic<bool> dropped{false};
    std::vector<LocalSocket> trickling;
    for (int k = 0; k < Misbehaving; ++k) {
        trickling.push_back(player.Connect());
        ASSERT_TRUE(trickling.back().IsOpen());
    }
    std::thread trickle([&] {
        for (const char byte : request) {
            for (LocalSocket& client : trickling) client.SendAll(std::string_view(&byte, 1), Clock::now() + 1s);
            for (int k = 0; k < 15 && !dropped; ++k) std::this_thread::sleep_for(100ms);
            if (dropped) break;
        }
    });

    player.ExpectNewClientsAnsweredFor(4s);
    // Their requests were not whole in time: the player has hung up on them.
    for (LocalSocket& client : trickling) EXPECT_TRUE(PeerClosesBefore(client, Clock::now() + 5s));
    dropped = true;
    trickle.join();
}

TEST(PlayerServerTest, AtTheOpenFileLimitThePlayerRestsAndServesAgainOnceClientsLeave) {
    RunningPlayer player(16);
    ASSERT_TRUE(player.AnswersANewClientInTime());
    LocalSocket first = player.Connect();
    ASSERT_TRUE(first.IsOpen());
    std::vector<LocalSocket> crowd;
    for (int k = 0; k < 40; ++k) {
        LocalSocket client = player.Connect(20ms);
        if (client.IsOpen()) crowd.push_back(std::move(client));
    }
    ASSERT_GE(crowd.size(), 16U);  // more than it can take, some still waiting to be accepted
    std::this_thread::sleep_for(200ms);

    // A player that keeps trying to accept burns the processor the whole time.
    const double before = ProcessCpuSeconds(player.Pid());
    std::this_thread::sleep_for(1500ms);
    EXPECT_LT(ProcessCpuSeconds(player.Pid()) - before, 0.3);

    // Those it holds are served meanwhile, and once the crowd leaves, newcomers are too.
    std::int32_t answer = 0;
    EXPECT_TRUE(Exchange(first, VersionRequest(), answer, Clock::now() + AnswerLimit));
    crowd.clear();
    EXPECT_TRUE(player.AnswersANewClientInTime());
}

// Clients that connect, ask once and then stay silent must not lock the organizer out: with
// every place taken, a newcomer is served in the place of the one idle longest, and the
// others keep theirs. A client only between two requests keeps its place: the newcomer
// waits until the one idle longest has been idle a while (a lower bound, which no machine's
// speed can break). The waits are only there so that a fault fails instead of hanging.
TEST(PlayerServerTest, WithEveryPlaceTakenANewClientTakesThePlaceOfTheOneIdleLongest) {
    RunningPlayer player;
    constexpr auto Patience = 10s;
    std::vector<LocalSocket> idle;
    std::int32_t answer = 0;
    const Clock::time_point firstAsked = Clock::now();
    for (std::size_t k = 0; k < 64; ++k) {  // as many as the player serves at once
        idle.push_back(player.Connect(Patience));
        ASSERT_TRUE(Exchange(idle.back(), VersionRequest(), answer, Clock::now() + Patience)) << k;
    }

    LocalSocket newcomer = player.Connect(Patience);
    ASSERT_TRUE(newcomer.IsOpen());
    EXPECT_TRUE(Exchange(newcomer, VersionRequest(), answer, Clock::now() + Patience));
    EXPECT_GE(Clock::now() - firstAsked, IdleBeforeGivingWay);
    EXPECT_EQ(answer, 0x1010);
    EXPECT_TRUE(PeerClosesBefore(idle.front(), Clock::now() + Patience));
    for (std::size_t k = 1; k < idle.size(); ++k)
        EXPECT_TRUE(Exchange(idle[k], VersionRequest(), answer, Clock::now() + Patience)) << k;
}

TEST(PlayerServerTest, SoakGarbageTruncatedFramesAStalledClientAndFiftyAtOnce) {
    RunningPlayer player;
    const std::string version = VersionRequest();

    LocalSocket stalled = player.Connect();
    ASSERT_TRUE(stalled.SendAll(version.substr(0, 12), Clock::now() + 1s));

    std::mt19937 random(13);
    Repeating garbage([&](const std::atomic<bool>&) {
        std::string bytes(1 + random() % 300, '\0');
        for (char& byte : bytes) byte = static_cast<char>(random());
        LocalSocket client = player.Connect();
        client.SendAll(bytes, Clock::now() + 1s);
        std::this_thread::sleep_for(5ms);
    });

    Repeating truncated([&](const std::atomic<bool>&) {
        PlayerRequest add;
        add.Message = PlayerWire::CopyDataMessage;
        add.DataKind = PlayerWire::PlayerCopyDataAddFile;
        add.Data = std::string(200, 'x');
        const std::string whole = EncodePlayerRequest(add);
        for (const std::size_t cut : {3UL, 19UL, 20UL, 120UL, whole.size() - 1}) {
            LocalSocket client = player.Connect();
            client.SendAll(whole.substr(0, cut), Clock::now() + 1s);
        }
        std::this_thread::sleep_for(5ms);
    });

    constexpr int Crowd = 50;
    std::atomic<int> failures{0};
    std::atomic<int> answered[Crowd] = {};
    std::vector<std::unique_ptr<Repeating>> crowd;
    for (int k = 0; k < Crowd; ++k)
        crowd.push_back(std::make_unique<Repeating>([&, k](const std::atomic<bool>& stop) {
            LocalSocket client = player.Connect();
            std::int32_t answer = 0;
            while (!stop && client.IsOpen()) {
                if (!Exchange(client, version, answer, Clock::now() + AnswerLimit) || answer != 0x1010) {
                    ++failures;
                    return;
                }
                ++answered[k];
            }
        }));

    player.ExpectNewClientsAnsweredFor(3s);
    // Every one of the crowd is served, each time in time, however many rounds the machine
    // has room for.
    for (int k = 0; k < Crowd; ++k) {
        const auto giveUp = Clock::now() + 20s;
        while (answered[k] == 0 && failures == 0 && Clock::now() < giveUp) std::this_thread::sleep_for(10ms);
        EXPECT_GT(answered[k], 0) << "client " << k;
    }
    crowd.clear();
    EXPECT_EQ(failures, 0);
    EXPECT_TRUE(player.IsRunning());
    EXPECT_TRUE(player.AnswersANewClientInTime());
}

}  // namespace
