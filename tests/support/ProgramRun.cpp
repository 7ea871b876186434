#include "support/ProgramRun.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

bool WaitForChild(pid_t pid, int milliseconds, int* status) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
        // Polls before looking at the clock, so even a limit of 0 checks the child once. ECHILD
        // means there is no such child left to wait for, which counts as ended.
        const pid_t reaped = ::waitpid(pid, status, WNOHANG);
        if (reaped == pid || (reaped < 0 && errno == ECHILD)) return true;
        if (std::chrono::steady_clock::now() > giveUp) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

}  // namespace

pid_t StartProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                   const std::string& outputPath) {
    if (arguments.empty()) return -1;
    // Everything the child needs is made before the fork: after it, only plain calls.
    std::vector<std::string> names;
    for (const std::string& entry : environment) names.push_back(entry.substr(0, entry.find('=') + 1));
    std::vector<char*> envp;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        bool replaced = false;
        for (const std::string& name : names)
            replaced = replaced || std::strncmp(*entry, name.c_str(), name.size()) == 0;
        if (!replaced) envp.push_back(*entry);
    }
    for (const std::string& entry : environment) envp.push_back(const_cast<char*>(entry.c_str()));
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    const std::string output = outputPath.empty() ? "/dev/null" : outputPath;

    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // A test that crashes or is killed leaves no server or recorder behind either.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent) ::_exit(127);
        const int file = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int nothing = ::open("/dev/null", O_RDONLY);
        if (file < 0 || nothing < 0) ::_exit(127);
        ::dup2(nothing, 0);
        ::dup2(file, 1);
        ::dup2(file, 2);
        ::execvpe(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    return pid;
}

int RunProgram(const std::vector<std::string>& arguments, int milliseconds, const std::vector<std::string>& environment,
               const std::string& outputPath) {
    const pid_t pid = StartProgram(arguments, environment, outputPath);
    if (pid < 0) return -1;
    int status = 0;
    if (!WaitForChild(pid, milliseconds, &status)) {
        EndChild(pid);
        return -1;
    }
    // A child ended by a signal has no exit code and gives -1.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ChildHasEnded(pid_t pid) {
    int status = 0;
    const pid_t reaped = ::waitpid(pid, &status, WNOHANG);
    return reaped == pid || (reaped < 0 && errno == ECHILD);
}

void EndChild(pid_t pid) {
    // kill treats 0 and negative ids as process groups or as every reachable process, so a failed
    // start must stop here.
    if (pid <= 0) return;
    int status = 0;
    ::kill(pid, SIGTERM);
    if (WaitForChild(pid, 2000, &status)) return;
    ::kill(pid, SIGKILL);
    WaitForChild(pid, 2000, &status);
}
