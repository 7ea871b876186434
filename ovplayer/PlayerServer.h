#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class PlayerConnection;
class OrganizerWatch;
class PlayerEngine;
struct PlayerRequest;

// Serves the player's socket: accepts the organizer (only a process of this same user),
// reads each request, hands it to the engine and sends the answer back. Every client is
// served on its own, from one thread that never waits for any of them, so a slow or broken
// client delays nobody else; the engine is only ever called from this thread. It also ends
// when the organizer it serves is gone and none has taken its place (see OrganizerWatch).
class PlayerServer {
public:
    PlayerServer(int listeningSocket, PlayerEngine& engine, OrganizerWatch& organizer);
    ~PlayerServer();
    PlayerServer(const PlayerServer&) = delete;
    PlayerServer& operator=(const PlayerServer&) = delete;

    // Returns once a close command has been answered, or the organizer is gone for good.
    // `leaveSocket` runs just before that answer goes out (or the player ends): once the
    // organizer hears it, no new request may reach this player, so that its next play
    // request starts a new one.
    void Run(const std::function<void()>& leaveSocket);

    // The answer to one request; sets `closeRequested` for the close command.
    static std::int32_t Answer(PlayerEngine& engine, const PlayerRequest& request, bool& closeRequested);

    // A client whose request is not whole (or who has not taken its answers) this long
    // after it began is dropped, so it cannot hold a connection for ever.
    static constexpr int StalledClientMilliseconds = 2000;
    // No more clients than this at once. When all are taken, a new client takes the place of
    // the one idle longest, so clients that connect and never ask again cannot keep the
    // organizer out; while every one is in the middle of a request, or has been idle only
    // a moment, newcomers wait in the socket's queue.
    static constexpr std::size_t MaximumConnections = 64;
    // How long a client must have been idle before a newcomer may take its place. A client
    // between two requests of a conversation keeps it, whatever a burst of connections
    // that are about to hang up anyway does meanwhile.
    static constexpr int IdleBeforeGivingWayMilliseconds = 2000;
    // Out of files, the player stops accepting for this long instead of asking again at
    // once, which would spin.
    static constexpr int AcceptPauseMilliseconds = 100;

private:
    using Clock = std::chrono::steady_clock;
    enum class Outcome { Keep, Drop, Close };

    Outcome Serve(PlayerConnection& connection, short events, Clock::time_point now);
    void DropConnections(const std::vector<bool>& gone, Clock::time_point now);
    void AcceptWaiting(Clock::time_point now);
    // How long the next wait may last: until the first deadline or the end of a pause.
    int WaitMilliseconds(Clock::time_point now) const;
    bool Accepting(Clock::time_point now) const;
    // The connection idle longest, or the end when none is idle.
    std::vector<std::unique_ptr<PlayerConnection>>::const_iterator IdleLongest() const;
    // When a newcomer may take the place of the connection idle longest; nothing while there
    // is room or no connection is idle.
    std::optional<Clock::time_point> RoomMadeAt() const;
    bool HasRoom(Clock::time_point now) const;

    // The process ids of the clients connected now.
    std::vector<int> ConnectedPeers() const;

    int Listening;
    PlayerEngine& Engine;
    OrganizerWatch& Organizer;
    std::vector<std::unique_ptr<PlayerConnection>> Connections;
    Clock::time_point AcceptPausedUntil{};
};
