// The whole start-up against the least work that gives its result: a later run with a
// 100,000-song library and a saved jukebox of 500,000 items, from the start of a fresh
// process to the shown jukebox window, against a fresh process that shows a bare dialog and
// reads the data files whole and lists the known folders; the same start's core steps
// without windows against that reading and listing alone; a first run over a 5,000-song
// tree of tagged songs against a bare dialog, a walk by the listings' type bytes and plain
// reads of each song's tag blocks, warm and cold.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QDialog>
#include <QSettings>
#include <cstdlib>
#include <fstream>
#include <filesystem>
#include <memory>

#include "BenchFloors.h"
#include "BenchHarness.h"
#include "BenchTrees.h"
#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "extras/ProgramSettingsNames.h"
#include "extras/frmTip.h"
#include "library/DataFolders.h"
#include "library/SongRecord.h"
#include "platform/FileTail.h"
#include "program/Main.h"
#include "program/ProgramParts.h"
#include "scan/DiskScanner.h"
#include "scan/MountTableDriveSource.h"
#include "startup/App.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/StartupFixture.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// A machine for the start-up: an application folder, a drive listed in a mount table of its
// own, the runtime file, and the player on the drive.
// A fresh process of the benchmark finds the machine of its parent by this variable.
constexpr const char* MachineVariable = "OVRANE_BENCH_MACHINE";

struct BenchMachine {
    std::unique_ptr<TempFolder> Owned;
    std::string Root;
    std::string AppFolder = Root + "app/";
    std::string Drive = Root + "drive/";
    std::string System = Root + "system/";
    std::string UserSettings = Root + "user/";

    BenchMachine() : Owned(std::make_unique<TempFolder>()), Root(Owned->Path()) {
        for (const std::string& folder : {AppFolder, Drive, System, UserSettings}) MakeFolder(folder);
        WriteBytes(Root + "mounts", "bench-disk " + Drive.substr(0, Drive.size() - 1) + " ext4 rw 0 0\n");
        MakeEmptyFile(System + "libmpg123.so.0");
        MakeEmptyFile(Drive + "ovplayer");  // found at once: the first folder of the drive
        ::chmod((Drive + "ovplayer").c_str(), 0755);
    }
    // The machine of the parent process, in a fresh one.
    explicit BenchMachine(std::string root) : Root(std::move(root)) {}
    // A machine made in a folder that outlives the benchmark, for a profiler's runs.
    static BenchMachine MadeIn(const std::string& root) {
        BenchMachine machine(root);
        for (const std::string& folder : {machine.AppFolder, machine.Drive, machine.System, machine.UserSettings})
            MakeFolder(folder);
        WriteBytes(root + "mounts",
                   "bench-disk " + machine.Drive.substr(0, machine.Drive.size() - 1) + " ext4 rw 0 0\n");
        MakeEmptyFile(machine.System + "libmpg123.so.0");
        MakeEmptyFile(machine.Drive + "ovplayer");
        ::chmod((machine.Drive + "ovplayer").c_str(), 0755);
        return machine;
    }

    std::shared_ptr<const DriveListSource> Drives() const {
        return std::make_shared<MountTableDriveSource>(std::vector<std::string>{Root + "mounts"});
    }
    std::vector<std::pair<std::string, std::string>> Environment() const { return {{MachineVariable, Root}}; }
    RuntimeFileCheck RuntimeFile() const { return {System, "libmpg123.so.0", "-"}; }
    // Back to a first start: no data folders.
    void ForgetData() const { fs::remove_all(AppFolder + "Grouping"); }
};

[[noreturn]] void EndProcess(bool succeeded);

// One start-up with the real frame, its commands and jukebox windows, the real progress
// window, in a fresh process that ends once the jukebox is shown: a start-up that showed no
// jukebox, or said anything, fails the process.
[[noreturn]] void StartWithWindows(const BenchMachine& machine) {
    App application(machine.AppFolder);
    ScriptedDialogs dialogs;
    ScriptedFileDialog fileDialog;
    const std::unique_ptr<ProgramParts> program =
        MakeProgramParts(application, {.Folders = {machine.AppFolder, true, "", ""},
                                       .RuntimeFile = machine.RuntimeFile(),
                                       .Drives = machine.Drives(),
                                       .Dialogs = &dialogs,
                                       .FileDialog = &fileDialog});
    Main(application, program->Startup);
    QApplication::processEvents();
    const bool shown = program->Frame.isVisible() && program->Commands.Registry().LatestVisibleWindow() != nullptr;
    if (!shown) std::fprintf(stderr, "no jukebox shown\n");
    if (!dialogs.Messages.empty()) std::fprintf(stderr, "start-up said: %s\n", dialogs.Messages[0].Text.c_str());
    EndProcess(shown && dialogs.Messages.empty());
}

