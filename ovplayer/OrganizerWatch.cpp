#include "OrganizerWatch.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <string>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A process that has ended but was not reaped yet (a zombie) has ended all the same.
bool ProcessRuns(int process) {
    if (process <= 0 || (::kill(process, 0) != 0 && errno != EPERM)) return false;
    std::ifstream status("/proc/" + std::to_string(process) + "/stat");
    std::string text;
    std::getline(status, text);
    const std::size_t afterName = text.rfind(')');
    if (afterName == std::string::npos || afterName + 2 >= text.size()) return true;
    const char state = text[afterName + 2];
    return state != 'Z' && state != 'X';
}

// A descriptor that becomes readable when the process ends, so the player need not look
// again and again; -1 where the system has none, or the process does not run.
int ProcessDescriptor(int process) {
#ifdef SYS_pidfd_open
    const long handle = ::syscall(SYS_pidfd_open, process, 0);
    if (handle >= 0) {
        ::fcntl(static_cast<int>(handle), F_SETFD, FD_CLOEXEC);
        return static_cast<int>(handle);
    }
#endif
    return -1;
}

}  // namespace

OrganizerWatch::OrganizerWatch(int organizer, Clock::time_point now) : LastLook(now) {
    // An organizer that went before the player came up leaves it its grace all the same.
    if (organizer > 0 && !Watch(organizer)) GoneSince = now;
}

OrganizerWatch::~OrganizerWatch() { StopWatching(); }

void OrganizerWatch::StopWatching() {
    if (Handle >= 0) ::close(Handle);
    Handle = -1;
    Organizer = 0;
}

bool OrganizerWatch::Watch(int process) {
    StopWatching();
    Handle = ProcessDescriptor(process);
    // Asked after the descriptor is made, so an organizer that ends in between is seen.
    if (!ProcessRuns(process)) {
        StopWatching();
        return false;
    }
    Organizer = process;
    return true;
}

bool OrganizerWatch::WatchedRuns() const {
    if (Organizer <= 0) return false;
    if (Handle >= 0) {
        pollfd watch{Handle, POLLIN, 0};
        return ::poll(&watch, 1, 0) == 0;
    }
    return ProcessRuns(Organizer);
}

std::optional<OrganizerWatch::Clock::time_point> OrganizerWatch::WakeUp(Clock::time_point now) const {
    if (GoneSince) return *GoneSince + std::chrono::milliseconds(GraceMilliseconds);
    if (Organizer > 0 && Handle < 0) return std::max(now, LastLook + std::chrono::milliseconds(LookMilliseconds));
    return std::nullopt;
}

void OrganizerWatch::Look(Clock::time_point now, const std::vector<int>& connectedPeers) {
    LastLook = now;
    if (Organizer <= 0 || WatchedRuns()) return;
    const int gone = Organizer;
    StopWatching();
    for (const int peer : connectedPeers)
        if (peer != gone && Watch(peer)) return;
    GoneSince = now;
}

void OrganizerWatch::Connected(int peer, Clock::time_point now) {
    if (!GoneSince || !Watch(peer)) return;
    GoneSince.reset();
    LastLook = now;
}

bool OrganizerWatch::PlayerShouldEnd(Clock::time_point now) const {
    return GoneSince && now >= *GoneSince + std::chrono::milliseconds(GraceMilliseconds);
}
