// ovplayer: a small player that plays MP3 files and is driven over its socket by the
// organizer. It keeps a playlist and a current track, plays through the sound device, and
// keeps time on a silent clock where no device opens. Only one runs per user: a second
// start leaves at once.

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include "OrganizerWatch.h"
#include "PlayerEngine.h"
#include "PlayerServer.h"
#include "wire/PlayerMessages.h"
#include "wire/PlayerSocketPath.h"

namespace {

constexpr const char* Usage =
    "Usage: ovplayer [--silent-clock]\n"
    "\n"
    "Plays MP3 files for the Ovrane organizer, which starts it and drives it over a socket\n"
    "in the user's runtime folder. It prints nothing and runs until the organizer closes it,\n"
    "or, started by the organizer, a few seconds after no organizer of the user is left.\n"
    "\n"
    "  --silent-clock  play on a silent clock instead of the sound device\n"
    "                  (also when OVPLAYER_SILENT_CLOCK is set to anything but 0)\n"
    "  --help          show this text\n";

// The process id of the organizer that started the player, 0 when none is named.
int OrganizerToWatch() {
    const char* value = std::getenv(PlayerWire::PlayerOrganizerVariable);
    if (value == nullptr || *value == '\0') return 0;
    char* end = nullptr;
    const long process = std::strtol(value, &end, 10);
    return *end == '\0' && process > 0 && process <= INT32_MAX ? static_cast<int>(process) : 0;
}

bool SilentClockWanted() {
    const char* value = std::getenv("OVPLAYER_SILENT_CLOCK");
    return value != nullptr && *value != '\0' && std::strcmp(value, "0") != 0;
}

// The lock is held as long as the player serves its socket; a second player cannot take
// it. The descriptor of the held lock, or -1 when another player holds it.
int TakeSingleInstanceLock(const std::string& folder) {
    const std::string path = PlayerSocketPath(folder, PlayerWire::PlayerWindowClass) + ".lock";
    const int lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock >= 0 && ::flock(lock, LOCK_EX | LOCK_NB) == 0) return lock;
    if (lock >= 0) ::close(lock);
    return -1;
}

int ListenOn(const std::string& path) {
    ::unlink(path.c_str());  // a socket left by a player that did not end cleanly
    const int listening = BindLocalSocket(path);
    if (listening < 0) return -1;
    if (::chmod(path.c_str(), 0600) != 0 || ::listen(listening, 8) != 0) {
        ::close(listening);
        return -1;
    }
    return listening;
}

void SilenceStandardStreams() {
    // Sound libraries may write warnings of their own; nothing of that should show.
    const int nothing = ::open("/dev/null", O_RDWR);
    if (nothing < 0) return;
    ::dup2(nothing, 0);
    ::dup2(nothing, 1);
    ::dup2(nothing, 2);
    if (nothing > 2) ::close(nothing);
}

}  // namespace

int main(int argc, char** argv) {
    bool silentClock = SilentClockWanted();
    for (int k = 1; k < argc; ++k) {
        const std::string option = argv[k];
        if (option == "--help" || option == "-h") {
            std::fputs(Usage, stdout);
            return 0;
        }
        if (option == "--silent-clock") {
            silentClock = true;
            continue;
        }
        std::fprintf(stderr, "ovplayer: unknown option %s\n\n%s", option.c_str(), Usage);
        return 2;
    }

    std::signal(SIGPIPE, SIG_IGN);
    const std::string folder = PlayerSocketFolder();
    if (!MakePrivateSocketFolder(folder)) return 1;
    const int instanceLock = TakeSingleInstanceLock(folder);
    if (instanceLock < 0) return 0;  // a player runs already: leave it alone
    const std::string socketPath = PlayerSocketPath(folder, PlayerWire::PlayerWindowClass);
    const int listening = ListenOn(socketPath);
    if (listening < 0) return 1;
    SilenceStandardStreams();

    PlayerEngine engine(silentClock);
    OrganizerWatch organizer(OrganizerToWatch(), std::chrono::steady_clock::now());
    // The socket and the lock go before the close is answered and the sound winds down, so
    // that a play request right after the close starts a new player rather than reaching
    // this one on its way out.
    PlayerServer(listening, engine, organizer).Run([&] {
        ::unlink(socketPath.c_str());
        ::close(listening);
        ::close(instanceLock);
    });
    return 0;
}
