#pragma once

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// Paths that name something other than a regular file: a device that never ends, a FIFO
// named like a stored file, a folder. A loader handed one must refuse it at once.
//
// A loader that opens the FIFO the ordinary way waits for a writer for ever. The guard
// looks for such a reader and opens the other end for it, so the test ends and reports the
// wait (SomeoneWaitedOnTheFifo) instead of hanging.
class NonRegularFiles {
public:
    explicit NonRegularFiles(const std::string& folder) : Fifo(folder + "fifo.lmz"), Folder(folder + "folder.lmz") {
        ::mkfifo(Fifo.c_str(), 0600);
        ::mkdir(Folder.c_str(), 0700);
        Guard = std::thread([this] {
            while (!Stop) {
                const int writer = ::open(Fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (writer >= 0) {  // only succeeds while a reader has the FIFO open
                    Waited = true;
                    ::close(writer);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        });
    }
    ~NonRegularFiles() {
        Stop = true;
        Guard.join();
    }
    NonRegularFiles(const NonRegularFiles&) = delete;
    NonRegularFiles& operator=(const NonRegularFiles&) = delete;

    std::vector<std::string> Paths() const { return {"/dev/zero", Fifo, Folder}; }
    bool SomeoneWaitedOnTheFifo() const { return Waited; }

private:
    std::string Fifo;
    std::string Folder;
    std::atomic<bool> Stop{false};
    std::atomic<bool> Waited{false};
    std::thread Guard;
};

// Targets a save must never replace, made in `folder`: a FIFO, a folder, a socket and a
// character device. The device is a node of the folder's own (the null device's numbers)
// where the system lets the test make one, else the machine's /dev/null, which a save that
// wrote through would turn into a plain file.
struct SaveTargetsThatAreNoFiles {
    explicit SaveTargetsThatAreNoFiles(const std::string& folder)
        : Fifo(folder + "target.fifo"),
          Folder(folder + "target.folder"),
          Socket(folder + "target.socket"),
          Device(folder + "target.device") {
        ::mkfifo(Fifo.c_str(), 0600);
        ::mkdir(Folder.c_str(), 0700);
        SocketDescriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, Socket.c_str(), sizeof address.sun_path - 1);
        ::bind(SocketDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        if (::mknod(Device.c_str(), S_IFCHR | 0666, ::makedev(1, 3)) != 0) Device = "/dev/null";
    }
    ~SaveTargetsThatAreNoFiles() { ::close(SocketDescriptor); }
    SaveTargetsThatAreNoFiles(const SaveTargetsThatAreNoFiles&) = delete;
    SaveTargetsThatAreNoFiles& operator=(const SaveTargetsThatAreNoFiles&) = delete;

    // Each path with the kind of file it must still be after a save.
    std::vector<std::pair<std::string, mode_t>> Paths() const {
        return {{Fifo, S_IFIFO}, {Folder, S_IFDIR}, {Socket, S_IFSOCK}, {Device, S_IFCHR}};
    }
    static mode_t KindOf(const std::string& path) {
        struct stat info {};
        return ::lstat(path.c_str(), &info) == 0 ? (info.st_mode & S_IFMT) : 0;
    }

    std::string Fifo, Folder, Socket, Device;
    int SocketDescriptor = -1;
};
