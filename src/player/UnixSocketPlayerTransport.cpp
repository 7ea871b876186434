#include "player/UnixSocketPlayerTransport.h"

#include <chrono>

#include "wire/PlayerMessages.h"
#include "wire/PlayerSocketPath.h"
#include "wire/PlayerWire.h"

UnixSocketPlayerTransport::UnixSocketPlayerTransport() : UnixSocketPlayerTransport(PlayerSocketFolder()) {}

UnixSocketPlayerTransport::UnixSocketPlayerTransport(std::string socketFolder)
    : SocketFolder(std::move(socketFolder)) {}

UnixSocketPlayerTransport::~UnixSocketPlayerTransport() { DropConnection(); }

void UnixSocketPlayerTransport::SetWaits(int connectMilliseconds, int requestMilliseconds) {
    ConnectWait = connectMilliseconds;
    RequestWait = requestMilliseconds;
}

bool UnixSocketPlayerTransport::ConnectionIsAlive() const {
    // Answers come only after requests, so anything readable now is the player hanging up.
    return Connection.IsOpen() && !Connection.HasInputOrHangUp();
}

void UnixSocketPlayerTransport::DropConnection() {
    Connection.Close();
    ConnectionHandle = 0;
    ConnectedClass.clear();
}

PlayerWindowHandle UnixSocketPlayerTransport::FindWindowOfClass(const std::string& windowClass) {
    if (ConnectedClass == windowClass && ConnectionIsAlive()) return ConnectionHandle;
    DropConnection();

    if (CheckSocketFolder(SocketFolder) != SocketFolderState::Private) return 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ConnectWait);
    LocalSocket connection = LocalSocket::ConnectBefore(PlayerSocketPath(SocketFolder, windowClass), deadline);
    if (!connection.IsOpen() || !connection.PeerIsSameUser()) return 0;
    Connection = std::move(connection);
    ConnectedClass = windowClass;
    ConnectionHandle = ++LastHandleGiven;
    return ConnectionHandle;
}

std::int32_t UnixSocketPlayerTransport::Exchange(PlayerWindowHandle window, const PlayerRequest& request) {
    if (window == 0 || window != ConnectionHandle || !Connection.IsOpen()) return 0;
    const std::string bytes = EncodePlayerRequest(request);
    // One deadline for the whole exchange: however the player stalls, it costs no more.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(RequestWait);
    char answer[PlayerAnswerBytes];
    if (bytes.empty() || !Connection.SendAll(bytes, deadline) ||
        !Connection.ReceiveExactly(answer, sizeof answer, deadline)) {
        // The player went away or stopped answering: from now on the handle is stale.
        DropConnection();
        return 0;
    }
    return DecodePlayerAnswer(answer);
}

std::int32_t UnixSocketPlayerTransport::SendPlayerMessage(PlayerWindowHandle window, std::int32_t message,
                                                          std::int32_t wParam, std::int32_t lParam) {
    PlayerRequest request;
    request.Message = message;
    request.WParam = wParam;
    request.LParam = lParam;
    const bool closesThePlayer =
        message == PlayerWire::CommandMessage && wParam == PlayerWire::PlayerCommandClose && window == ConnectionHandle;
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
