#pragma once

#include <string>

#include "player/PlayerTransport.h"

// The player reached over its Unix-domain socket (see PlayerSocketPath.h). Finding the
// window connects; the connection is kept and its handle given out again as long as the
// player holds it open. When the player has gone, the old handle stays stale: messages to
// it are dropped and answer 0, and the next find connects anew with a new handle.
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

    // A player that does not answer within this time is taken for gone.
    static constexpr int AnswerWaitMilliseconds = 5000;

private:
    bool ConnectionIsAlive() const;
    void DropConnection();
    std::int32_t Exchange(PlayerWindowHandle window, const struct PlayerRequest& request);

    std::string SocketFolder;
    int Connection = -1;
    std::string ConnectedClass;
    PlayerWindowHandle ConnectionHandle = 0;
    PlayerWindowHandle LastHandleGiven = 0;
};
