// One program per user over real files and sockets: the lock tells whether a program runs,
// its socket carries a later start's message, and what a gone program left behind stops
// no one.

#include <chrono>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

#include "platform/ProgramInstanceSocket.h"
#include "support/TempFolder.h"

namespace {

using Claim = ProgramInstanceSocket::Claim;
using namespace std::chrono_literals;

LocalSocket::Deadline In(std::chrono::milliseconds wait) { return std::chrono::steady_clock::now() + wait; }

// A message is taken once its start is on its way: poll for it as the event loop would.
std::optional<std::string> MessageWithin(const ProgramInstanceSocket& running, std::chrono::milliseconds wait) {
    const auto giveUp = In(wait);
    while (std::chrono::steady_clock::now() < giveUp) {
        if (auto message = running.TakeMessage(In(1s))) return message;
        std::this_thread::sleep_for(10ms);
    }
    return std::nullopt;
}

struct ProgramInstanceSocketTest : testing::Test {
    TempFolder Runtime;
    std::string Folder = Runtime.Path() + "ovrane";
};

TEST_F(ProgramInstanceSocketTest, TheFirstHoldsTheLockAndALaterStartHandsItsMessagesOver) {
    ProgramInstanceSocket running(Folder);
    ASSERT_EQ(running.ClaimOrFind(), Claim::First);
    struct stat folder {};
    ASSERT_EQ(::stat(Folder.c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    EXPECT_EQ(running.TakeMessage(In(100ms)), std::nullopt);

    ProgramInstanceSocket later(Folder);
    ASSERT_EQ(later.ClaimOrFind(), Claim::AnotherRuns);
    EXPECT_EQ(later.ListeningDescriptor(), -1);
    // A path with every kind of byte, and no file at all.
    const std::string path = "/music/caf\xc3\xa9 \n\"mix\".juk";
    for (const std::string& message : {path, std::string()}) {
        ASSERT_TRUE(later.HandOver(message, In(5s)));
        EXPECT_EQ(MessageWithin(running, 5s), message);
    }
    EXPECT_FALSE(later.HandOver(std::string(ProgramInstanceSocket::MessageLimit + 1, 'x'), In(5s)));
}

TEST_F(ProgramInstanceSocketTest, AGoneHolderLeavesNoLockAndItsSocketFileIsReplaced) {
    {
        ProgramInstanceSocket gone(Folder);
        ASSERT_EQ(gone.ClaimOrFind(), Claim::First);
    }
    // A program that crashed leaves its socket file: nothing listens on it any more.
    const std::string socketPath = Folder + "/socket";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    socketPath.copy(address.sun_path, sizeof address.sun_path - 1);
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_EQ(::bind(stale, reinterpret_cast<const sockaddr*>(&address), sizeof address), 0);
    ::close(stale);

    ProgramInstanceSocket next(Folder);
    ASSERT_EQ(next.ClaimOrFind(), Claim::First);
    ProgramInstanceSocket later(Folder);
    ASSERT_EQ(later.ClaimOrFind(), Claim::AnotherRuns);
    ASSERT_TRUE(later.HandOver("/a.juk", In(5s)));
    EXPECT_EQ(MessageWithin(next, 5s), "/a.juk");
}

TEST_F(ProgramInstanceSocketTest, AHolderThatDoesNotListenTakesNoMessage) {
    ProgramInstanceSocket running(Folder);
    ASSERT_EQ(running.ClaimOrFind(), Claim::First);
    ::unlink((Folder + "/socket").c_str());
    ProgramInstanceSocket later(Folder);
    ASSERT_EQ(later.ClaimOrFind(), Claim::AnotherRuns);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(later.HandOver("/a.juk", In(300ms)));
    EXPECT_GE(std::chrono::steady_clock::now() - started, 300ms);
}

TEST_F(ProgramInstanceSocketTest, AFolderOthersCanEnterOrThatIsNoFolderIsRefused) {
    ASSERT_EQ(::mkdir(Folder.c_str(), 0755), 0);
    EXPECT_EQ(ProgramInstanceSocket(Folder).ClaimOrFind(), Claim::Failed);
    const std::string link = Runtime.Path() + "link";
    ASSERT_EQ(::chmod(Folder.c_str(), 0700), 0);
    ASSERT_EQ(::symlink(Folder.c_str(), link.c_str()), 0);
    EXPECT_EQ(ProgramInstanceSocket(link).ClaimOrFind(), Claim::Failed);
    EXPECT_EQ(ProgramInstanceSocket(Folder).ClaimOrFind(), Claim::First);
}

TEST_F(ProgramInstanceSocketTest, WithTheLockInTheDataFolderABadRuntimeFolderStopsNoOneFromHoldingIt) {
    const std::string data = Runtime.Make("data");
    const std::string good = Runtime.Path() + "good";
    const std::string open = Runtime.Path() + "open";
    ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    // The runtime folder others may write in, and a later start whose runtime folder is another
    // (a login with one, a shell without): the lock of the data folder is the one that counts.
    for (const auto& [first, second] : {std::pair{open, open}, std::pair{good, open}, std::pair{open, good}}) {
        ProgramInstanceSocket running(first, data);
        ASSERT_EQ(running.ClaimOrFind(), Claim::First) << first;
        ProgramInstanceSocket later(second, data);
        ASSERT_EQ(later.ClaimOrFind(), Claim::AnotherRuns) << second;
        ASSERT_TRUE(later.HandOver("/a.juk", In(5s))) << first << " " << second;
        EXPECT_EQ(MessageWithin(running, 5s), "/a.juk");
    }
    struct stat socket {};
    // Without a folder of the user's alone, the socket is the user's alone.
    ProgramInstanceSocket running(open, data);
    ASSERT_EQ(running.ClaimOrFind(), Claim::First);
    ASSERT_EQ(::stat(running.DataSocketPath().c_str(), &socket), 0);
    EXPECT_EQ(socket.st_mode & 0777, 0600u);
}

TEST_F(ProgramInstanceSocketTest, AHolderThatListensNowhereIsToldOfAtOnce) {
    // A data folder whose path is too long for a socket, and no runtime folder of the user's.
    const std::string data = Runtime.Make(std::string(120, 'd'));
    const std::string open = Runtime.Path() + "open";
    ASSERT_EQ(::mkdir(open.c_str(), 0777), 0);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    ProgramInstanceSocket running(open, data);
    ASSERT_EQ(running.ClaimOrFind(), Claim::First);
    EXPECT_EQ(running.ListeningDescriptor(), -1);
    ProgramInstanceSocket later(open, data);
    ASSERT_EQ(later.ClaimOrFind(), Claim::AnotherRuns);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_FALSE(later.HandOver("/a.juk", In(10s)));
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

TEST(ProgramInstanceFolder, TheRuntimeFolderOrAFolderOfTheUserUnderTheTemporaryFolder) {
    const auto restore = [](const char* name, const char* value) {
        if (value == nullptr)
            ::unsetenv(name);
        else
            ::setenv(name, value, 1);
    };
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* temporary = std::getenv("TMPDIR");
    const std::string savedRuntime = runtime == nullptr ? "" : runtime;
    const std::string savedTemporary = temporary == nullptr ? "" : temporary;
    ::setenv("XDG_RUNTIME_DIR", "/run/user/1234", 1);
    EXPECT_EQ(ProgramInstanceSocket::FolderForThisUser(), "/run/user/1234/ovrane");
    ::setenv("XDG_RUNTIME_DIR", "relative", 1);
    ::setenv("TMPDIR", "/var/tmp", 1);
    EXPECT_EQ(ProgramInstanceSocket::FolderForThisUser(), "/var/tmp/ovrane-" + std::to_string(::geteuid()));
    restore("XDG_RUNTIME_DIR", runtime == nullptr ? nullptr : savedRuntime.c_str());
    restore("TMPDIR", temporary == nullptr ? nullptr : savedTemporary.c_str());
}

}  // namespace
