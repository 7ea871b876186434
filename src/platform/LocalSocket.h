#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <string_view>

// A connected stream socket to a socket file on this machine, the one socket of the
// platform layer. Every step that waits on the other side takes a deadline, so a peer that
// has stopped (or never starts) accepting, reading or answering costs at most that long.
// The socket is non-blocking throughout; waiting is done by polling until the deadline.
class LocalSocket {
public:
    using Deadline = std::chrono::steady_clock::time_point;

    LocalSocket() = default;
    ~LocalSocket();
    LocalSocket(LocalSocket&& other) noexcept;
    LocalSocket& operator=(LocalSocket&& other) noexcept;
    LocalSocket(const LocalSocket&) = delete;
    LocalSocket& operator=(const LocalSocket&) = delete;

    // Connected to the socket file at `path`; a closed socket when nothing listens there,
    // or when the listener's queue of pending connections stays full until `deadline`.
    static LocalSocket ConnectBefore(const std::string& path, Deadline deadline);
    // The next connection waiting on the listening socket `listener`, without waiting for
    // one; a closed socket when none waits.
    static LocalSocket AcceptFrom(int listener);

    bool IsOpen() const { return Descriptor >= 0; }
    void Close();

    // False when the peer went away, the socket failed, or the deadline passed first.
    bool SendAll(std::string_view bytes, Deadline deadline);
    // Exactly `count` bytes into `bytes`; false as for SendAll, and when the peer closed first.
    bool ReceiveExactly(char* bytes, std::size_t count, Deadline deadline);

    // Appends what has arrived to `bytes`, at most `limit` bytes in all, without waiting.
    // False when the peer closed its end (after what it sent before was taken) or the
    // socket failed: nothing more will come.
    bool ReceiveArrived(std::string& bytes, std::size_t limit);

    // True when anything can be read right now without waiting, or the peer hung up.
    bool HasInputOrHangUp() const;

    // For an event loop to watch; -1 when closed.
    int NativeDescriptor() const { return Descriptor; }

    // True when the process at the other end runs as this user.
    bool PeerIsSameUser() const;
    // The process id at the other end; 0 when it cannot be told.
    int PeerProcessId() const;

private:
    explicit LocalSocket(int descriptor) : Descriptor(descriptor) {}
    // Waits until `events` happen on the socket or the deadline passes.
    bool WaitFor(short events, Deadline deadline) const;

    int Descriptor = -1;
};
