/*
 * Starts the built program as a child process with no display it can use, and checks the one line
 * on standard error and the exit status.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

#include "startup/NoDisplayGuard.h"

namespace {

// Runs the program with the given environment changes; its standard error and exit status.
std::pair<std::string, int> RunProgram(const std::string& environment) {
    // The order of the redirections matters: standard error goes to the pipe first, then standard
    // output alone is thrown away.
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + environment + " '" +
                                OVRANE_PROGRAM + "' 2>&1 >/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) output += buffer.data();
    const int status = ::pclose(pipe);
    // A child ended by a signal has no exit status and gives -1, which cannot equal the expected
    // 1.
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

TEST(NoDisplay, TheProgramSaysSoInOneLineAndEndsWithStatusOne) {
    for (const char* environment : {"", "DISPLAY=:97"}) {
        const auto [output, status] = RunProgram(environment);
        EXPECT_EQ(output, std::string(NoDisplayMessage) + "\n") << environment;
        EXPECT_EQ(status, 1) << environment;
    }
}

}  // namespace
