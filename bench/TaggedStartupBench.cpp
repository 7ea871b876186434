// The first start over the 5,000-song benchmark tree whose songs carry both tags (an ID3v2
// tag at the start, an ID3v1 tag at the end), from Main to the shown jukebox window, against
// a walk of the tree by the listings' type bytes plus the plain reading of every song's tag
// blocks.
#include <sys/stat.h>

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <filesystem>

#include "BenchFloors.h"
#include "BenchHarness.h"
#include "BenchTrees.h"
#include "TaggedSongs.h"
#include "extras/ProgramSettingsNames.h"
#include "extras/frmTip.h"
#include "program/Main.h"
#include "program/ProgramParts.h"
#include "scan/MountTableDriveSource.h"
#include "startup/App.h"
#include "support/ScriptedDialogs.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

struct TaggedMachine {
    TempFolder Folder;
    std::string AppFolder = Folder.Make("app");
    std::string Drive = Folder.Make("drive");
    std::string System = Folder.Make("system");

    TaggedMachine() {
        WriteBytes(Folder.Path() + "mounts", "bench-disk " + Drive.substr(0, Drive.size() - 1) + " ext4 rw 0 0\n");
        MakeEmptyFile(System + "libmpg123.so.0");
        MakeEmptyFile(Drive + "ovplayer");  // found at once: the first folder of the drive
        ::chmod((Drive + "ovplayer").c_str(), 0755);
        MakeScanTree(Drive);
        Songs = GiveTheTreeBothTags(Drive);
    }
    std::shared_ptr<const DriveListSource> Drives() const {
        return std::make_shared<MountTableDriveSource>(std::vector<std::string>{Folder.Path() + "mounts"});
    }
    void ForgetData() const { fs::remove_all(AppFolder + "Grouping"); }

    std::vector<std::string> Songs;
};

void FirstStartWithWindows(const TaggedMachine& machine) {
    App application(machine.AppFolder);
    ScriptedDialogs dialogs;
    ScriptedFileDialog fileDialog;
    const std::unique_ptr<ProgramParts> program =
        MakeProgramParts(application, {.Folders = {machine.AppFolder, true, "", ""},
                                       .RuntimeFile = {machine.System, "libmpg123.so.0", "-"},
                                       .Drives = machine.Drives(),
                                       .Dialogs = &dialogs,
                                       .FileDialog = &fileDialog});
    Main(application, program->Startup);
    QApplication::processEvents();
    if (application.Library.UBoundOfMp3Array() != 5000)
        std::printf("the first start kept %ld songs, not 5000\n", application.Library.UBoundOfMp3Array());
    program->Frame.close();
}

void TaggedFirstStart() {
    if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "ovrane_bench";
    static char* argv[] = {name, nullptr};
    QApplication qt(argc, argv);
    QTemporaryDir userSettings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
    QSettings(ProgramOrganizationName, ProgramApplicationName).setValue(ShowTipsAtStartupKey, "0");

    const TaggedMachine machine;
    const auto forget = [&] { machine.ForgetData(); };
    std::size_t sink = 0;
    // The least work giving the start's songs, their tags and lengths: a walk by the
    // listings' type bytes and a plain reading of each song's tag blocks and of the header
    // of its first audio frame.
    const auto walkAndRead = [&] {
        DirectoryTypeWalk(machine.Drive, [&](const std::string& folder, const char* name) {
            const std::string file = name;
            if (IsBenchSongName(file)) sink += ReadTagBlocks(folder + file, true);
        });
    };
    CompareInterleaved(
        "First start-up, 5,000 songs with ID3v2 and ID3v1 tags, vs a d_type walk and plain tag and frame reads",
        {[&] { FirstStartWithWindows(machine); }, forget}, {walkAndRead, forget}, 1.5);
    if (sink == 0) std::printf("(no tags read)\n");
}

const BenchSuite Suite("StartUp with ID3v2 tags", TaggedFirstStart);

}  // namespace
