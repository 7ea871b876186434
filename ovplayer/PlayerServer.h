#pragma once

#include <cstdint>
#include <functional>

class PlayerEngine;
struct PlayerRequest;

// Serves the player's socket: accepts the organizer (only a process of this same user),
// reads each request, hands it to the engine and sends the answer back.
class PlayerServer {
public:
    PlayerServer(int listeningSocket, PlayerEngine& engine);

    // Returns once a close command has been answered. `leaveSocket` runs just before that
    // answer goes out: once the organizer hears it, no new request may reach this player, so
    // that its next play request starts a new one.
    void Run(const std::function<void()>& leaveSocket);

    // The answer to one request; sets `closeRequested` for the close command.
    static std::int32_t Answer(PlayerEngine& engine, const PlayerRequest& request, bool& closeRequested);

    // A client that starts a request and then stalls is dropped after this long, so it
    // cannot hold up the others.
    static constexpr int StalledClientMilliseconds = 2000;

private:
    int Listening;
    PlayerEngine& Engine;
};
