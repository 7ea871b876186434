// The drive walk against find(1) and against a walk by the listings' type bytes over the same tree, and a later
// run's library steps (the load, missing files and new songs of the known folders) against reading the data files
// whole and listing the known folders once.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BenchFloors.h"
#include "BenchHarness.h"
#include "BenchTrees.h"
#include "library/SongRecord.h"
#include "platform/AtomicFile.h"
#include "scan/DiskScanner.h"
#include "scan/MountTableDriveSource.h"
#include "startup/App.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

// The folder outlives the App built on it: the first call for a folder writes a new settings file,
// and later calls load what is on disk, as a second run of the program would. The library records
// are not loaded here; a caller that needs them calls LoadMain afterwards.
std::unique_ptr<App> FreshApp(const TempFolder& folder) {
    auto application = std::make_unique<App>(folder.Path());
    MakeFolder(folder.Path() + "Grouping");
    MakeFolder(folder.Path() + "Grouping/System");
    if (FileExists(application->SettingsFilePath)) {
        application->Settings.GetandLoadIniInfo(application->SettingsFilePath);
    } else {
        application->Settings.CreateNewIniFile(application->SettingsFilePath);
    }
    return application;
}

void ScanAgainstFind() {
    TempFolder drives;
    const std::string root = drives.Make("drive");
    MakeScanTree(root);
    WriteBytes(drives.Path() + "mounts", "bench-disk " + root.substr(0, root.size() - 1) + " ext4 rw 0 0\n");
    const auto source = std::make_shared<MountTableDriveSource>(std::vector<std::string>{drives.Path() + "mounts"});

    TempFolder appFolder;
    std::unique_ptr<App> application;
    const auto prepare = [&] { application = FreshApp(appFolder); };
    const auto scan = [&] {
        DiskScanner(application->Library, application->Settings, application->SettingsFilePath,
                    application->CancelSearch, nullptr, source)
            .ScanForMp3Files();
    };
    const std::string find = "find '" + root + "' -xdev -iname '*.mp3' > /dev/null";
    const auto runFind = [&] {
        if (std::system(find.c_str()) != 0) std::printf("find failed\n");
    };
    prepare();
    scan();  // warms the cache
    runFind();
    if (application->Library.UBoundOfMp3Array() != 5000) {
        std::printf("scan found %ld songs instead of 5000\n", application->Library.UBoundOfMp3Array());
    }
    CompareInterleaved("ScanForMp3Files, 20,000 folders / 100,000 files vs find -iname", {scan, prepare}, {runFind},
                       1.0);
    long folders = 0;
    CompareInterleaved("ScanForMp3Files, 20,000 folders / 100,000 files vs a d_type walk", {scan, prepare},
                       {[&] { folders = DirectoryTypeWalk(root); }}, 1.2);
    if (folders != 20001) std::printf("the bare walk listed %ld folders instead of 20001\n", folders);
}

// A library of 100,000 songs in 500 folders, saved with its folder list, as a later run
// finds it.
void LaterRunStartUp() {
    TempFolder music;
    TempFolder appFolder;
    std::vector<std::string> folders;
    {
        std::unique_ptr<App> application = FreshApp(appFolder);
        long row = 0;
        for (int f = 0; f < 500; ++f) {
            folders.push_back(music.Path() + "Album " + std::to_string(f) + "/");
            MakeFolder(folders.back());
            for (int s = 0; s < 200; ++s) {
                const std::string name = "Song " + std::to_string(f) + "-" + std::to_string(s) + ".mp3";
                MakeEmptyFile(folders.back() + name);
                ++row;
                application->Library.Mp3Info(Directory, row, folders.back());
                application->Library.Mp3Info(FileName, row, name);
                application->Library.Mp3Info(Present, row, "1");
                application->Library.Mp3Info(RecordNumber, row, std::to_string(row));
                application->Library.Mp3Info(Rank, row, "2");
            }
        }
        application->Library.WriteOutMp3DirectoryLocations();
    }

    // The settings are read in the timed part too: the floor reads every data file.
    std::unique_ptr<App> application;
    const auto prepare = [&] { application = std::make_unique<App>(appFolder.Path()); };
    const auto startUp = [&] {
        application->Settings.GetandLoadIniInfo(application->SettingsFilePath);
        application->Library.LoadMain();
        application->Library.CheckForMissingFilesAndAddNewSongsOfTheKnownFolders();
    };
    const auto readAndList = [&] {
        std::string settings, records, folderList;
        ReadPlainFile(application->SettingsFilePath, settings);
        ReadPlainFile(application->Library.RecordsFilePath(), records);
        ReadPlainFile(application->Settings.FileContainingTargetDirectories(), folderList);
        const long entries = ListFoldersOfList(folderList);
        if (entries < 100000 || records.empty()) std::printf("the floor saw %ld entries\n", entries);
    };
    prepare();
    startUp();  // warms the cache
    if (application->Library.UBoundOfMp3Array() != 100000) {
        std::printf("start-up left %ld songs instead of 100000\n", application->Library.UBoundOfMp3Array());
    }
    readAndList();
    CompareInterleaved("Later-run library steps, 100,000 songs in 500 folders vs reading its files + listing",
                       {startUp, prepare}, {readAndList}, 2.0);
}

// Each benchmark makes its own temporary folders and warms the cache itself, so neither relies on
// what the other left.
const BenchSuite ScanSuite("Scan", [] {
    ScanAgainstFind();
    LaterRunStartUp();
});

}  // namespace
