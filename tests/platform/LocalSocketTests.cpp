// The platform's socket over real socket files: every wait ends at its deadline when the
// other side does nothing, and at once when the other side is gone.

#include <chrono>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/LocalSocket.h"
#include "support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr auto Wait = 200ms;
// What a wait may take beyond its deadline on a busy machine, whose threads can be held up
// for a while: long enough for that, short of the "for ever" the checks are about.
constexpr auto Slack = 5s;

// A listening socket file in a temporary folder; it accepts only when asked to.
class Listener {
public:
    Listener() : Path(Folder.Path() + "socket") {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        Path.copy(address.sun_path, sizeof address.sun_path - 1);
        Descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (::bind(Descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(Descriptor, 1) != 0) {
            ::close(Descriptor);
            Descriptor = -1;
        }
    }
    ~Listener() {
        if (Descriptor >= 0) ::close(Descriptor);
    }
    int Accept() const { return ::accept(Descriptor, nullptr, nullptr); }

    TempFolder Folder;
    std::string Path;
    int Descriptor = -1;
};

// How long `step` took, checked to be between the deadline and the deadline plus slack.
template <typename Step>
void ExpectGivesUpAtTheDeadline(const char* what, Step step) {
    const auto start = Clock::now();
    EXPECT_FALSE(step(start + Wait)) << what;
    const auto took = Clock::now() - start;
    EXPECT_GE(took, Wait) << what;
    EXPECT_LT(took, Wait + Slack) << what;
}

TEST(LocalSocketTest, EveryWaitOnAPeerThatDoesNothingEndsAtItsDeadline) {
    Listener listener;
    ASSERT_GE(listener.Descriptor, 0);
    LocalSocket client = LocalSocket::ConnectBefore(listener.Path, Clock::now() + Wait);
    ASSERT_TRUE(client.IsOpen());  // taken into the queue, though nobody accepts
    EXPECT_TRUE(client.PeerIsSameUser());
    EXPECT_EQ(client.PeerProcessId(), ::getpid());
    EXPECT_FALSE(client.HasInputOrHangUp());

    char answer[4];
    ExpectGivesUpAtTheDeadline(
        "receive", [&](Clock::time_point deadline) { return client.ReceiveExactly(answer, sizeof answer, deadline); });
    const std::string lots(8 * 1024 * 1024, 'x');
    ExpectGivesUpAtTheDeadline("send", [&](Clock::time_point deadline) { return client.SendAll(lots, deadline); });

    std::vector<LocalSocket> queued;
    for (LocalSocket more;
         (more = LocalSocket::ConnectBefore(listener.Path, Clock::now())).IsOpen() && queued.size() < 100;)
        queued.push_back(std::move(more));
    ExpectGivesUpAtTheDeadline("connect to a full queue", [&](Clock::time_point deadline) {
        return LocalSocket::ConnectBefore(listener.Path, deadline).IsOpen();
    });

    // A place that comes free before the deadline is taken.
    std::thread acceptsLater([&] {
        std::this_thread::sleep_for(Wait / 2);
        ::close(listener.Accept());
    });
    EXPECT_TRUE(LocalSocket::ConnectBefore(listener.Path, Clock::now() + Wait + Slack).IsOpen());
    acceptsLater.join();
}

TEST(LocalSocketTest, APeerThatIsGoneEndsEveryWaitAtOnce) {
    TempFolder nothing;
    const auto start = Clock::now();
    // Deadlines far beyond what "at once" takes even on a busy machine.
    const auto deadline = start + 60s;
    EXPECT_FALSE(LocalSocket::ConnectBefore(nothing.Path() + "socket", deadline).IsOpen());
    EXPECT_FALSE(LocalSocket::ConnectBefore(nothing.Path() + std::string(200, 'x'), deadline).IsOpen());

    Listener listener;
    LocalSocket client = LocalSocket::ConnectBefore(listener.Path, deadline);
    const int server = listener.Accept();
    ASSERT_GE(server, 0);
    ASSERT_EQ(::write(server, "ab", 2), 2);
    ::close(server);
    EXPECT_TRUE(client.HasInputOrHangUp());
    char bytes[4];
    EXPECT_FALSE(client.ReceiveExactly(bytes, sizeof bytes, deadline));  // two bytes, then the end
    EXPECT_FALSE(client.SendAll("request", deadline));
    EXPECT_LT(Clock::now() - start, 20s);
}

}  // namespace
