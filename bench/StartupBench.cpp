// The whole start-up with its windows (offscreen) against the same start-up without them:
// a later run with a 100,000-song library and a saved jukebox of 500,000 items, from Main to
// the shown jukebox window, and a first run over a 5,000-song tree against the scan alone.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "BenchHarness.h"
#include "BenchTrees.h"
#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "extras/ProgramSettingsNames.h"
#include "extras/frmTip.h"
#include "frame/FrameCommands.h"
#include "frame/frmMDIForm1.h"
#include "library/DataFolders.h"
#include "library/SongRecord.h"
#include "program/Main.h"
#include "program/QtStartupWindows.h"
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
struct BenchMachine {
    TempFolder Folder;
    std::string AppFolder = Folder.Make("app");
    std::string Drive = Folder.Make("drive");
    std::string System = Folder.Make("system");

    BenchMachine() {
        WriteBytes(Folder.Path() + "mounts", "bench-disk " + Drive.substr(0, Drive.size() - 1) + " ext4 rw 0 0\n");
        MakeEmptyFile(System + "libmpg123.so.0");
        MakeEmptyFile(Drive + "ovplayer");  // found at once: the first folder of the drive
        ::chmod((Drive + "ovplayer").c_str(), 0755);
    }
    std::shared_ptr<const DriveListSource> Drives() const {
        return std::make_shared<MountTableDriveSource>(std::vector<std::string>{Folder.Path() + "mounts"});
    }
    RuntimeFileCheck RuntimeFile() const { return {System, "libmpg123.so.0", "-"}; }
    // Back to a first start: no data folders.
    void ForgetData() const { fs::remove_all(AppFolder + "Grouping"); }
};

// One start-up with the real frame, its commands and jukebox windows, the real progress window.
void StartWithWindows(const BenchMachine& machine) {
    App application(machine.AppFolder);
    ScriptedDialogs dialogs;
    ScriptedFileDialog fileDialog;
    frmMDIForm1 frame;
    const AppFolderRule folders{machine.AppFolder, true, "", ""};
    FrameCommands commands(application, frame, {dialogs, fileDialog, folders, machine.Drives(), {}, {}});
    QtStartupWindows windows(application.CancelSearch, folders, &frame);
    StartupParts parts{dialogs, windows, commands.Registry(), machine.RuntimeFile(), machine.Drives(), {}, {}};
    Main(application, parts);
    QApplication::processEvents();
    if (!frame.isVisible() || commands.Registry().LatestVisibleWindow() == nullptr) std::printf("no jukebox shown\n");
    if (!dialogs.Messages.empty()) std::printf("start-up said: %s\n", dialogs.Messages[0].Text.c_str());
    frame.close();
}

// The same start-up over plain windows: the core steps alone.
void StartWithoutWindows(const BenchMachine& machine) {
    App application(machine.AppFolder);
    ScriptedDialogs dialogs;
    RecordingStartupWindows windows;
    PlainWindows jukeboxes(application.Library);
    StartupParts parts{dialogs, windows, jukeboxes.Registry, machine.RuntimeFile(), machine.Drives(), {}, {}};
    Main(application, parts);
    if (!dialogs.Messages.empty()) std::printf("start-up said: %s\n", dialogs.Messages[0].Text.c_str());
}

// 100,000 songs in 500 folders of the drive, in the library with its folder list, and a
// jukebox of 500,000 items saved as the last one: "All Songs" and four folders of the user
// holding every song.
void MakeLaterRun(const BenchMachine& machine) {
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
    application.Settings.LocOfLastSavedJukeBox(saved);
    application.Settings.Save(application.SettingsFilePath);
}

void StartUps() {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "ovrane_bench";
    static char* argv[] = {name, nullptr};
    QApplication qt(argc, argv);
    QTemporaryDir userSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
    QSettings(ProgramOrganizationName, ProgramApplicationName).setValue(ShowTipsAtStartupKey, "0");

    {
        const BenchMachine machine;
        MakeLaterRun(machine);
        CompareInterleaved("Later start-up, 100,000 songs, 500,000-item jukebox, windows vs none",
                           {[&] { StartWithWindows(machine); }}, {[&] { StartWithoutWindows(machine); }}, 1.3);
    }
    {
        const BenchMachine machine;
        MakeScanTree(machine.Drive);
        const auto forget = [&] { machine.ForgetData(); };
        const auto scanAlone = [&] {
            App application(machine.AppFolder);
            DiskScanner(application.Library, application.Settings, application.SettingsFilePath,
                        application.CancelSearch, nullptr, machine.Drives())
                .ScanForMp3Files();
        };
        CompareInterleaved("First start-up, 5,000-song tree, vs the scan alone",
                           {[&] { StartWithWindows(machine); }, forget}, {scanAlone, forget}, 2.0);
    }
}

const BenchSuite Suite("StartUp", StartUps);

}  // namespace
