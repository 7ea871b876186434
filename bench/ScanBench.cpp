// The drive walk against find(1) and against a bare walk over the same tree, and a later run's start-up (missing
// files and new songs of the known folders) against touching every song and folder once.

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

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

// The listing calls the walk cannot avoid and nothing else: each folder opened, its own stat,
// every entry read, and the stat of each sub-folder's entry that tells another file system;
// no name is matched, no text kept but the folders still to visit, no row made. Returns the
// number of folders listed.
long BareWalk(const std::string& root) {
    // The root must end in a slash, because a child's path is made as folder + name + "/" with no
    // separator added in front of the name.
    std::vector<std::string> pending{root};
    long listed = 0;
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
        // A folder that cannot be opened is passed over and not counted, so it shows up as a low
        // total in the caller's check.
        if (descriptor < 0) continue;
        struct stat info {};
        ::fstat(descriptor, &info);
        // From here the listing owns the descriptor: closedir closes it too, so it needs no close
        // of its own, and it stays valid for the fstatat calls in the loop.
        DIR* listing = ::fdopendir(descriptor);
        ++listed;
        while (const dirent* entry = ::readdir(listing)) {
            // The dot test drops "." and "..", which would send the walk round in circles or up
            // out of the tree, and hidden folders with them.
            if (entry->d_type != DT_DIR || entry->d_name[0] == '.') continue;
            struct stat below {};
            // A different device number means that another file system is mounted there; such a
            // folder is not entered, which matches -xdev in the find command.
            if (::fstatat(descriptor, entry->d_name, &below, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) == 0 &&
                below.st_dev == info.st_dev)
                pending.push_back(folder + entry->d_name + "/");
        }
        ::closedir(listing);
    }
    return listed;
}

void ScanAgainstFind() {
    TempFolder drives;
    const std::string root = drives.Make("drive");
    MakeScanTree(root);
    // The mount point is written without the trailing slash of root: "/x/drive/" becomes
    // "/x/drive".
    WriteBytes(drives.Path() + "mounts", "bench-disk " + root.substr(0, root.size() - 1) + " ext4 rw 0 0\n");
    const auto source = std::make_shared<MountTableDriveSource>(std::vector<std::string>{drives.Path() + "mounts"});

    TempFolder appFolder;
    std::unique_ptr<App> application;
    // Every scan fills the library of its App, so each one gets a new App. The scan reaches it
    // through the captured pointer, so prepare has to run first.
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
    // A ratio means something only if the scan really found the tree's songs.
    if (application->Library.UBoundOfMp3Array() != 5000) {
        std::printf("scan found %ld songs instead of 5000\n", application->Library.UBoundOfMp3Array());
    }
    CompareInterleaved("ScanForMp3Files, 20,000 folders / 100,000 files vs find -iname", {scan, prepare}, {runFind}, 1.0);
    long folders = 0;
    CompareInterleaved("ScanForMp3Files, 20,000 folders / 100,000 files vs a bare walk", {scan, prepare},
                       {[&] { folders = BareWalk(root); }}, 1.2);
    // 20,000 folders plus the root, which BareWalk counts as well.
    if (folders != 20001) std::printf("the bare walk listed %ld folders instead of 20001\n", folders);
}

// A library of 100,000 songs in 500 folders, saved with its folder list, as a later run
// finds it.
void LaterRunStartUp() {
    TempFolder music;
    TempFolder appFolder;
    std::vector<std::string> folders;
    {
        // The block ends this App before the later run opens the same folder, so that run starts
        // from what is on disk.
        std::unique_ptr<App> application = FreshApp(appFolder);
        long row = 0;
        for (int f = 0; f < 500; ++f) {
            folders.push_back(music.Path() + "Album " + std::to_string(f) + "/");
            MakeFolder(folders.back());
            for (int s = 0; s < 200; ++s) {
                const std::string name = "Song " + std::to_string(f) + "-" + std::to_string(s) + ".mp3";
                MakeEmptyFile(folders.back() + name);
                // Rows start at 1 and run on across folders: "Song 1-0.mp3" gets row 201, and the
                // last song row 500 * 200 = 100,000.
                ++row;
                application->Library.Mp3Info(Directory, row, folders.back());
                application->Library.Mp3Info(FileName, row, name);
                application->Library.Mp3Info(Present, row, "1");
                application->Library.Mp3Info(RecordNumber, row, std::to_string(row));
                application->Library.Mp3Info(Rank, row, "2");
            }
        }
        // Called after the loop, when the rows of all 500 folders are in the library.
        application->Library.WriteOutMp3DirectoryLocations();
    }

    std::unique_ptr<App> application;
    const auto prepare = [&] {
        // Reloading from disk keeps changes made by one start-up out of the next; the settings
        // come first, then the records.
        application = FreshApp(appFolder);
        application->Library.LoadMain();
    };
    const auto startUp = [&] {
        application->Library.CheckToSeeIfFilesAreMissingAndMakeFalse();
        application->Library.AddAnyAdditionalMp3FromTheNormalDirectories();
    };
    // The full paths are joined once, beforehand, so the baseline spends its time on system calls
    // and not on building strings.
    std::vector<std::string> songs;
    prepare();
    for (long row = 1; row <= application->Library.UBoundOfMp3Array(); ++row) {
        songs.push_back(application->Library.Mp3Info(Directory, row) + application->Library.Mp3Info(FileName, row));
    }
    const auto touchEverything = [&] {
        long present = 0;
        struct stat info {};
        for (const std::string& song : songs) present += ::stat(song.c_str(), &info) == 0;
        long entries = 0;
        for (const std::string& folder : folders) {
            if (DIR* listing = ::opendir(folder.c_str())) {
                while (::readdir(listing) != nullptr) ++entries;
                ::closedir(listing);
            }
        }
        // readdir also returns "." and "..", so 500 folders of 200 songs give 500 * 202 = 101,000
        // entries; hence a lower bound here, but an exact count for the songs.
        if (present != 100000 || entries < 100000) std::printf("baseline saw %ld songs, %ld entries\n", present, entries);
    };
    startUp();  // warms the cache
    // Nothing changed on disk since the save, so the start-up must neither lose a song nor add one
    // twice.
    if (application->Library.UBoundOfMp3Array() != 100000) {
        std::printf("start-up left %ld songs instead of 100000\n", application->Library.UBoundOfMp3Array());
    }
    touchEverything();
    CompareInterleaved("Later-run start-up, 100,000 songs in 500 folders", {startUp, prepare}, {touchEverything}, 3.0);
}

// Each benchmark makes its own temporary folders and warms the cache itself, so neither relies on
// what the other left.
const BenchSuite ScanSuite("Scan", [] {
    ScanAgainstFind();
    LaterRunStartUp();
});

}  // namespace
