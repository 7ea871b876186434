#pragma once

#include <string>

#include "platform/LocalSocket.h"
#include "player/PlayerTransport.h"

// The player reached over its Unix-domain socket (see PlayerSocketPath.h). Finding the
// window connects; the connection is kept and its handle given out again as long as the
// player holds it open. When the player has gone, the old handle stays stale: messages to
// it are dropped and answer 0, and the next find connects anew with a new handle.
// A player that has hung must not hang the organizer with it: connecting, and each request
// with its answer, give up at a deadline, and the player is then taken for gone (not found,
// or a stale handle), which is how the callers already treat a player that has gone.
class UnixSocketPlayerTransport : public PlayerTransport {
public:
    // The socket folder of this process's environment.
    UnixSocketPlayerTransport();
    explicit UnixSocketPlayerTransport(std::string socketFolder);
    ~UnixSocketPlayerTransport() override;
    UnixSocketPlayerTransport(const UnixSocketPlayerTransport&) = delete;
    UnixSocketPlayerTransport& operator=(const UnixSocketPlayerTransport&) = delete;

    PlayerWindowHandle FindWindowOfClass(const std::string& windowClass) override;
    std::int32_t SendPlayerMessage(PlayerWindowHandle window, std::int32_t message, std::int32_t wParam,
                                   std::int32_t lParam) override;
    std::int32_t SendCopyData(PlayerWindowHandle window, std::uint32_t dataKind, const std::string& bytes) override;

    // A player that takes no connection within this time (its queue of pending connections
    // stays full) is not found.
    static constexpr int ConnectWaitMilliseconds = 1000;
    // A player that has not taken a request and answered it within this time is taken for gone.
    static constexpr int RequestWaitMilliseconds = 5000;
    void SetWaits(int connectMilliseconds, int requestMilliseconds);

private:
    bool ConnectionIsAlive() const;
    void DropConnection();
    std::int32_t Exchange(PlayerWindowHandle window, const struct PlayerRequest& request);

    std::string SocketFolder;
    int ConnectWait = ConnectWaitMilliseconds;
    int RequestWait = RequestWaitMilliseconds;
    LocalSocket Connection;
    std::string ConnectedClass;
    PlayerWindowHandle ConnectionHandle = 0;
    PlayerWindowHandle LastHandleGiven = 0;
};
