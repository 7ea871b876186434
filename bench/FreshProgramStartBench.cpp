// The first start as a person waits for it: the built program itself in a fresh process,
// from its start to the shown Tip of the Day, over 5,000 songs with both tags in 20,000
// folders on a disk of their own, against a fresh bare Qt program (bench/floor) that shows a
// dialog, walks the same disk by the listings' type bytes and reads each song's tag blocks.
// What the in-process lines leave out is all in here: loading the program and its
// libraries, the platform plugin and the fonts, the frame and its windows, the progress
// window's pauses before every entry of the machine's mount table, the saves' flushes on a
// real disk, the Tip of the Day.
//
// A first start searches every fixed disk of the machine, so the program must see only its
// own. The suite runs in a private mount namespace (as root): the songs on an ext4 image in
// the build folder mounted through a loop device, and every other disk file system of the
// machine reported removable there (a file holding "1" mounted over its disk's flag), so
// that the mount table the program reads names one fixed disk, the songs'. Its data folder
// and the image lie in the build folder, on the machine's real disk: its saves flush there.
// Without root the line is left out, and the run says so.
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "BenchTrees.h"
#include "TaggedSongs.h"
#include "extras/frmTip.h"
#include "platform/PathHelpers.h"
#include "scan/DriveType.h"
#include "scan/MountTableDriveSource.h"
#include "support/TestFiles.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

constexpr const char* FloorLine = "floor: ";
// A start that has not shown its tip by then is taken as failed.
constexpr auto LongestStart = std::chrono::seconds(120);

bool RunCommand(const std::string& command) {
    if (std::system(command.c_str()) == 0) return true;
    std::printf("  failed: %s\n", command.c_str());
    return false;
}

// The folder of the disk's flag in /sys for a block device, as the program finds it.
std::string RemovableFlagOf(const std::string& device) {
    struct stat info {};
    if (device.empty() || device.front() != '/' || ::stat(device.c_str(), &info) != 0 || !S_ISBLK(info.st_mode))
        return {};
    std::error_code error;
    fs::path folder = fs::canonical(
        "/sys/dev/block/" + std::to_string(major(info.st_rdev)) + ":" + std::to_string(minor(info.st_rdev)), error);
    if (error) return {};
    if (fs::exists(folder / "partition")) folder = folder.parent_path();
    return fs::exists(folder / "removable") ? (folder / "removable").string() : std::string();
}

// The private machine: made in the constructor, unmounted in the destructor (the loop
// device goes with the last unmount). Ready() says whether the program sees exactly one
// fixed disk, the songs'.
class PrivateDisk {
public:
    // `folder` as the mount table will name it: no doubled or trailing separators.
    explicit PrivateDisk(const std::string& folder)
        : Folder(fs::weakly_canonical(folder).string() + "/"), Drive(Folder + "drive/") {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            std::perror("  a private mount namespace");
            return;
        }
        MakeFolder(Drive);
        const std::string image = Folder + "songs.ext4";
        if (!RunCommand("truncate -s 1G '" + image + "' && mkfs.ext4 -q -F -N 200000 '" + image + "'") ||
            !RunCommand("mount -o loop '" + image + "' '" + Drive + "'"))
            return;
        Mounted.push_back(Drive);
        WriteBytes(Folder + "removable", "1\n");
        MountTableDriveSource table;
        std::vector<MountedDrive> drives;
        if (!table.ReadDrives(drives)) return;
        for (const MountedDrive& drive : drives) {
            if (drive.Root == Drive || KindOf(drive, table) != DriveKind::Fixed) continue;
            const std::string flag = RemovableFlagOf(drive.Device);
            if (flag.empty()) continue;
            if (::mount((Folder + "removable").c_str(), flag.c_str(), nullptr, MS_BIND, nullptr) != 0) {
                std::perror(flag.c_str());
                return;
            }
            Mounted.push_back(flag);
        }
        drives.clear();
        if (!table.ReadDrives(drives)) return;
        long fixed = 0;
        bool songsFixed = false;
        for (const MountedDrive& drive : drives) {
            if (KindOf(drive, table) != DriveKind::Fixed) continue;
            ++fixed;
            songsFixed = songsFixed || drive.Root == Drive;
        }
        IsReady = fixed == 1 && songsFixed;
        if (!IsReady) std::printf("  the program would still search %ld other fixed disk(s) here\n", fixed);
    }
    ~PrivateDisk() {
        for (auto mount = Mounted.rbegin(); mount != Mounted.rend(); ++mount) ::umount2(mount->c_str(), MNT_DETACH);
    }
    PrivateDisk(const PrivateDisk&) = delete;
    PrivateDisk& operator=(const PrivateDisk&) = delete;

    bool Ready() const { return IsReady; }
    const std::string Folder;
    const std::string Drive;

