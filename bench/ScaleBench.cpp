// The scale table: the first start, a later start, and the library's and a jukebox's save
// and load at 1,000 to 1,000,000 songs, each in a fresh process whose peak memory is read
// when it ends, so the growth shows beside the times. Run with --scale [largest].
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchHarness.h"
#include "BenchTrees.h"
#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "library/DataFolders.h"
#include "library/SongRecord.h"
#include "platform/PathHelpers.h"
#include "program/Main.h"
#include "scan/MountTableDriveSource.h"
#include "startup/App.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/StartupFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* ScaleRootVariable = "OVRANE_SCALE_ROOT";
constexpr int SongsPerFolder = 200;

// The machine of one size: an application folder, a drive with the songs in folders of
// 200, its mount table, the runtime file and the player at the drive's root.
struct ScaleMachine {
    std::string Root;
    std::string AppFolder = Root + "app/";
    std::string Drive = Root + "drive/";
    std::string System = Root + "system/";
    std::string JukeBoxFile = Root + "app/Grouping/scale.juk";

    std::shared_ptr<const DriveListSource> Drives() const {
        return std::make_shared<MountTableDriveSource>(std::vector<std::string>{Root + "mounts"});
    }
    RuntimeFileCheck RuntimeFile() const { return {System, "libmpg123.so.0", "-"}; }

    void Make(long songs) const {
        for (const std::string& folder : {AppFolder, Drive, System}) MakeFolder(folder);
        WriteBytes(Root + "mounts", "scale-disk " + Drive.substr(0, Drive.size() - 1) + " ext4 rw 0 0\n");
        MakeEmptyFile(System + "libmpg123.so.0");
        MakeEmptyFile(Drive + "ovplayer");
        for (long song = 0; song < songs; ++song) {
            const std::string folder = Drive + "Album " + std::to_string(song / SongsPerFolder) + "/";
            if (song % SongsPerFolder == 0) MakeFolder(folder);
            MakeEmptyFile(folder + "Song " + std::to_string(song) + ".mp3");
        }
    }
};

ScaleMachine MachineOfParent() {
    const char* root = std::getenv(ScaleRootVariable);
    return {root != nullptr ? root : "/nonexistent/"};
}

double SecondsOf(const std::function<void()>& work) {
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The start-up over plain windows; the first start's sample jukebox is saved as the last
// one afterwards, untimed, so the later start reopens it.
double TimedStart(bool saveTheJukeBox) {
    const ScaleMachine machine = MachineOfParent();
    App application(machine.AppFolder);
    ScriptedDialogs dialogs;
    RecordingStartupWindows windows;
    PlainWindows jukeboxes(application.Library);
    StartupParts parts{dialogs, windows, jukeboxes.Registry, machine.RuntimeFile(), machine.Drives(), {}, {}};
    const double seconds = SecondsOf([&] { Main(application, parts); });
    if (!dialogs.Messages.empty()) std::fprintf(stderr, "start-up said: %s\n", dialogs.Messages[0].Text.c_str());
    if (saveTheJukeBox && !jukeboxes.Made.empty()) {
        jukeboxes.Made.front()->Tree().Save(machine.JukeBoxFile);
        application.Settings.LocOfLastSavedJukeBox(machine.JukeBoxFile);
        application.Settings.Save(application.SettingsFilePath);
    }
    std::fflush(stdout);
    std::printf("%.6f\n", seconds);
    std::fflush(stdout);
    std::_Exit(0);  // what the program frees at its end is no part of the figure
}

const BenchTask FirstStart("scale-first-start", [] { return TimedStart(true); });
const BenchTask LaterStart("scale-later-start", [] { return TimedStart(false); });

App& LoadedApp(const ScaleMachine& machine) {
    static App application(machine.AppFolder);
    application.Settings.GetandLoadIniInfo(application.SettingsFilePath);
    return application;
}

const BenchTask LibraryLoad("scale-library-load", [] {
    App& application = LoadedApp(MachineOfParent());
    return SecondsOf([&] { application.Library.LoadMain(); });
});

const BenchTask LibrarySave("scale-library-save", [] {
    App& application = LoadedApp(MachineOfParent());
    application.Library.LoadMain();
    return SecondsOf([&] { application.Library.Save(); });
});

const BenchTask JukeBoxLoad("scale-jukebox-load", [] {
    const ScaleMachine machine = MachineOfParent();
    JukeBoxTree tree;
    AddSongListColumns(tree);
    return SecondsOf([&] { tree.LoadFromFile(machine.JukeBoxFile); });
});

const BenchTask JukeBoxSave("scale-jukebox-save", [] {
    const ScaleMachine machine = MachineOfParent();
    JukeBoxTree tree;
    AddSongListColumns(tree);
    tree.LoadFromFile(machine.JukeBoxFile);
    return SecondsOf([&] { tree.Save(machine.JukeBoxFile); });
});

struct Measured {
    double Seconds = -1;
    long PeakKilobytes = 0;
};

// Runs a task in a fresh process and reads the number it prints and its peak memory.
Measured RunMeasured(const std::string& task, const ScaleMachine& machine) {
    Measured measured;
    const std::string program = RunningProgramPath();
    int pipe[2];
    if (::pipe(pipe) != 0) return measured;
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
    variables.push_back(std::string(ScaleRootVariable) + "=" + machine.Root);
    std::vector<char*> envp;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::string programText = program, option = "--task", name = task;
    char* argv[] = {programText.data(), option.data(), name.data(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], 1);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, program.c_str(), &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    if (failed != 0) {
        ::close(pipe[0]);
        return measured;
    }
    std::string output;
    char buffer[256];
    for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
        output.append(buffer, static_cast<std::size_t>(got));
    ::close(pipe[0]);
    int status = 0;
    rusage usage{};
    if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return measured;
    measured.Seconds = std::atof(output.c_str());
    measured.PeakKilobytes = usage.ru_maxrss;
    return measured;
}

std::string Cell(const Measured& measured) {
    if (measured.Seconds < 0) return "failed";
    char text[64];
    std::snprintf(text, sizeof text, "%.3f s, %.0f MB", measured.Seconds, measured.PeakKilobytes / 1024.0);
    return text;
}

}  // namespace

int RunScaleTable(long largest) {
    const std::vector<std::pair<std::string, std::string>> steps{
        {"scale-first-start", "first start"},   {"scale-later-start", "later start"},
        {"scale-library-save", "library save"}, {"scale-library-load", "library load"},
        {"scale-jukebox-save", "jukebox save"}, {"scale-jukebox-load", "jukebox load"}};
    std::printf("| songs |");
    for (const auto& step : steps) std::printf(" %s |", step.second.c_str());
    std::printf("\n|---:|");
    for (std::size_t k = 0; k < steps.size(); ++k) std::printf("---:|");
    std::printf("\n");
    int failures = 0;
    for (long songs = 1000; songs <= largest; songs *= 10) {
        TempFolder folder;
        const ScaleMachine machine{folder.Path()};
        machine.Make(songs);
        SettleDisk();
        std::printf("| %ld |", songs);
        for (const auto& step : steps) {
            const Measured measured = RunMeasured(step.first, machine);
            failures += measured.Seconds < 0;
            std::printf(" %s |", Cell(measured).c_str());
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    return failures > 0 ? 1 : 0;
}
