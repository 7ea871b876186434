// When the desktop session has a bus to offer the player on, over real files in a runtime
// folder of the test's own.

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include "desktop/SessionBus.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

// A socket file bound at `path`; it stays after the socket is closed, as a bus's does.
bool MakeSocketFile(const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return false;
    path.copy(address.sun_path, path.size());
    const int socket = ::socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(socket);
    return bound;
}

TEST(SessionBus, AGivenAddressOrTheUsersBusSocketIsABusAndNothingElseIs) {
    const TempFolder root;
    const std::string runtime = root.Make("with-bus");
    const std::string fileRuntime = root.Make("with-file");
    const std::string emptyRuntime = root.Make("empty");
    ASSERT_TRUE(MakeSocketFile(runtime + "bus"));
    WriteBytes(fileRuntime + "bus", "not a socket");

    const struct {
        std::string Address;
        std::string Runtime;
        bool IsThere;
    } cases[] = {
        {"unix:path=/run/user/1000/bus", "", true},
        {"unix:path=/run/user/1000/bus", emptyRuntime, true},
        {"", runtime, true},
        {"", emptyRuntime, false},
        {"", fileRuntime, false},
        {"", "", false},
        // What the program sets for itself where it found none stays none.
        {NoSessionBusAddress, runtime, false},
    };
    for (const auto& given : cases)
        EXPECT_EQ(SessionBusIsThere(given.Address, given.Runtime), given.IsThere)
            << "'" << given.Address << "' '" << given.Runtime << "'";
    // A relative runtime folder names no folder of the user's.
    const std::string here = std::filesystem::current_path();
    std::filesystem::current_path(runtime);
    EXPECT_FALSE(SessionBusIsThere("", "."));
    std::filesystem::current_path(here);
}

}  // namespace
