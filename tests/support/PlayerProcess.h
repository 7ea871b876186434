#pragma once

#include <chrono>
#include <csignal>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "platform/LocalSocket.h"
#include "wire/PlayerMessages.h"
#include "wire/PlayerSocketPath.h"

// Finding and ending the stand-in player process from a test or benchmark. The player runs
// detached, so it is no child of the test: it is found through its socket.

// Makes `runtime` (a temporary folder, ending with the separator) this process's runtime
// folder, the user's alone, and the players started from here keep time on a silent clock;
// returns the folder the player's socket goes in.
inline std::string UsePrivatePlayerRuntimeFolder(const std::string& runtime) {
    ::chmod(runtime.c_str(), 0700);
    ::setenv("XDG_RUNTIME_DIR", runtime.substr(0, runtime.size() - 1).c_str(), 1);
    ::setenv("OVPLAYER_SILENT_CLOCK", "1", 1);
    return PlayerSocketFolder();
}

// The process id of the player serving the socket folder; 0 when none answers.
inline int PlayerProcessIdIn(const std::string& socketFolder) {
    const LocalSocket connection =
        LocalSocket::ConnectBefore(PlayerSocketPath(socketFolder, PlayerWire::PlayerWindowClass),
                                   std::chrono::steady_clock::now() + std::chrono::seconds(1));
    return connection.PeerProcessId();
}

// A process that has ended; one left unreaped (a zombie) counts as ended.
inline bool ProcessHasEnded(int pid) {
    if (pid <= 0 || ::kill(pid, 0) != 0) return true;
    std::ifstream status("/proc/" + std::to_string(pid) + "/stat");
    std::string pidText, name, state;
    status >> pidText >> name >> state;
    return state == "Z" || state == "X";
}

inline bool WaitForProcessEnd(int pid, int milliseconds) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    while (!ProcessHasEnded(pid)) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Makes sure the process is gone: asks it to end, then kills it.
inline void EndProcess(int pid) {
    if (ProcessHasEnded(pid)) return;
    ::kill(pid, SIGTERM);
    if (!WaitForProcessEnd(pid, 2000)) ::kill(pid, SIGKILL);
    WaitForProcessEnd(pid, 2000);
}

// The processor time (user + system) the process has used so far, in seconds.
inline double ProcessCpuSeconds(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t afterName = text.rfind(')');
    if (afterName == std::string::npos) return 0;
    std::istringstream fields(text.substr(afterName + 2));
    std::string field;
    double ticks = 0;
    for (int k = 3; k <= 15 && fields >> field; ++k)
        if (k == 14 || k == 15) ticks += std::stod(field);
    return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}
