#pragma once

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

// A program run by a test as its own child, with its standard output and error caught.
// The destructor kills it if it is still running, so no test leaves one behind. With a
// `fileLimit`, the program may hold no more than that many open files.
class ChildProcess {
public:
    explicit ChildProcess(const std::vector<std::string>& arguments, rlim_t fileLimit = 0) {
        int output[2];
        if (::pipe2(output, O_CLOEXEC) != 0) return;
        std::vector<char*> argv;
        for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
        argv.push_back(nullptr);
        Pid = ::fork();
        if (Pid == 0) {
            const rlimit limit{fileLimit, fileLimit};
            if (fileLimit > 0 && ::setrlimit(RLIMIT_NOFILE, &limit) != 0) ::_exit(126);
            ::dup2(output[1], 1);
            ::dup2(output[1], 2);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        ::close(output[1]);
        Output = output[0];
    }
    ~ChildProcess() {
        if (Pid > 0 && !Reaped) {
            ::kill(Pid, SIGKILL);
            ::waitpid(Pid, nullptr, 0);
        }
        if (Output >= 0) ::close(Output);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The exit code, or -1 when the program is still running after `milliseconds`.
    int WaitForExit(int milliseconds) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        for (;;) {
            int status = 0;
            if (::waitpid(Pid, &status, WNOHANG) == Pid) {
                Reaped = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            if (std::chrono::steady_clock::now() > giveUp) return -1;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Everything written so far, once the program has ended.
    std::string ReadOutput() {
        std::string text;
        char buffer[4096];
        ssize_t count;
        while ((count = ::read(Output, buffer, sizeof buffer)) > 0)
            text.append(buffer, static_cast<std::size_t>(count));
        return text;
    }

    pid_t Pid = -1;

private:
    int Output = -1;
    bool Reaped = false;
};
