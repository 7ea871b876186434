#include "platform/DetachedProgram.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// This process's environment with `added` in it, made before the fork: after it, the child
// may only make async-signal-safe calls. The pointers stay valid while `added` does.
std::vector<char*> EnvironmentWith(const std::vector<std::string>& added) {
    std::vector<char*> entries;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool replaced = false;
        for (const std::string& given : added) {
            const std::size_t nameEnd = given.find('=');
            replaced =
                replaced || (nameEnd != std::string::npos && std::strncmp(*entry, given.c_str(), nameEnd + 1) == 0);
        }
        if (!replaced) entries.push_back(*entry);
    }
    for (const std::string& given : added) entries.push_back(const_cast<char*>(given.c_str()));
    entries.push_back(nullptr);
    return entries;
}

// Runs in the grandchild, after fork: only async-signal-safe calls from here on.
[[noreturn]] void ExecuteDetached(const char* program, char* const* environment, int failureReport) {
    // Move the report out of the way of the standard descriptors first.
    const int report = ::fcntl(failureReport, F_DUPFD, 10);
    const int nothing = ::open("/dev/null", O_RDWR);
    if (nothing >= 0) {
        ::dup2(nothing, 0);
        ::dup2(nothing, 1);
        ::dup2(nothing, 2);
    }
    // Keep the failure report as descriptor 3 and close everything above it, so the
    // program holds none of this process's files or sockets.
    ::dup2(report, 3);
    ::fcntl(3, F_SETFD, FD_CLOEXEC);
    ::syscall(SYS_close_range, 4U, ~0U, 0U);
    char* const arguments[] = {const_cast<char*>(program), nullptr};
    ::execve(program, arguments, environment);
    const int failure = errno;
    [[maybe_unused]] const ssize_t ignored = ::write(3, &failure, sizeof failure);
    ::_exit(127);
}

}  // namespace

bool StartDetachedProgram(const std::string& path) { return StartDetachedProgram(path, {}); }

std::string ThisProcessEntry(const std::string& name) { return name + "=" + std::to_string(::getpid()); }

bool StartDetachedProgram(const std::string& path, const std::vector<std::string>& environment) {
    if (path.empty()) return false;
    const std::vector<char*> environmentOfTheProgram = EnvironmentWith(environment);
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0) return false;

    const pid_t child = ::fork();
    if (child < 0) {
        ::close(report[0]);
        ::close(report[1]);
        return false;
    }
    if (child == 0) {
        // The child only makes the program's own session and leaves at once, so the program
        // is nobody's child to wait for and no terminal signal reaches it.
        ::close(report[0]);
        ::setsid();
        const pid_t program = ::fork();
        if (program == 0) ExecuteDetached(path.c_str(), environmentOfTheProgram.data(), report[1]);
        ::_exit(program < 0 ? 1 : 0);
    }
    ::close(report[1]);
    int childStatus = 0;
    while (::waitpid(child, &childStatus, 0) < 0 && errno == EINTR) {}
    // The report closes unread on a successful exec; a failed one sends its error number.
    int failure = 0;
    ssize_t received;
    do {
        received = ::read(report[0], &failure, sizeof failure);
    } while (received < 0 && errno == EINTR);
    ::close(report[0]);
    return WIFEXITED(childStatus) && WEXITSTATUS(childStatus) == 0 && received == 0;
}
