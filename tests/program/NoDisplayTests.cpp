#include <gtest/gtest.h>
#include <sys/wait.h>
#include <xcb/xcb.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "platform/PathHelpers.h"
#include "startup/NoDisplayGuard.h"

namespace {

// Runs a shell command; what it wrote to the pipe and its exit status.
std::pair<std::string, int> OutputOf(const std::string& command) {
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr) output += buffer.data();
    const int status = ::pclose(pipe);
    return {output, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

// Runs a shell command; its standard error and exit status.
std::pair<std::string, int> ErrorOutputOf(const std::string& command) { return OutputOf(command + " 2>&1 >/dev/null"); }

// Runs the program without any display but what `environment` names.
std::pair<std::string, int> RunProgram(const std::string& environment) {
    return ErrorOutputOf("env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM " + environment + " '" + OVRANE_PROGRAM +
                         "'");
}

TEST(NoDisplay, TheProgramSaysSoInOneLineAndEndsWithStatusOne) {
    const auto [output, status] = RunProgram("");
    EXPECT_EQ(output, std::string(NoDisplayMessage) + "\n");
    EXPECT_EQ(status, 1);
}

// A display that is named but cannot be used is no missing display: the one line names it
// and says what the toolkit said, whatever the toolkit's reason.
TEST(NoDisplay, ADisplayThatCannotBeUsedIsNamedWithWhatTheToolkitSaid) {
    const struct {
        const char* Environment;
        const char* ToolkitSaid;
    } cases[] = {
        {"DISPLAY=:97", "could not connect to display :97."},
        {"DISPLAY=:97 QT_QPA_PLATFORM=nosuchplatform", "Could not find the Qt platform plugin \"nosuchplatform\""},
    };
    for (const auto& [environment, toolkitSaid] : cases) {
        const auto [output, status] = RunProgram(environment);
        EXPECT_EQ(output.rfind(std::string(DisplayFailurePrefix) + " on the display \":97\": ", 0), 0u) << output;
        EXPECT_NE(output.find(toolkitSaid), std::string::npos) << output;
        EXPECT_EQ(output.find('\n'), output.size() - 1) << output;  // one line
        EXPECT_EQ(status, 1) << environment;
    }
}

TEST(DisplayFailureLine, TurnsTheToolkitsMessagesIntoOneLine) {
    EXPECT_EQ(DisplayFailureLine(":1", {"could not connect to display :1", "It failed.\nFor good.\n\nPlugins: a, b"}),
              std::string(DisplayFailurePrefix) +
                  " on the display \":1\": could not connect to display :1. It failed. For good.");
    EXPECT_EQ(DisplayFailureLine("", {"  gone  "}), std::string(DisplayFailurePrefix) + ": gone.");
}

// Starts on a real X server of the test's own (xvfb-run, which this test runs itself under).
// Another client connects to it and leaves again every millisecond or so in bursts, as on
// a busy desktop; the X server drops a newcomer that meets such a leaving (without the
// start made again, a quarter to three quarters of these starts failed here). Every start
// must still come up.
TEST(RealDisplay, EveryStartComesUpOnAnXServerBusyWithOtherClients) {
    if (std::getenv("OVRANE_REAL_X_SERVER") == nullptr) {
        if (std::system("command -v xvfb-run >/dev/null") != 0) GTEST_SKIP() << "no xvfb-run";
        const auto [output, status] = OutputOf("OVRANE_REAL_X_SERVER=1 xvfb-run -a -s '-screen 0 640x480x24' '" +
                                               RunningProgramPath() + "' --gtest_filter=RealDisplay.* 2>&1");
        EXPECT_EQ(status, 0) << output;
        return;
    }
    std::atomic<bool> stop{false};
    std::thread otherClients([&stop] {
        while (!stop) {
            // A burst of clients coming and going, then a lull.
            for (int k = 0; k < 50 && !stop; ++k) {
                int screen = 0;
                xcb_disconnect(xcb_connect(nullptr, &screen));
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    for (int start = 1; start <= 20; ++start) {
        const auto [output, status] = ErrorOutputOf(std::string("QT_QPA_PLATFORM=xcb '") + DISPLAY_START_PROBE + "'");
        EXPECT_EQ(status, 0) << "start " << start << ": " << output;
        EXPECT_EQ(output.find("ovrane:"), std::string::npos) << output;
    }
    stop = true;
    otherClients.join();
}

}  // namespace
