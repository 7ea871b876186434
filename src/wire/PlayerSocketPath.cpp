#include "wire/PlayerSocketPath.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// An empty or relative value counts as unset, since a relative one would name a different folder
// for each working directory.
bool IsUsableBase(const char* folder) { return folder != nullptr && folder[0] == '/'; }

// False for a path too long for a socket address.
bool MakeSocketAddress(const std::string& path, sockaddr_un& address) {
    address = sockaddr_un{};
    address.sun_family = AF_UNIX;
    // The size must stay below the array's, because the copy includes the terminating zero: where
    // sun_path has 108 bytes, 107 characters are the longest path.
    if (path.size() >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    return true;
}

}  // namespace

std::string UserSocketFolder(const std::string& name) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (IsUsableBase(runtime)) return std::string(runtime) + "/" + name;
    const char* temporary = std::getenv("TMPDIR");
    const std::string base = IsUsableBase(temporary) ? temporary : "/tmp";
    return base + "/" + name + "-" + std::to_string(::geteuid());
}

std::string PlayerSocketFolder() { return UserSocketFolder("ovrane-player"); }

std::string PlayerSocketPath(const std::string& folder, const std::string& windowClass) {
    return folder + "/" + windowClass;
}

SocketFolderState CheckSocketFolder(const std::string& folder) {
    struct stat status {};
    if (::lstat(folder.c_str(), &status) != 0)
        return errno == ENOENT ? SocketFolderState::Missing : SocketFolderState::NotAFolder;
    if (!S_ISDIR(status.st_mode)) return SocketFolderState::NotAFolder;
    if (status.st_uid != ::geteuid()) return SocketFolderState::NotOwned;
    if ((status.st_mode & 077) != 0) return SocketFolderState::OpenToOthers;
    return SocketFolderState::Private;
}

bool MakePrivateSocketFolder(const std::string& folder) {
    // EEXIST goes on to the check, so it does not matter which of two processes made the folder. A
    // missing parent folder is a failure.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    return CheckSocketFolder(folder) == SocketFolderState::Private;
}

int BindLocalSocket(const std::string& path) {
    sockaddr_un address{};
    if (!MakeSocketAddress(path, address)) return -1;
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) return -1;
    if (::bind(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(descriptor);
        return -1;
    }
    return descriptor;
}

bool PeerIsSameUser(int socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    return ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) == 0 && length == sizeof credentials &&
           credentials.uid == ::geteuid();
}

int PeerProcessIdOf(int socket) {
    ucred credentials{};
    socklen_t length = sizeof credentials;
    if (::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return 0;
    return credentials.pid;
}
