// The real program as the desktop starts it: its command line read without a display, a
// jukebox file named on it opened, and one program per user, a later start handing its file
// to the running one. Each run has a machine of its own: the program copied into a fresh
// application folder with a small library and settings (so no start-up searches the disks),
// its own runtime, configuration and home folders, and Qt's offscreen platform.

#include <gtest/gtest.h>

#include <QSettings>
#include <chrono>
#include <filesystem>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>

#include "explorer/JukeBoxTree.h"
#include "extras/frmTip.h"
#include "library/DataFolders.h"
#include "library/clsINI.h"
#include "platform/LocalSocket.h"
#include "startup/App.h"
#include "startup/AppFolderRule.h"
#include "support/LibraryRows.h"
#include "support/ProgramRun.h"
#include "support/SilentMp3.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/WaitUntil.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// Whole programs start here, each with a start-up of its own: more patience than one answer
// of a player takes.
bool WaitForProgram(const std::function<bool()>& condition) { return WaitUntil(condition, 30s); }

struct DesktopMachine {
    TempFolder Root;
    std::string AppFolder = Root.Make("app");
    std::string Runtime = Root.Make("runtime");
    std::string Music = Root.Make("music");
    std::string Program = AppFolder + "ovrane";
    std::vector<std::pair<pid_t, std::string>> Started;

    DesktopMachine() {
        fs::permissions(Runtime, fs::perms::owner_all);
        fs::copy_file(OVRANE_PROGRAM, Program);
        MakeFolders(GroupingSystemFolderOf(AppFolder));
        App app(AppFolder);
        app.Settings.CreateNewIniFile(app.SettingsFilePath);
        app.Settings.LocOfWinAmpExe(OVPLAYER_PROGRAM);
        WriteSilentMp3(Music + "song.mp3", 1);
        AppendLibraryRow(app.Library, {Music, "song.mp3", "1", "1"});
        app.Library.WriteOutMp3DirectoryLocations();
        // No modal tip waits at the end of a start-up.
        QSettings(QString::fromStdString(Root.Path() + "config/Ovrane/Ovrane.conf"), QSettings::IniFormat)
            .setValue(ShowTipsAtStartupKey, "0");
    }
    ~DesktopMachine() {
        for (const auto& [pid, output] : Started) EndChild(pid);
    }

    std::vector<std::string> Environment() const {
        std::string runtime = Runtime;
        runtime.pop_back();
        return {"QT_QPA_PLATFORM=offscreen", "XDG_RUNTIME_DIR=" + runtime, "HOME=" + Root.Path() + "home",
                "XDG_CONFIG_HOME=" + Root.Path() + "config", "XDG_DATA_HOME=" + Root.Path() + "data"};
    }

    pid_t Start(const std::vector<std::string>& arguments = {}) {
        std::vector<std::string> command{Program};
        command.insert(command.end(), arguments.begin(), arguments.end());
        const std::string output = Root.Path() + "output" + std::to_string(Started.size());
        const pid_t pid = StartProgram(command, Environment(), output);
        Started.emplace_back(pid, output);
        return pid;
    }

    std::string Output(std::size_t start) const { return ReadBytes(Started.at(start).second); }

    // A jukebox file with one root folder of that name.
    std::string JukeBoxFile(const std::string& name) const {
        JukeBoxTree tree;
        tree.AddRoot(name);
        const std::string path = Music + name + ".juk";
        EXPECT_TRUE(tree.Save(path));
        return path;
    }

    // The jukebox the program opened last, as File, Open records it in the settings.
    std::string LatestJukeBox() const {
        clsINI settings(AppFolder);
        settings.GetandLoadIniInfo(GroupingSystemFolderOf(AppFolder) + "TheOrganizer.ini");
        return settings.LocOfLastSavedJukeBox();
    }

    bool ProgramListens() const { return fs::exists(Runtime + "ovrane/socket"); }
};

