#include "player/UnixSocketPlayerTransport.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "wire/PlayerMessages.h"
#include "wire/PlayerSocketPath.h"
#include "wire/PlayerWire.h"

UnixSocketPlayerTransport::UnixSocketPlayerTransport() : UnixSocketPlayerTransport(PlayerSocketFolder()) {}

UnixSocketPlayerTransport::UnixSocketPlayerTransport(std::string socketFolder) : SocketFolder(std::move(socketFolder)) {}

UnixSocketPlayerTransport::~UnixSocketPlayerTransport() { DropConnection(); }

bool UnixSocketPlayerTransport::ConnectionIsAlive() const {
    if (Connection < 0) return false;
    // Answers come only after requests, so anything readable now is the player hanging up.
    pollfd watch{Connection, POLLIN | POLLRDHUP, 0};
    return ::poll(&watch, 1, 0) == 0;
}

void UnixSocketPlayerTransport::DropConnection() {
    if (Connection >= 0) ::close(Connection);
    Connection = -1;
    ConnectionHandle = 0;
    ConnectedClass.clear();
}

PlayerWindowHandle UnixSocketPlayerTransport::FindWindowOfClass(const std::string& windowClass) {
    if (ConnectedClass == windowClass && ConnectionIsAlive()) return ConnectionHandle;
    DropConnection();

    if (CheckSocketFolder(SocketFolder) != SocketFolderState::Private) return 0;
    const int connection = ConnectToPlayerSocket(PlayerSocketPath(SocketFolder, windowClass));
    if (connection < 0) return 0;
    if (!PeerIsSameUser(connection)) {
        ::close(connection);
        return 0;
    }
    LimitSocketWaits(connection, AnswerWaitMilliseconds);
    Connection = connection;
    ConnectedClass = windowClass;
    ConnectionHandle = ++LastHandleGiven;
    return ConnectionHandle;
}

std::int32_t UnixSocketPlayerTransport::Exchange(PlayerWindowHandle window, const PlayerRequest& request) {
    if (window == 0 || window != ConnectionHandle || Connection < 0) return 0;
    std::int32_t answer = 0;
    if (!SendPlayerRequest(Connection, request) || !ReceivePlayerAnswer(Connection, answer)) {
        // The player went away or stopped answering: from now on the handle is stale.
        DropConnection();
        return 0;
    }
    return answer;
}

std::int32_t UnixSocketPlayerTransport::SendPlayerMessage(PlayerWindowHandle window, std::int32_t message,
                                                          std::int32_t wParam, std::int32_t lParam) {
    PlayerRequest request;
    request.Message = message;
    request.WParam = wParam;
    request.LParam = lParam;
    const bool closesThePlayer = message == PlayerWire::CommandMessage && wParam == PlayerWire::PlayerCommandClose && window == ConnectionHandle;
    const std::int32_t answer = Exchange(window, request);
    // The player leaves once it has answered a close: its handle is stale from now on, and
    // the next find must not take the departing player for a running one.
    if (closesThePlayer) DropConnection();
    return answer;
}

std::int32_t UnixSocketPlayerTransport::SendCopyData(PlayerWindowHandle window, std::uint32_t dataKind,
                                                     const std::string& bytes) {
    PlayerRequest request;
    request.Message = PlayerWire::CopyDataMessage;
    request.DataKind = dataKind;
    request.Data = bytes;
    return Exchange(window, request);
}
