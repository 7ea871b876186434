#pragma once

#include <chrono>
#include <optional>
#include <vector>

// The organizer that started the player, watched so that the player does not play on for
// good once the organizer is gone (killed, crashed, its display lost) with no window left
// to stop it. An organizer of the same user that is connected when the watched one goes, or
// that connects within a grace after, takes the player over and is watched from then on, as
// a new start of the organizer takes over a running player. A player started without an
// organizer to watch runs until it is closed.
class OrganizerWatch {
public:
    using Clock = std::chrono::steady_clock;

    // How long a player without an organizer waits for one to connect before it ends.
    static constexpr int GraceMilliseconds = 5000;
    // How often an organizer is looked at where the system gives no descriptor to wait on.
    static constexpr int LookMilliseconds = 500;

    // `organizer` is a process id; 0 or less watches nothing.
    OrganizerWatch(int organizer, Clock::time_point now);
    ~OrganizerWatch();
    OrganizerWatch(const OrganizerWatch&) = delete;
    OrganizerWatch& operator=(const OrganizerWatch&) = delete;

    // Becomes readable when the watched organizer ends; -1 when there is none to wait on.
    int Descriptor() const { return Handle; }
    // When Look must run next at the latest; nothing when only the descriptor can tell.
    std::optional<Clock::time_point> WakeUp(Clock::time_point now) const;

    // Whether the watched organizer still runs; when it has gone, one of `connectedPeers`
    // (the process ids of the clients connected now) that runs is watched in its place.
    void Look(Clock::time_point now, const std::vector<int>& connectedPeers);
    // A client of the process `peer` has connected.
    void Connected(int peer, Clock::time_point now);

    // The organizer is gone and none has taken its place within the grace.
    bool PlayerShouldEnd(Clock::time_point now) const;

private:
    // Watches `process`; false when it does not run (any more).
    bool Watch(int process);
    void StopWatching();
    bool WatchedRuns() const;

    int Organizer = 0;
    int Handle = -1;
    Clock::time_point LastLook{};
    std::optional<Clock::time_point> GoneSince;
};
