#include "platform/FolderWatch.h"

#include <cerrno>
#include <cstring>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// A file is taken when its writer closes it, never while it is still being written; renames
// come as their two halves; a folder's own end comes as IN_IGNORED, always reported.
constexpr std::uint32_t WatchedEvents =
    IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE | IN_CREATE | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

bool EventOf(const inotify_event& raw, FolderWatchEvent& event) {
    event.Watch = raw.wd;
    event.Cookie = raw.cookie;
    event.IsFolder = (raw.mask & IN_ISDIR) != 0;
    event.Name = raw.len > 0 ? std::string(raw.name, ::strnlen(raw.name, raw.len)) : std::string();
    using Kind = FolderWatchEvent::Kind;
    if ((raw.mask & IN_Q_OVERFLOW) != 0)
        event.What = Kind::EventsLost;
    else if ((raw.mask & IN_UNMOUNT) != 0)
        event.What = Kind::DiskTakenAway;
    else if ((raw.mask & IN_IGNORED) != 0)
        event.What = Kind::WatchGone;
    else if ((raw.mask & IN_CLOSE_WRITE) != 0)
        event.What = Kind::FileWritten;
    else if ((raw.mask & IN_MOVED_TO) != 0)
        event.What = Kind::MovedIn;
    else if ((raw.mask & IN_MOVED_FROM) != 0)
        event.What = Kind::MovedOut;
    else if ((raw.mask & IN_DELETE) != 0)
        event.What = Kind::Deleted;
    else if ((raw.mask & IN_CREATE) != 0 && event.IsFolder)
        event.What = Kind::FolderCreated;
    else
        return false;  // a plain file made: it is taken when it is closed
    return true;
}

}  // namespace

FolderWatch::FolderWatch(AddWatchCall addWatch)
    : Descriptor(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)), AddWatch(std::move(addWatch)) {
    if (!AddWatch)
        AddWatch = [](int descriptor, const char* path, std::uint32_t mask) {
            return ::inotify_add_watch(descriptor, path, mask);
        };
}

FolderWatch::~FolderWatch() {
    if (Descriptor >= 0) ::close(Descriptor);
}

FolderWatch::Outcome FolderWatch::Watch(const std::string& folder, int& watch) {
    if (Descriptor < 0 || folder.find('\0') != std::string::npos) return Outcome::NotWatched;
    watch = AddWatch(Descriptor, folder.c_str(), WatchedEvents);
    if (watch >= 0) return Outcome::Watched;
    return errno == ENOSPC || errno == ENOMEM ? Outcome::LimitReached : Outcome::NotWatched;
}

void FolderWatch::Unwatch(int watch) {
    if (Descriptor >= 0) ::inotify_rm_watch(Descriptor, watch);
}

std::vector<FolderWatchEvent> FolderWatch::ReadEvents() {
    std::vector<FolderWatchEvent> events;
    if (Descriptor < 0) return events;
    alignas(inotify_event) char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(Descriptor, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        for (ssize_t at = 0; at + static_cast<ssize_t>(sizeof(inotify_event)) <= got;) {
            inotify_event raw;
            std::memcpy(&raw, buffer + at, sizeof raw);
            const ssize_t size = static_cast<ssize_t>(sizeof(inotify_event) + raw.len);
            if (at + size > got) break;
            FolderWatchEvent event;
            if (EventOf(*reinterpret_cast<const inotify_event*>(buffer + at), event))
                events.push_back(std::move(event));
            at += size;
        }
    }
    return events;
}