// The same start-up over plain windows: the core steps alone. What it made is kept until
// the next start-up is prepared, so that freeing it, which a program only does at its end,
// is not timed.
struct StartWithoutWindows {
    struct Parts {
        App Application;
        ScriptedDialogs Dialogs;
        RecordingStartupWindows Windows;
        PlainWindows JukeBoxes{Application.Library};
        explicit Parts(const std::string& appFolder) : Application(appFolder) {}
    };
    const BenchMachine& Machine;
    std::unique_ptr<Parts> Made;

    void Prepare() {
        Made.reset();
        ReleaseFreeMemory();
        Made = std::make_unique<Parts>(Machine.AppFolder);
    }
    void Run() {
        StartupParts parts{
            Made->Dialogs, Made->Windows, Made->JukeBoxes.Registry, Machine.RuntimeFile(), Machine.Drives(), {}, {}};
        Main(Made->Application, parts);
        if (!Made->Dialogs.Messages.empty()) std::printf("start-up said: %s\n", Made->Dialogs.Messages[0].Text.c_str());
    }
};

// 100,000 songs in 500 folders of the drive, in the library with its folder list and the
// tags it keeps of each (read when the files were as they are now), and a jukebox of
// 500,000 items saved as the last one: "All Songs" and four folders of the user holding
// every song. Without `savedJukeBox` no jukebox was ever saved, and each start builds the
// sample again.
void MakeLaterRun(const BenchMachine& machine, bool savedJukeBox = true) {
    App application(machine.AppFolder);
    MakeFolder(GroupingFolderOf(machine.AppFolder));
    MakeFolder(GroupingSystemFolderOf(machine.AppFolder));
    application.Settings.CreateNewIniFile(application.SettingsFilePath);
    long row = 0;
    for (int f = 0; f < 500; ++f) {
        const std::string folder = machine.Drive + "Album " + std::to_string(f) + "/";
        MakeFolder(folder);
        for (int s = 0; s < 200; ++s) {
            const std::string name = "Song " + std::to_string(f) + "-" + std::to_string(s) + ".mp3";
            MakeEmptyFile(folder + name);
            ++row;
            application.Library.Mp3Info(Directory, row, folder);
            application.Library.Mp3Info(FileName, row, name);
            application.Library.Mp3Info(Present, row, "1");
            application.Library.Mp3Info(RecordNumber, row, std::to_string(row));
            application.Library.Mp3Info(Rank, row, "2");
            const auto state = SizeAndChangeOfFile(folder + name);
            application.Library.KeepTags(
                row,
                {"Song number " + std::to_string(s), "Artist " + std::to_string(f % 300), "Album " + std::to_string(f),
                 s % 20 + 1, std::to_string(1950 + f % 70), f % 3 == 0 ? "Rock" : "Jazz", 120 + s},
                {state ? state->Size : 0, state ? state->ChangedNanoseconds : 0});
        }
    }
    application.Library.WriteOutMp3DirectoryLocations();

    JukeBoxTree tree;
    AddSongListColumns(tree);
    Folder& all = tree.AddRoot("All Songs");
    for (const char* root : {"Artist", "Year", "Genre", "New", "Decades"}) tree.AddRoot(root);
    std::vector<Folder*> holders{&all};
    Folder& moods = tree.AddRoot("By Mood");
    for (const char* mood : {"Happy", "Sad", "Smokey", "Romantic"}) holders.push_back(&tree.AddChild(moods, mood));
    for (Folder* holder : holders) {
        std::vector<SongItem> songs;
        songs.reserve(static_cast<std::size_t>(row));
        for (long record = 1; record <= row; ++record) {
            SongItem song;
            song.Text = std::to_string(record);
            song.Key = song.Text;
            song.Image = song.SelectedImage = 2;
            songs.push_back(std::move(song));
        }
        tree.AppendSongs(*holder, std::move(songs));
    }
    const std::string saved = GroupingFolderOf(machine.AppFolder) + "big.juk";
    if (!tree.Save(saved)) std::printf("jukebox not saved\n");
    application.Settings.LocOfWinAmpExe(machine.Drive + "ovplayer");
    application.Settings.LocOfLastSavedJukeBox(savedJukeBox ? saved : "");
    application.Settings.Save(application.SettingsFilePath);
}