private:
    static DriveKind KindOf(const MountedDrive& drive, const MountTableDriveSource& table) {
        return DriveKindOfMount(drive.FileSystemType, table.DeviceIsRemovable(drive.Device));
    }
    std::vector<std::string> Mounted;
    bool IsReady = false;
};

// A fresh process of `arguments`, with `environment` added, timed from its start until it
// writes a line beginning with `line` on its error output; that line goes to `said`. The
// process and what it started are ended then (it is in a process group of its own). -1
// when it did not start, ended first or did not say it in time.
double SecondsUntilLine(const std::vector<std::string>& arguments, const std::vector<std::string>& environment,
                        const std::string& line, std::string& said) {
    std::vector<std::string> variables;
    for (char** variable = environ; *variable != nullptr; ++variable) variables.emplace_back(*variable);
    variables.insert(variables.end(), environment.begin(), environment.end());
    std::vector<char*> envp, argv;
    for (std::string& variable : variables) envp.push_back(variable.data());
    envp.push_back(nullptr);
    std::vector<std::string> words = arguments;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int output[2];
    if (::pipe2(output, O_CLOEXEC) != 0) return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_adddup2(&actions, output[1], 2);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    posix_spawnattr_setpgroup(&attributes, 0);
    const auto start = std::chrono::steady_clock::now();
    pid_t child = 0;
    const int failed = ::posix_spawn(&child, argv[0], &actions, &attributes, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    ::close(output[1]);
    if (failed != 0) {
        ::close(output[0]);
        return -1;
    }
    std::string text;
    double seconds = -1;
    const auto giveUp = start + LongestStart;
    while (seconds < 0 && std::chrono::steady_clock::now() < giveUp) {
        pollfd wait{output[0], POLLIN, 0};
        if (::poll(&wait, 1, 1000) <= 0) continue;
        char bytes[4096];
        const ssize_t got = ::read(output[0], bytes, sizeof bytes);
        if (got <= 0) break;
        text.append(bytes, static_cast<std::size_t>(got));
        for (std::size_t at = 0; (at = text.find(line, at)) != std::string::npos; ++at) {
            if (at != 0 && text[at - 1] != '\n') continue;
            const std::size_t end = text.find('\n', at);
            if (end == std::string::npos) break;
            seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            said = text.substr(at, end - at);
            break;
        }
    }
    if (seconds < 0) said = text.substr(0, 2000);
    ::close(output[0]);
    ::kill(-child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    return seconds;
}

// Files beside the built program that it needs in its folder: itself, the player it finds
// there, its shipped texts.
bool PlaceProgram(const std::string& built, const std::string& folder) {
    for (const char* name : {"ovrane", "ovplayer", "TIPOFDAY.TXT", "readme.txt", "ovhelp.hlp"}) {
        const std::string from = built + name, to = folder + name;
        if (!fs::exists(from)) {
            if (std::string(name) == "ovrane" || std::string(name) == "ovplayer") {
                std::printf("  %s is not built\n", from.c_str());
                return false;
            }
            continue;
        }
        // A hard link is the built file itself; a copy where the folders lie apart.
        std::error_code error;
        fs::create_hard_link(from, to, error);
        if (error) fs::copy_file(from, to, error);
        if (error) return false;
    }
    return true;
}

void FreshProgramFirstStart() {
    if (::geteuid() != 0) {
        std::printf("the fresh program's first start needs a private mount namespace (root): no line\n");
        return;
    }
    // The platform of the other start-up lines; a run under a real X server takes that.
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    const std::string built = FolderOfRunningProgram();
    const BenchFolder base(LibraryFolderBase());
    const PrivateDisk disk(base.Path());
    if (!disk.Ready()) {
        ReportValue("First start of the program to its Tip of the Day (no private disk)", -1, "s", 1.5);
        return;
    }
    const std::string app = base.Path() + "app/";
    MakeFolder(app);
    if (!PlaceProgram(built, app)) {
        ReportValue("First start of the program to its Tip of the Day (no program)", -1, "s", 1.5);
        return;
    }
    MakeScanTree(disk.Drive);
    GiveTheTreeBothTags(disk.Drive);
    std::printf("  the songs: ext4 on a loop device over an image in %s (%s); the program's data there too\n",
                base.Path().c_str(), FileSystemNameOf(base.Path()).c_str());

    // Each start is a first one for a new user: no data folder, no settings of the toolkit
    // (so the tip shows, as it does by default), a runtime folder of its own.
    const std::string user = base.Path() + "user/";
    const auto freshUser = [&] {
        std::error_code ignored;
        fs::remove_all(app + "Grouping", ignored);
        fs::remove_all(user, ignored);
        MakeFolder(user);
        for (const char* folder : {"config", "home", "data"}) MakeFolder(user + folder);
        ::mkdir((user + "runtime").c_str(), 0700);
    };
    const std::vector<std::string> environment{"XDG_CONFIG_HOME=" + user + "config", "HOME=" + user + "home",
                                               "XDG_DATA_HOME=" + user + "data", "XDG_RUNTIME_DIR=" + user + "runtime",
                                               std::string(ReportShownVariable) + "=1"};
    // Both sides are timed to their line, not to their end: what a process frees when it
    // goes is no part of what a person waits for. They take turns, as CompareInterleaved's
    // do, after one untimed turn each, the disk settled before each; eleven turns, since a
    // whole start spreads more on a busy machine than a step of it does.
    bool failed = false;
    const auto ours = [&] {
        freshUser();
        SettleDisk();
        std::string said;
        const double seconds = SecondsUntilLine({app + "ovrane"}, environment, ShownReportLine, said);
        if (seconds < 0) std::printf("  the program did not show its tip; it said: %s\n", said.c_str());
        failed = failed || seconds < 0;
        return seconds;
    };
    const auto floor = [&] {
        SettleDisk();
        std::string said;
        const double seconds = SecondsUntilLine({built + "ovrane_bench_floor", disk.Drive}, {}, FloorLine, said);
        if (seconds >= 0 && said.rfind("floor: 5000 songs", 0) != 0) {
            std::printf("  the floor said: %s\n", said.c_str());
            failed = true;
        }
        if (seconds < 0) std::printf("  the floor did not end its work; it said: %s\n", said.c_str());
        failed = failed || seconds < 0;
        return seconds;
    };
    ours();
    floor();
    std::vector<double> oursSeconds, floorSeconds;
    for (int round = 0; round < 11; ++round) {
        oursSeconds.push_back(ours());
        floorSeconds.push_back(floor());
    }
    // 5,000 songs with both tags in 20,000 folders on a disk of their own.
    const std::string name = "First start as a person waits: ovrane to its shown tip, 5,000 tagged songs (" +
                             FileSystemNameOf(disk.Drive) + ") vs a bare Qt dialog + d_type walk + tag reads";
    if (failed) {
        ReportValue(name + ": a start failed", -1, "s", 1.5);
        return;
    }
    ReportRatio(name, Median(oursSeconds), Median(floorSeconds), 1.5);
}

const BenchSuite Suite("StartUp of the program as a person waits for it", FreshProgramFirstStart);

}  // namespace
