#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

#include "wire/PlayerWire.h"

// One client of the player's socket, served without ever waiting for it: what has arrived
// of its requests and what has not yet gone out of its answers are kept here, and the
// server reads and writes only when the socket is ready. A request must be whole, and its
// answers taken, within a time limit from its first byte, so a client that stalls, or
// sends a byte now and then, loses its connection instead of holding one for ever.
class PlayerConnection {
public:
    using Clock = std::chrono::steady_clock;

    // Takes over the connected socket, accepted at `now`, and makes it non-blocking.
    PlayerConnection(int socket, Clock::time_point now);
    ~PlayerConnection();
    PlayerConnection(const PlayerConnection&) = delete;
    PlayerConnection& operator=(const PlayerConnection&) = delete;

    int Socket() const { return Descriptor; }
    // The process at the other end, as it was when it connected; 0 when it cannot be told.
    int PeerProcessId() const { return Peer; }
    // The client has closed its end (what it sent before may still wait to be read).
    bool PeerHungUp() const;

    // Reads what has arrived; false when the client hung up or the socket failed.
    bool ReadArrived();
    // The next whole request of what has arrived.
    PlayerRequestFrame TakeRequest(PlayerRequest& request);
    void QueueAnswer(std::int32_t answer);
    // Writes what the socket takes now; false when the socket failed.
    bool WriteQueued();
    // Waits up to `limit` for the queued answers to go out; false when they did not.
    bool WriteQueuedWithin(std::chrono::milliseconds limit);

    // Answers still to go out: the client is read again once they have.
    bool HasQueuedAnswers() const { return !Output.empty(); }
    // Starts the time limit when the client begins a request or answers wait for it,
    // starts it anew after a whole request, and ends it when nothing is under way.
    void NoteProgress(Clock::time_point now, bool requestTaken);
    // When it must be done with what is under way; nothing when it is idle.
    std::optional<Clock::time_point> Deadline() const;
    // Nothing under way: no part of a request has arrived and no answer waits.
    bool IsIdle() const { return !BusySince; }
    // When it was last heard from or last given an answer (or accepted).
    Clock::time_point LastActive() const { return Active; }

private:
    int Descriptor;
    int Peer = 0;
    std::string Input;
    std::string Output;
    std::optional<Clock::time_point> BusySince;
    Clock::time_point Active;
};