// What a fresh process of the program has to do before its start-up: make the toolkit's
// application, with the user's settings in a folder of the machine (no Tip of the Day).
std::unique_ptr<QApplication> FreshToolkit(const BenchMachine& machine) {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "ovrane_bench";
    static char* argv[] = {name, nullptr};
    auto qt = std::make_unique<QApplication>(argc, argv);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(machine.UserSettings));
    return qt;
}

BenchMachine MachineOfParent() {
    const char* root = std::getenv(MachineVariable);
    return BenchMachine(root != nullptr ? root : "/nonexistent/");
}

// A process whose work is done ends at once: the program goes on living in its windows,
// and what it frees at its end is no part of its start.
[[noreturn]] void EndProcess(bool succeeded) {
    std::fflush(stdout);
    std::_Exit(succeeded ? 0 : 1);
}

// The floor's window: the toolkit started and a bare dialog shown.
bool ShowBareDialog() {
    QDialog dialog;
    dialog.resize(400, 300);
    dialog.show();
    QApplication::processEvents();
    return dialog.isVisible();
}

// The program's start, a first or a later one as the machine's data folders say.
const BenchTask StartWithWindowsTask("start-with-windows", []() -> double {
    const BenchMachine machine = MachineOfParent();
    const auto qt = FreshToolkit(machine);
    StartWithWindows(machine);
});

// Every data file of a later start read whole, and every folder of the folder list listed.
long ReadDataFilesAndListFolders(const BenchMachine& machine) {
    const std::string system = GroupingSystemFolderOf(machine.AppFolder);
    std::string settings, records, folderList, jukebox;
    ReadPlainFile(system + "TheOrganizer.ini", settings);
    ReadPlainFile(GroupingFolderOf(machine.AppFolder) + "FileLocNames.lmz", records);
    ReadPlainFile(system + "LocOfMainTargetFiles.lmz", folderList);
    // A start without a saved jukebox reads none.
    ReadPlainFile(GroupingFolderOf(machine.AppFolder) + "big.juk", jukebox);
    if (settings.empty() || records.empty()) return -1;
    return ListFoldersOfList(folderList);
}

// The songs of the drive found by a walk of type bytes, and their tag blocks read.
long WalkAndReadTags(const BenchMachine& machine) {
    long songs = 0;
    DirectoryTypeWalk(machine.Drive, [&](const std::string& folder, const char* name) {
        const std::string file = name;
        if (!IsBenchSongName(file)) return;
        ++songs;
        ReadTagBlocks(folder + file);
    });
    return songs;
}

// For a profiler: the later start's machine made in the folder the variable names (which
// must exist and end with the separator), and one run of its core steps without windows.
// With valgrind --tool=callgrind --toggle-collect='Main*' only the timed part is counted.
const BenchTask MakeLaterRunTask("make-later-run", []() -> double {
    const BenchMachine machine = BenchMachine::MadeIn(MachineOfParent().Root);
    const auto qt = FreshToolkit(machine);
    QSettings(ProgramOrganizationName, ProgramApplicationName).setValue(ShowTipsAtStartupKey, "0");
    MakeLaterRun(machine);
    return 0;
});

const BenchTask LaterStartCoreTask("later-start-core", []() -> double {
    const BenchMachine machine = MachineOfParent();
    const auto qt = FreshToolkit(machine);
    StartWithoutWindows withoutWindows{machine, {}};
    withoutWindows.Prepare();
    withoutWindows.Run();
    EndProcess(withoutWindows.Made->Dialogs.Messages.empty());
});

const BenchTask LaterStartFloor("later-start-floor", []() -> double {
    const BenchMachine machine = MachineOfParent();
    const auto qt = FreshToolkit(machine);
    const bool shown = ShowBareDialog();
    EndProcess(shown && ReadDataFilesAndListFolders(machine) >= 100000);
});