TEST(ProgramOnTheDesktop, HelpVersionAndAWrongCommandLineAreAnsweredWithoutADisplay) {
    DesktopMachine machine;
    const std::vector<std::string> noDisplay{"DISPLAY=", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM="};
    const std::string output = machine.Root.Path() + "said";
    const struct {
        std::vector<std::string> Arguments;
        int Status;
        std::string Said;
    } cases[] = {
        {{"--help"}, 0, "Usage: ovrane [FILE.juk]\n"},
        {{"--version"}, 0, "ovrane 1."},
        {{"--bogus"}, 2, "ovrane: unknown option '--bogus'; try 'ovrane --help'\n"},
        {{"a.juk", "b.juk"}, 2, "ovrane: one jukebox file at a time"},
    };
    for (const auto& given : cases) {
        std::vector<std::string> command{machine.Program};
        command.insert(command.end(), given.Arguments.begin(), given.Arguments.end());
        EXPECT_EQ(RunProgram(command, 20000, noDisplay, output), given.Status) << given.Arguments[0];
        EXPECT_EQ(ReadBytes(output).rfind(given.Said, 0), 0u) << ReadBytes(output);
    }
    // Nothing of the user's was touched.
    EXPECT_FALSE(fs::exists(machine.Runtime + "ovrane"));
}

TEST(ProgramOnTheDesktop, AJukeboxFileOnTheCommandLineIsOpenedOnceTheStartUpIsDone) {
    DesktopMachine machine;
    const std::string party = machine.JukeBoxFile("party");
    const pid_t program = machine.Start({party});
    EXPECT_TRUE(WaitForProgram([&] { return machine.LatestJukeBox() == party; })) << machine.Output(0);
    EXPECT_FALSE(ChildHasEnded(program)) << machine.Output(0);
}

TEST(ProgramOnTheDesktop, ALaterStartHandsItsFileToTheRunningProgramAndEnds) {
    DesktopMachine machine;
    const pid_t running = machine.Start();
    ASSERT_TRUE(WaitForProgram([&] { return machine.ProgramListens(); })) << machine.Output(0);
    const std::string party = machine.JukeBoxFile("party");
    // Named relative to the later start's own folder: the running program is elsewhere.
    const fs::path here = fs::current_path();
    fs::current_path(machine.Music);
    const pid_t later = machine.Start({"party.juk"});
    fs::current_path(here);
    EXPECT_TRUE(WaitForProgram([&] { return ChildHasEnded(later); })) << machine.Output(1);
    EXPECT_EQ(RunProgram({machine.Program}, 30000, machine.Environment()), 0);
    EXPECT_TRUE(WaitForProgram([&] { return machine.LatestJukeBox() == party; })) << machine.Output(0);
    EXPECT_FALSE(ChildHasEnded(running)) << machine.Output(0);
    EXPECT_EQ(machine.Output(1), "");
}

TEST(ProgramOnTheDesktop, AProgramThatWasKilledStopsNoNewStart) {
    DesktopMachine machine;
    const pid_t crashed = machine.Start();
    ASSERT_TRUE(WaitForProgram([&] { return machine.ProgramListens(); })) << machine.Output(0);
    ::kill(crashed, SIGKILL);
    ASSERT_TRUE(WaitForProgram([&] { return ChildHasEnded(crashed); }));
    ASSERT_TRUE(machine.ProgramListens());  // its socket file is still there

    const std::string party = machine.JukeBoxFile("party");
    const pid_t next = machine.Start({party});
    EXPECT_TRUE(WaitForProgram([&] { return machine.LatestJukeBox() == party; })) << machine.Output(1);
    // The new program is the one a later start finds.
    EXPECT_EQ(RunProgram({machine.Program}, 30000, machine.Environment()), 0);
    EXPECT_FALSE(ChildHasEnded(next));
}

// The runtime folder of a start not the user's alone: made first by another user (a start
// without XDG_RUNTIME_DIR meets /tmp/ovrane-<uid>), open to everyone, or not writable.
enum class BadRuntimeFolder { OwnedByAnother, OpenToAll, ReadOnly };

TEST(ProgramOnTheDesktop, WhereTheRuntimeFolderIsNotTheUsersAloneALaterStartStillHandsOver) {
    const bool root = ::geteuid() == 0;
    for (const BadRuntimeFolder bad :
         {BadRuntimeFolder::OwnedByAnother, BadRuntimeFolder::OpenToAll, BadRuntimeFolder::ReadOnly}) {
        SCOPED_TRACE(static_cast<int>(bad));
        if (bad == BadRuntimeFolder::OwnedByAnother && !root) continue;  // no other user to be
        DesktopMachine machine;
        std::vector<std::string> environment = machine.Environment();
        std::vector<std::string> prefix;
        std::string runtime = machine.Runtime;
        runtime.pop_back();
        if (bad == BadRuntimeFolder::OwnedByAnother) {
            const std::string temporary = machine.Root.Make("tmp");
            const std::string taken = temporary + "ovrane-" + std::to_string(::geteuid());
            ASSERT_EQ(::mkdir(taken.c_str(), 0700), 0);
            ASSERT_EQ(::chown(taken.c_str(), 65534, 65534), 0);  // nobody
            std::erase_if(environment,
                          [](const std::string& entry) { return entry.rfind("XDG_RUNTIME_DIR=", 0) == 0; });
            environment.push_back("XDG_RUNTIME_DIR=");
            environment.push_back("TMPDIR=" + temporary);
        } else if (bad == BadRuntimeFolder::OpenToAll) {
            fs::create_directory(machine.Runtime + "ovrane");
            fs::permissions(machine.Runtime + "ovrane", fs::perms::all);
        } else {
            fs::permissions(machine.Runtime, fs::perms::owner_read | fs::perms::owner_exec);
            // The administrator writes anywhere but on a read-only mount: one of its own.
            if (root) prefix = {"unshare", "-m", "sh", "-c", "mount -o bind,ro \"$0\" \"$0\" && exec \"$@\"", runtime};
        }
        const auto start = [&](const std::vector<std::string>& arguments) {
            std::vector<std::string> command = prefix;
            command.push_back(machine.Program);
            command.insert(command.end(), arguments.begin(), arguments.end());
            const std::string output = machine.Root.Path() + "output" + std::to_string(machine.Started.size());
            machine.Started.emplace_back(StartProgram(command, environment, output), output);
            return machine.Started.back().first;
        };

        const pid_t running = start({});
        ASSERT_TRUE(WaitForProgram([&] { return fs::exists(machine.AppFolder + "ovrane.socket"); }))
            << machine.Output(0);
        const std::string party = machine.JukeBoxFile("party");
        const pid_t later = start({party});
        EXPECT_TRUE(WaitForProgram([&] { return machine.LatestJukeBox() == party; })) << machine.Output(0);
        EXPECT_TRUE(WaitForProgram([&] { return ChildHasEnded(later); }));
        // Neither says a word of its own (the toolkit may warn of the runtime folder).
        EXPECT_EQ(machine.Output(0).find("ovrane:"), std::string::npos) << machine.Output(0);
        EXPECT_EQ(machine.Output(1).find("ovrane:"), std::string::npos) << machine.Output(1);
        EXPECT_FALSE(ChildHasEnded(running));
        fs::permissions(machine.Runtime, fs::perms::owner_all);
    }
}

TEST(ProgramOnTheDesktop, ConnectionsThatSayNothingHoldUpNoLaterStart) {
    DesktopMachine machine;
    const pid_t running = machine.Start();
    ASSERT_TRUE(WaitForProgram([&] { return machine.ProgramListens(); })) << machine.Output(0);
    // More than the program's queue of connections holds, each of them silent.
    std::vector<LocalSocket> silent;
    for (int k = 0; k < 24; ++k) {
        silent.push_back(
            LocalSocket::ConnectBefore(machine.Runtime + "ovrane/socket", std::chrono::steady_clock::now() + 10s));
        EXPECT_TRUE(silent.back().IsOpen()) << k;
    }
    const std::string party = machine.JukeBoxFile("party");
    const pid_t later = machine.Start({party});
    EXPECT_TRUE(WaitForProgram([&] { return machine.LatestJukeBox() == party; })) << machine.Output(0);
    EXPECT_TRUE(WaitForProgram([&] { return ChildHasEnded(later); }));
    EXPECT_EQ(machine.Output(1), "");
    EXPECT_FALSE(ChildHasEnded(running));
}

// An X server of the test's own, on a display number it chose itself.
struct OwnXServer {
    TempFolder Folder;
    pid_t Pid = StartProgram({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"}, {},
                             Folder.Path() + "display");
    std::string Display;

    OwnXServer() {
        WaitForProgram([&] {
            const std::string said = fs::exists(Folder.Path() + "display") ? ReadBytes(Folder.Path() + "display") : "";
            if (said.empty() || said.back() != '\n') return false;
            Display = ":" + said.substr(0, said.size() - 1);
            return true;
        });
    }
    ~OwnXServer() { EndChild(Pid); }
};

// The processes, other than this one, whose environment holds `entry`: what a program
// given a home folder of its own started, and left behind.
std::vector<int> ProcessesWithEnvironmentEntry(const std::string& entry) {
    const std::string nul(1, '\0');
    std::vector<int> found;
    for (const auto& process : fs::directory_iterator("/proc")) {
        const std::string name = process.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos || std::stoi(name) == ::getpid()) continue;
        std::ifstream file(process.path() / "environ", std::ios::binary);
        const std::string environment((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        if ((nul + environment).find(nul + entry + nul) != std::string::npos) found.push_back(std::stoi(name));
    }
    return found;
}

TEST(ProgramOnTheDesktop, WithoutASessionBusNoBusIsStartedForTheProgram) {
    DesktopMachine machine;
    OwnXServer server;
    ASSERT_FALSE(server.Display.empty()) << "Xvfb (package xvfb) did not start";
    // Neither a bus address nor a bus socket in the runtime folder: the toolkit would start one.
    ::unsetenv("DBUS_SESSION_BUS_ADDRESS");
    std::string home = machine.Root.Make("home");  // where a started bus keeps its address
    const std::string party = machine.JukeBoxFile("party");
    std::vector<std::string> environment = machine.Environment();
    for (std::string& entry : environment)
        if (entry.rfind("QT_QPA_PLATFORM=", 0) == 0) entry = "QT_QPA_PLATFORM=xcb";
    environment.push_back("DISPLAY=" + server.Display);
    const std::string output = machine.Root.Path() + "output";
    const pid_t program = StartProgram({machine.Program, party}, environment, output);
    EXPECT_TRUE(WaitForProgram([&] { return machine.LatestJukeBox() == party; })) << ReadBytes(output);
    EndChild(program);

    home.pop_back();
    const std::vector<int> leftBehind = ProcessesWithEnvironmentEntry("HOME=" + home);
    for (int pid : leftBehind) ::kill(pid, SIGKILL);
    EXPECT_TRUE(leftBehind.empty()) << "a bus was started for the program and outlived it";
}

}  // namespace
