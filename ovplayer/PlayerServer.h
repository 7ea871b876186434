#pragma once

#include <cstdint>

class PlayerEngine;
struct PlayerRequest;

// Serves the player's socket: accepts the organizer (only a process of this same user),
// reads each request, hands it to the engine and sends the answer back.
class PlayerServer {
public:
    PlayerServer(int listeningSocket, PlayerEngine& engine);

    // Returns once a close command has been answered.
    void Run();

    // The answer to one request; sets `closeRequested` for the close command.
    static std::int32_t Answer(PlayerEngine& engine, const PlayerRequest& request, bool& closeRequested);

    // A client that starts a request and then stalls is dropped after this long, so it
    // cannot hold up the others.
    static constexpr int StalledClientMilliseconds = 2000;

private:
    int Listening;
    PlayerEngine& Engine;
};