const BenchTask FirstStartFloor("first-start-floor", []() -> double {
    const BenchMachine machine = MachineOfParent();
    const auto qt = FreshToolkit(machine);
    const bool shown = ShowBareDialog();
    EndProcess(shown && WalkAndReadTags(machine) == 5000);
});

// A side that runs a task in a fresh process; a process that failed is said at once, and
// its time is taken as it is.
std::function<void()> FreshProcess(const BenchMachine& machine, const std::string& task) {
    return [&machine, task] {
        if (SecondsOfTaskInFreshProcess(task, machine.Environment()) < 0) std::printf("%s failed\n", task.c_str());
    };
}

// Empties the kernel's page cache (as root), so the next run reads the disk: false when it
// cannot be done here.
bool DropCaches() {
    ::sync();
    std::ofstream drop("/proc/sys/vm/drop_caches");
    drop << "3" << std::endl;
    return static_cast<bool>(drop);
}

void StartUps() {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "ovrane_bench";
    static char* argv[] = {name, nullptr};
    QApplication qt(argc, argv);

    {
        const BenchMachine machine;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(machine.UserSettings));
        QSettings(ProgramOrganizationName, ProgramApplicationName).setValue(ShowTipsAtStartupKey, "0");
        MakeLaterRun(machine);
        CompareInterleaved(
            "Later start-up, 100,000 songs, 500,000-item jukebox, to the shown window vs a bare dialog + reading its "
            "files + listing",
            {FreshProcess(machine, "start-with-windows")}, {FreshProcess(machine, "later-start-floor")}, 3.0);
        long entries = 0;
        StartWithoutWindows withoutWindows{machine, {}};
        CompareInterleaved("Later start-up's core steps, no windows, vs reading its files + listing",
                           {[&] { withoutWindows.Run(); }, [&] { withoutWindows.Prepare(); }},
                           {[&] { entries = ReadDataFilesAndListFolders(machine); }}, 2.0);
        if (entries < 100000) std::printf("the floor listed %ld entries\n", entries);
    }
    {
        // A person who never saved the sample: each start builds it again, filing the songs
        // from the kept tags without opening a song file.
        const BenchMachine machine;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(machine.UserSettings));
        QSettings(ProgramOrganizationName, ProgramApplicationName).setValue(ShowTipsAtStartupKey, "0");
        MakeLaterRun(machine, false);
        CompareInterleaved(
            "Later start-up, 100,000 songs with kept tags, no saved jukebox: the sample to the shown window vs a bare "
            "dialog + reading its files + listing",
            {FreshProcess(machine, "start-with-windows")}, {FreshProcess(machine, "later-start-floor")}, 2.0);
    }
    {
        const BenchMachine machine;
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(machine.UserSettings));
        QSettings(ProgramOrganizationName, ProgramApplicationName).setValue(ShowTipsAtStartupKey, "0");
        MakeScanTree(machine.Drive, true);
        const auto forget = [&] { machine.ForgetData(); };
        CompareInterleaved(
            "First start-up, 5,000 tagged songs in 20,000 folders, warm, vs a bare dialog + d_type walk + tag reads",
            {FreshProcess(machine, "start-with-windows"), forget}, {FreshProcess(machine, "first-start-floor")}, 1.5,
            {5, true});
        if (DropCaches()) {
            CompareInterleaved("First start-up, the same, cold, vs the same floor, cold",
                               {FreshProcess(machine, "start-with-windows"),
                                [&] {
                                    forget();
                                    DropCaches();
                                }},
                               {FreshProcess(machine, "first-start-floor"), [&] { DropCaches(); }}, 1.2);
        } else {
            std::printf("the page cache cannot be emptied here (not root): no cold line\n");
        }
        // The player search walks the drives when the player is not on the first folder it
        // lists; with the player beside the program it need not.
        CompareInterleaved("First start-up, the player not on the drive, vs found in the drive's first folder",
                           {FreshProcess(machine, "start-with-windows"),
                            [&] {
                                forget();
                                fs::remove(machine.Drive + "ovplayer");
                            }},
                           {FreshProcess(machine, "start-with-windows"),
                            [&] {
                                forget();
                                MakeEmptyFile(machine.Drive + "ovplayer");
                            }},
                           0);
        MakeEmptyFile(machine.Drive + "ovplayer");
    }
}

const BenchSuite Suite("StartUp", StartUps);

}  // namespace
