#include "PlayerConnection.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "PlayerServer.h"
#include "wire/PlayerSocketPath.h"

namespace {

// Read at most this much in one go, so one busy client cannot keep the others waiting.
constexpr std::size_t ReadChunkBytes = 16 * 1024;

bool WouldBlock() { return errno == EAGAIN || errno == EWOULDBLOCK; }

}  // namespace

PlayerConnection::PlayerConnection(int socket, Clock::time_point now)
    : Descriptor(socket), Peer(PeerProcessIdOf(socket)), Active(now) {
    const int flags = ::fcntl(socket, F_GETFL);
    if (flags >= 0) ::fcntl(socket, F_SETFL, flags | O_NONBLOCK);
}

PlayerConnection::~PlayerConnection() { ::close(Descriptor); }

bool PlayerConnection::PeerHungUp() const {
    pollfd watch{Descriptor, POLLRDHUP, 0};
    return ::poll(&watch, 1, 0) > 0 && (watch.revents & (POLLRDHUP | POLLHUP | POLLERR)) != 0;
}

bool PlayerConnection::ReadArrived() {
    char chunk[ReadChunkBytes];
    for (;;) {
        // One successful read per call is enough: poll reports the socket again while bytes remain
        // in it.
        const ssize_t received = ::recv(Descriptor, chunk, sizeof chunk, 0);
        if (received > 0) {
            Input.append(chunk, static_cast<std::size_t>(received));
            return true;
        }
        if (received < 0 && errno == EINTR) continue;
        return received < 0 && WouldBlock();
    }
}

PlayerRequestFrame PlayerConnection::TakeRequest(PlayerRequest& request) { return TakePlayerRequest(Input, request); }

void PlayerConnection::QueueAnswer(std::int32_t answer) { Output += EncodePlayerAnswer(answer); }

bool PlayerConnection::WriteQueued() {
    while (!Output.empty()) {
        // Without MSG_NOSIGNAL, writing to a client that hung up would raise SIGPIPE, which by
        // default ends the process.
        const ssize_t sent = ::send(Descriptor, Output.data(), Output.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            Output.erase(0, static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        return sent < 0 && WouldBlock();
    }
    return true;
}

bool PlayerConnection::WriteQueuedWithin(std::chrono::milliseconds limit) {
    // Fixed once, so partial writes and interrupted polls cannot stretch the limit.
    const auto giveUp = Clock::now() + limit;
    while (WriteQueued() && HasQueuedAnswers()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - Clock::now());
        if (left.count() <= 0) return false;
        pollfd watch{Descriptor, POLLOUT, 0};
        if (::poll(&watch, 1, static_cast<int>(left.count())) < 0 && errno != EINTR) return false;
    }
    return !HasQueuedAnswers();
}

void PlayerConnection::NoteProgress(Clock::time_point now, bool requestTaken) {
    Active = now;
    if (Input.empty() && Output.empty())
        BusySince.reset();
    else if (requestTaken || !BusySince)
        BusySince = now;
}

std::optional<PlayerConnection::Clock::time_point> PlayerConnection::Deadline() const {
    if (!BusySince) return std::nullopt;
    return *BusySince + std::chrono::milliseconds(PlayerServer::StalledClientMilliseconds);
}
