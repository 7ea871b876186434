#include "platform/ProgramInstanceSocket.h"

#include <cerrno>
#include <cstdint>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "wire/PlayerSocketPath.h"

namespace {

// A message travels as its length (four bytes, most significant first) and its bytes.
std::string Framed(const std::string& message) {
    const auto length = static_cast<std::uint32_t>(message.size());
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<char>((length >> shift) & 0xFF));
    return bytes + message;
}

}  // namespace

ProgramInstanceSocket::ProgramInstanceSocket(std::string folder, std::string dataFolder)
    : Folder(std::move(folder)), DataFolder(std::move(dataFolder)) {
    if (!DataFolder.empty() && DataFolder.back() != '/') DataFolder += '/';
}

ProgramInstanceSocket::~ProgramInstanceSocket() {
    if (Listener >= 0) {
        // Removed while the lock is still held, so it is never a newer holder's socket.
        ::unlink(ListeningPath.c_str());
        ::close(Listener);
    }
    if (LockFile >= 0) ::close(LockFile);
}

std::string ProgramInstanceSocket::DataLockPath() const { return DataFolder.empty() ? "" : DataFolder + "ovrane.lock"; }

std::string ProgramInstanceSocket::DataSocketPath() const {
    return DataFolder.empty() ? "" : DataFolder + "ovrane.socket";
}

std::string ProgramInstanceSocket::FolderForThisUser() { return UserSocketFolder("ovrane"); }

ProgramInstanceSocket::Claim ProgramInstanceSocket::ClaimOrFind() {
    if (!DataFolder.empty()) {
        const Claim claim = ClaimInDataFolder();
        if (claim != Claim::Failed) return claim;
    }
    // A data folder that holds no lock of the user's leaves the runtime folder's.
    return ClaimInFolder();
}

ProgramInstanceSocket::Claim ProgramInstanceSocket::ClaimInDataFolder() {
    const int lock = ::open(DataLockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (lock < 0) return Claim::Failed;
    struct stat status {};
    // A lock file that someone else made, or that is no plain file, is no lock of the user's.
    if (::fstat(lock, &status) != 0 || !S_ISREG(status.st_mode) || status.st_uid != ::geteuid()) {
        ::close(lock);
        return Claim::Failed;
    }
    if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(lock);
        if (taken) LockInDataFolder = true;
        return taken ? Claim::AnotherRuns : Claim::Failed;
    }
    LockFile = lock;
    LockInDataFolder = true;
    // A crashed holder's socket files stop no one: the lock is ours.
    ::unlink(DataSocketPath().c_str());
    if (!(MakePrivateSocketFolder(Folder) && Listen(SocketPath()))) Listen(DataSocketPath());
    // The path, and a line end that tells a later start it is whole; a holder that could
    // listen nowhere writes an empty line, and a later start then says so at once.
    const std::string named = ListeningPath + "\n";
    if (::ftruncate(LockFile, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(LockFile, named.data(), named.size(), 0);
    }
    return Claim::First;
}

ProgramInstanceSocket::Claim ProgramInstanceSocket::ClaimInFolder() {
    if (!MakePrivateSocketFolder(Folder)) return Claim::Failed;
    LockFile = ::open(LockPath().c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (LockFile < 0) return Claim::Failed;
    if (::flock(LockFile, LOCK_EX | LOCK_NB) != 0) {
        const bool taken = errno == EWOULDBLOCK;
        ::close(LockFile);
        LockFile = -1;
        return taken ? Claim::AnotherRuns : Claim::Failed;
    }
    return Listen(SocketPath()) ? Claim::First : Claim::Failed;
}

bool ProgramInstanceSocket::Listen(const std::string& path) {
    // Whatever socket file is there was left by a holder that is gone: the lock is ours.
    ::unlink(path.c_str());
    Listener = BindLocalSocket(path);
    if (Listener < 0) return false;
    // Taking a message must never wait for a connection that is not there. The socket is
    // the user's alone, even in a folder that others may enter.
    if (::chmod(path.c_str(), 0600) != 0 || ::fcntl(Listener, F_SETFL, ::fcntl(Listener, F_GETFL) | O_NONBLOCK) != 0 ||
        ::listen(Listener, 16) != 0) {
        ::close(Listener);
        ::unlink(path.c_str());
        Listener = -1;
        return false;
    }
    ListeningPath = path;
    return true;
}

std::optional<std::string> ProgramInstanceSocket::SocketPathOfTheHolder() const {
    const int lock = ::open(DataLockPath().c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (lock < 0) return std::nullopt;
    char text[4096];
    const ssize_t count = ::read(lock, text, sizeof text);
    ::close(lock);
    if (count <= 0 || text[count - 1] != '\n') return std::nullopt;
    return std::string(text, static_cast<std::size_t>(count - 1));
}

bool ProgramInstanceSocket::HandOver(const std::string& message, LocalSocket::Deadline deadline) const {
    if (message.size() > MessageLimit) return false;
    for (;;) {
        std::string path = SocketPath();
        if (LockInDataFolder) {
            const std::optional<std::string> named = SocketPathOfTheHolder();
            if (named && named->empty()) return false;
            path = named.value_or("");
        }
        LocalSocket connection = path.empty() ? LocalSocket() : LocalSocket::ConnectBefore(path, deadline);
        if (connection.IsOpen()) return connection.PeerIsSameUser() && connection.SendAll(Framed(message), deadline);
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

LocalSocket ProgramInstanceSocket::AcceptWaiting() const {
    for (;;) {
        if (Listener < 0) return {};
        LocalSocket connection = LocalSocket::AcceptFrom(Listener);
        if (!connection.IsOpen() || connection.PeerIsSameUser()) return connection;
        // Another user's connection is closed, and the next one looked at.
    }
}

ProgramInstanceSocket::Frame ProgramInstanceSocket::TakeFramedMessage(std::string& bytes, std::string& message) {
    if (bytes.size() < 4) return Frame::Incomplete;
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::uint32_t length = (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) |
                                 (std::uint32_t{header[2]} << 8) | std::uint32_t{header[3]};
    if (length > MessageLimit) return Frame::TooLong;
    if (bytes.size() < 4 + std::size_t{length}) return Frame::Incomplete;
    message.assign(bytes, 4, length);
    bytes.erase(0, 4 + std::size_t{length});
    return Frame::Whole;
}

std::optional<std::string> ProgramInstanceSocket::TakeMessage(LocalSocket::Deadline deadline) const {
    if (Listener < 0) return std::nullopt;
    LocalSocket connection = LocalSocket::AcceptFrom(Listener);
    if (!connection.IsOpen() || !connection.PeerIsSameUser()) return std::nullopt;
    unsigned char header[4];
    if (!connection.ReceiveExactly(reinterpret_cast<char*>(header), sizeof header, deadline)) return std::nullopt;
    const std::uint32_t length = (std::uint32_t{header[0]} << 24) | (std::uint32_t{header[1]} << 16) |
                                 (std::uint32_t{header[2]} << 8) | std::uint32_t{header[3]};
    if (length > MessageLimit) return std::nullopt;
    std::string message(length, '\0');
    if (length > 0 && !connection.ReceiveExactly(message.data(), length, deadline)) return std::nullopt;
    return message;
}
