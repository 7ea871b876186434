#include "support/PulseAudioServer.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

#include "support/ProgramRun.h"
#include "support/TestFiles.h"

namespace {

bool Answers(const std::string& address, const std::string& home) {
    return RunProgram({"pactl", "--server=" + address, "info"}, 3000, {"HOME=" + home}) == 0;
}

}  // namespace

PulseAudioServer::PulseAudioServer() {
    const std::string home = Home();
    Runtime = Folder.Make("runtime");
    ::chmod(home.c_str(), 0700);
    ::chmod(Runtime.c_str(), 0700);
    const std::string config = Folder.Path() + "server.pa";
    WriteBytes(config,
               "load-module module-native-protocol-unix auth-anonymous=1\n"
               "load-module module-null-sink sink_name=" +
                   std::string(SinkName) + " rate=" + std::to_string(Rate) +
                   " channels=2\n"
                   "set-default-sink " +
                   std::string(SinkName) + "\n");
    const std::string log = Folder.Path() + "server.log";
    // Not a system server, no real-time or raised priority, no idle exit: a plain private
    // process that runs until it is ended.
    Pid = StartProgram(
        {"pulseaudio", "-n", "-F", config, "--daemonize=no", "--system=false", "--exit-idle-time=-1", "--disallow-exit",
         "--use-pid-file=false", "--realtime=false", "--high-priority=false", "--log-target=stderr"},
        {"HOME=" + home, "XDG_RUNTIME_DIR=" + Runtime}, log);
    if (Pid < 0) {
        Trouble = "pulseaudio could not be started";
        return;
    }
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!Answers(Address(), home)) {
        const bool ended = ChildHasEnded(Pid);
        if (ended || std::chrono::steady_clock::now() > giveUp) {
            Trouble = ended ? "pulseaudio ended at once (is it installed?)" : "pulseaudio did not answer within 10 s";
            if (!ended) EndChild(Pid);
            Pid = -1;
            if (std::filesystem::exists(log)) Trouble += "; its output:\n" + ReadBytes(log);
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

PulseAudioServer::~PulseAudioServer() {
    if (Pid <= 0) return;
    // The variables are cleared only while they still name this server; the address holds its own
    // temporary folder, so a test that has since pointed clients at another server keeps that
    // setting.
    if (const char* pointed = std::getenv("PULSE_SERVER"); pointed != nullptr && pointed == Address()) {
        ::unsetenv("PULSE_SERVER");
        ::unsetenv("PULSE_COOKIE");
    }
    // The folder is a member and is removed after this body, when the server has been told to end.
    EndChild(Pid);
}

std::string PulseAudioServer::Home() const { return Folder.Make("home"); }

std::string PulseAudioServer::Address() const { return "unix:" + Runtime + "pulse/native"; }

void PulseAudioServer::PointClientsHere() const {
    ::setenv("PULSE_SERVER", Address().c_str(), 1);
    // The server takes anyone; a client that finds no cookie would make one in the real home.
    ::setenv("PULSE_COOKIE", (Home() + "client-cookie").c_str(), 1);
}

PulseAudioServer::Recording::Recording(const PulseAudioServer& server) : Path(server.Folder.Path() + "recording.raw") {
    if (!server.Running()) return;
    Pid = StartProgram(
        {"parec", "--server=" + server.Address(), "--device=" + std::string(SinkName) + ".monitor", "--raw",
         "--format=s16le", "--rate=" + std::to_string(Rate), "--channels=2", "--latency-msec=20", Path},
        {"HOME=" + server.Home()});
}

PulseAudioServer::Recording::~Recording() { EndChild(Pid); }

bool PulseAudioServer::Recording::WaitUntilRecording(double seconds) const {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    std::error_code error;
    while (Started() && std::chrono::steady_clock::now() < giveUp) {
        if (std::filesystem::file_size(Path, error) > 0 && !error) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

std::string PulseAudioServer::Recording::SoFar() const {
    return std::filesystem::exists(Path) ? ReadBytes(Path) : std::string();
}

std::string PulseAudioServer::Recording::Stop() {
    // The recorder is ended before its file is read, so the bytes are no longer growing. Resetting
    // Pid then keeps the destructor from ending that process id a second time.
    EndChild(Pid);
    Pid = -1;
    return std::filesystem::exists(Path) ? ReadBytes(Path) : std::string();
}
