#include "platform/LocalSocket.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// A listener whose queue is full refuses a non-blocking connect at once instead of letting
// it wait; it is asked again this often until the deadline.
constexpr std::chrono::milliseconds FullQueueRetry{10};

// Rounds up, so 0.4 ms left becomes 1 and poll does not give up early. A deadline already past
// gives 0, a single check, since a negative timeout would make poll wait for ever.
int MillisecondsUntil(LocalSocket::Deadline deadline) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return left.count() > 0 ? static_cast<int>(left.count()) : 0;
}

bool ReadCredentials(int descriptor, ucred& credentials) {
    socklen_t length = sizeof credentials;
    return descriptor >= 0 && ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 &&
           length == sizeof credentials;
}

// The socket error of a connect that finished in the background.
bool ConnectSucceeded(int descriptor) {
    int error = 0;
    socklen_t length = sizeof error;
    return ::getsockopt(descriptor, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
}

}  // namespace

LocalSocket::~LocalSocket() { Close(); }

// The source must be left at -1, or both destructors would close the same descriptor.
LocalSocket::LocalSocket(LocalSocket&& other) noexcept : Descriptor(other.Descriptor) { other.Descriptor = -1; }

LocalSocket& LocalSocket::operator=(LocalSocket&& other) noexcept {
    if (this != &other) {
        Close();
        Descriptor = other.Descriptor;
        other.Descriptor = -1;
    }
    return *this;
}

void LocalSocket::Close() {
    if (Descriptor >= 0) ::close(Descriptor);
    Descriptor = -1;
}

LocalSocket LocalSocket::ConnectBefore(const std::string& path, Deadline deadline) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) return {};
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    LocalSocket connection(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (!connection.IsOpen()) return {};
    const auto* target = reinterpret_cast<const sockaddr*>(&address);
    for (;;) {
        if (::connect(connection.Descriptor, target, sizeof address) == 0) return connection;
        if (errno == EINTR) continue;
        if (errno == EINPROGRESS) {
            if (connection.WaitFor(POLLOUT, deadline) && ConnectSucceeded(connection.Descriptor)) return connection;
            return {};
        }
        if (errno != EAGAIN || std::chrono::steady_clock::now() >= deadline) return {};
        std::this_thread::sleep_for(
            std::min<std::chrono::steady_clock::duration>(FullQueueRetry, deadline - std::chrono::steady_clock::now()));
    }
}

LocalSocket LocalSocket::AcceptFrom(int listener) {
    for (;;) {
        const int accepted = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (accepted >= 0) return LocalSocket(accepted);
        if (errno != EINTR) return {};
    }
}

bool LocalSocket::WaitFor(short events, Deadline deadline) const {
    for (;;) {
        // The timeout is worked out afresh in each round, so interrupting signals cannot stretch
        // the wait past the deadline.
        pollfd watch{Descriptor, events, 0};
        const int ready = ::poll(&watch, 1, MillisecondsUntil(deadline));
        if (ready > 0) return true;  // an error or hang-up shows in the next call
        if (ready == 0) return false;
        if (errno != EINTR) return false;
    }
}

// The deadline counts only when the socket would block; bytes that keep flowing are not cut off.
// After a false, part of the text may already have been sent, so repeating the whole text on this
// connection would garble the stream.
bool LocalSocket::SendAll(std::string_view bytes, Deadline deadline) {
    while (IsOpen() && !bytes.empty()) {
        // Without MSG_NOSIGNAL, writing to a peer that has gone would raise SIGPIPE, which ends
        // the program by default.
        const ssize_t sent = ::send(Descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(sent));
            continue;
        }
        if (sent < 0 && errno == EINTR) continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(POLLOUT, deadline)) continue;
        return false;
    }
    return IsOpen();
}

bool LocalSocket::ReceiveExactly(char* bytes, std::size_t count, Deadline deadline) {
    while (IsOpen() && count > 0) {
        const ssize_t received = ::recv(Descriptor, bytes, count, 0);
        if (received > 0) {
            bytes += received;
            count -= static_cast<std::size_t>(received);
            continue;
        }
        // A result of 0 means the peer closed its end; it matches neither retry and falls through
        // to false.
        if (received < 0 && errno == EINTR) continue;
        if (received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(POLLIN, deadline)) continue;
        return false;
    }
    return IsOpen();
}

bool LocalSocket::ReceiveArrived(std::string& bytes, std::size_t limit) {
    char chunk[4096];
    while (IsOpen() && bytes.size() < limit) {
        const ssize_t received = ::recv(Descriptor, chunk, std::min(sizeof chunk, limit - bytes.size()), 0);
        if (received > 0) {
            bytes.append(chunk, static_cast<std::size_t>(received));
            continue;
        }
        if (received < 0 && errno == EINTR) continue;
        return received < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return IsOpen();
}

bool LocalSocket::HasInputOrHangUp() const {
    if (!IsOpen()) return true;
    pollfd watch{Descriptor, POLLIN | POLLRDHUP, 0};
    // A failing poll counts as true too.
    return ::poll(&watch, 1, 0) != 0;
}

bool LocalSocket::PeerIsSameUser() const {
    ucred credentials{};
    return ReadCredentials(Descriptor, credentials) && credentials.uid == ::geteuid();
}

int LocalSocket::PeerProcessId() const {
    ucred credentials{};
    return ReadCredentials(Descriptor, credentials) ? credentials.pid : 0;
}
