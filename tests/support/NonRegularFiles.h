#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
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
