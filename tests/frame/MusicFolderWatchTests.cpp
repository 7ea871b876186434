#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sched.h>
#include <sys/inotify.h>
#include <sys/mount.h>
#include <unistd.h>
#include <thread>

#include "explorer/JukeBoxTree.h"
#include "frame/MusicFolderWatch.h"
#include "library/SongRecord.h"
#include "library/SongRecordQuestions.h"
#include "library/clsINI.h"
#include "platform/MountTableChanges.h"
#include "scan/MountTableDriveSource.h"
#include "startup/App.h"
#include "support/LibraryRows.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/SilentMp3.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "tags/MP3TagEditor.h"

namespace {

using namespace std::chrono_literals;

std::vector<std::string> KeysOf(const Folder* folder) {
    std::vector<std::string> keys;
    if (folder != nullptr)
        for (const SongItem& song : folder->Songs()) keys.push_back(song.Key);
    return keys;
}

bool Holds(const Folder* folder, long record) {
    const std::vector<std::string> keys = KeysOf(folder);
    return std::find(keys.begin(), keys.end(), std::to_string(record)) != keys.end();
}

// Two disks (folders listed in a mount table of their own) with two known music folders on
// the first and one on the second, a library of one song in each, the sample jukebox open
// with its "All Songs" shown and a folder of the user's own holding the first song, and the
// watch over the folders of the folder list.
struct WatchedMusic {
    TempFolder Temp;
    App Application{Temp.Path()};
    clsMain& Library = Application.Library;
    std::string DiskA = Temp.Make("diskA");
    std::string DiskB = Temp.Make("diskB");
    std::string Music = Temp.Make("diskA/Music");
    std::string Other = Temp.Make("diskA/Other");
    std::string OnB = Temp.Make("diskB/Songs");
    std::string MountTable = Temp.Path() + "mounts";
    std::shared_ptr<const DriveListSource> Drives =
        std::make_shared<MountTableDriveSource>(std::vector<std::string>{MountTable});
    PlainWindows Windows{Library};
    PlainJukeBoxWindow* Sample = nullptr;
    Folder* Mine = nullptr;
    std::unique_ptr<MusicFolderWatch> Watch;

    // With `realDiskB`, disk B is a file system in memory mounted on its folder, and the
    // drives are those of the machine's mount table (of a private mount namespace).
    explicit WatchedMusic(bool realDiskB = false) {
        if (realDiskB) {
            MountDiskB();
            Drives = std::make_shared<MountTableDriveSource>();
        }
        Temp.Make("Grouping/System");
        Application.Settings.CreateNewIniFile(Application.SettingsFilePath);
        Mount({DiskA, DiskB});
        Library.SetMountedDrives([this] {
            std::vector<MountedDrive> drives;
            std::vector<std::string> roots;
            if (Drives->ReadDrives(drives))
                for (const MountedDrive& drive : drives) roots.push_back(drive.Root);
            return roots;
        });
        for (const std::string& path : {Music + "Known.mp3", Other + "Elsewhere.mp3", OnB + "Far.mp3"}) {
            WriteSilentMp3(path, 0.5);
            Library.AppendNewSong(path.substr(0, path.rfind('/') + 1), path.substr(path.rfind('/') + 1));
        }
        Library.Mp3Info(Rank, 1, "5");
        Library.WriteOutMp3DirectoryLocations();
        Windows.Registry.BuildInitialJukeBox();
        Sample = &Windows.Window(1);
        Mine = &Sample->JukeBox.AddRoot("Mine");
        Sample->JukeBox.AppendSongs(*Mine, {SongItem{"1", 5, 5, "1"}});
        StartWatch();
    }

    void MountDiskB() const {
        EXPECT_EQ(::mount("ovrane-test", DiskB.c_str(), "tmpfs", 0, "size=1m"), 0);
        Temp.Make("diskB/Songs");
    }

    void StartWatch(FolderWatch::AddWatchCall addWatch = {}) {
        Watch = std::make_unique<MusicFolderWatch>(Library, Application.Settings, Windows.Registry, Drives,
                                                   std::move(addWatch));
        Watch->Start();
        EXPECT_TRUE(PumpUntil([&] { return Watch->WatchesEveryFolder(); }));
    }

    void Mount(const std::vector<std::string>& roots) {
        std::string table;
        for (const std::string& root : roots) table += "disk " + root.substr(0, root.size() - 1) + " ext4 rw 0 0\n";
        WriteBytes(MountTable, table);
    }

    // What the event loop does: the kernel's news, then the work that is due.
    void Pump() {
        const auto now = MusicFolderWatch::Clock::now();
        Watch->TakeEvents(now);
        Watch->Work(now, 50ms);
    }
    // Pumps until `condition` holds; false after a limit no machine needs.
    bool PumpUntil(const std::function<bool()>& condition) {
        const auto giveUp = std::chrono::steady_clock::now() + 20s;
        while (!condition()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            Pump();
            std::this_thread::sleep_for(10ms);
        }
        return true;
    }
    void PumpFor(std::chrono::milliseconds time) {
        const auto end = std::chrono::steady_clock::now() + time;
        while (std::chrono::steady_clock::now() < end) {
            Pump();
            std::this_thread::sleep_for(10ms);
        }
    }

    long RecordOf(const std::string& path) const {
        for (long row = 1; row <= Library.UBoundOfMp3Array(); ++row)
            if (SongPathOfRecord(Library, row) == path) return row;
        return 0;
    }
    Folder* Root(const std::string& text) { return Sample->JukeBox.FindFolder(nullptr, text); }
};

TEST(MusicFolderWatch, ASongCopiedInComesIntoTheLibraryAndEveryCategoryFolder) {
    WatchedMusic t;
    // Written elsewhere and tagged there, then copied in as a file manager copies.
    const std::string made = t.Temp.Make("made") + "Africa.mp3";
    WriteSilentMp3(made, 1.0);
    MP3TagEditor editor;
    editor.filename(made);
    editor.Artist("Toto");
    editor.Year("1982");
    editor.SaveMP3();
    std::filesystem::copy_file(made, t.Music + "Africa.mp3");
    // A folder that comes while the program runs is watched, and its songs come in.
    std::filesystem::create_directories(t.Music + "Album");
    WriteSilentMp3(t.Music + "Album/01 Intro.mp3", 0.5);
    // Neither pictures nor hidden files are songs.
    WriteBytes(t.Music + "cover.jpg", "picture");
    WriteSilentMp3(t.Music + ".hidden.mp3", 0.5);

    ASSERT_TRUE(t.PumpUntil([&] { return t.RecordOf(t.Music + "Album/01 Intro.mp3") != 0; }));
    ASSERT_TRUE(t.PumpUntil([&] { return t.RecordOf(t.Music + "Africa.mp3") != 0; }));
    const long africa = t.RecordOf(t.Music + "Africa.mp3");
    EXPECT_EQ(t.Library.UBoundOfMp3Array(), 5);
    EXPECT_EQ(t.Library.Mp3Info(Rank, africa), "2");
    for (const char* folder : {"All Songs", "New"}) EXPECT_TRUE(Holds(t.Root(folder), africa)) << folder;
    EXPECT_TRUE(Holds(t.Sample->JukeBox.FindFolder(t.Root("Artist"), "Toto"), africa));
    EXPECT_TRUE(t.Sample->Dirty);
    // Saved at once, with the new folder in the folder list for the next start.
    EXPECT_EQ(t.Application.Settings.NumerOfRecordsInTheMain(), 5);
    EXPECT_NE(ReadBytes(t.Application.Settings.FileContainingTargetDirectories()).find(t.Music + "Album/"),
              std::string::npos);
    // The shown folder gives the new songs their texts.
    EXPECT_EQ(t.Root("All Songs")->Songs().back().Text.find(".  "), 1u);
}

TEST(MusicFolderWatch, ASongWrittenSlowlyIsFiledOnlyOnceItsWriterClosedIt) {
    WatchedMusic t;
    const std::string bytes = SilentMp3Bytes(2.0);
    std::ofstream out(t.Music + "Slow.mp3", std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 2));
    out.flush();
    t.PumpFor(1200ms);
    EXPECT_EQ(t.RecordOf(t.Music + "Slow.mp3"), 0);
    EXPECT_EQ(t.Library.UBoundOfMp3Array(), 3);
    out.write(bytes.data() + bytes.size() / 2, static_cast<std::streamsize>(bytes.size() - bytes.size() / 2));
    out.close();
    ASSERT_TRUE(t.PumpUntil([&] { return t.RecordOf(t.Music + "Slow.mp3") != 0; }));
    EXPECT_TRUE(Holds(t.Root("New"), t.RecordOf(t.Music + "Slow.mp3")));
}

TEST(MusicFolderWatch, ADeletedSongIsMarkedMissingAndLeavesTheShownFolder) {
    WatchedMusic t;
    ASSERT_TRUE(Holds(t.Root("All Songs"), 2));
    std::filesystem::remove(t.Other + "Elsewhere.mp3");
    ASSERT_TRUE(t.PumpUntil([&] { return !Holds(t.Root("All Songs"), 2); }));
    EXPECT_EQ((LibraryRowsOf(t.Library)[1]), (LibraryRow{"0", "0", "0", "2", "2"}));
    EXPECT_EQ(t.Library.UBoundOfMp3Array(), 3);
    EXPECT_EQ(t.Application.Settings.NumerOfRecordsInTheMain(), 3);
}

// However a song's file moves, its record keeps its number, its rank and its places.
TEST(MusicFolderWatch, AMovedOrRenamedSongKeepsItsRecordRankAndPlaces) {
    struct Case {
        const char* What;
        std::function<std::string(WatchedMusic&)> Move;  // gives the song's new path
    };
    const Case cases[] = {
        {"renamed in its folder",
         [](WatchedMusic& t) {
             std::filesystem::rename(t.Music + "Known.mp3", t.Music + "Renamed.mp3");
             return t.Music + "Renamed.mp3";
         }},
        {"moved to another known folder",
         [](WatchedMusic& t) {
             std::filesystem::rename(t.Music + "Known.mp3", t.Other + "Known.mp3");
             return t.Other + "Known.mp3";
         }},
        {"copied to another disk, then deleted",
         [](WatchedMusic& t) {
             std::filesystem::copy_file(t.Music + "Known.mp3", t.OnB + "Known.mp3");
             t.PumpFor(300ms);
             std::filesystem::remove(t.Music + "Known.mp3");
             return t.OnB + "Known.mp3";
         }},
        {"deleted, then written on another disk",
         [](WatchedMusic& t) {
             const std::string bytes = ReadBytes(t.Music + "Known.mp3");
             std::filesystem::remove(t.Music + "Known.mp3");
             t.PumpFor(300ms);
             WriteBytes(t.OnB + "Known.mp3", bytes);
             return t.OnB + "Known.mp3";
         }},
        {"moved into a new folder, then that folder renamed",
         [](WatchedMusic& t) {
             std::filesystem::create_directory(t.Music + "Album");
             t.PumpFor(300ms);
             std::filesystem::rename(t.Music + "Known.mp3", t.Music + "Album/Known.mp3");
             t.PumpUntil([&] { return t.RecordOf(t.Music + "Album/Known.mp3") == 1; });
             std::filesystem::rename(t.Music + "Album", t.Music + "Album 2");
             return t.Music + "Album 2/Known.mp3";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        WatchedMusic t;
        const std::vector<LibraryRow> before = LibraryRowsOf(t.Library);
        const std::string moved = c.Move(t);
        ASSERT_TRUE(t.PumpUntil([&] { return t.RecordOf(moved) == 1; }));
        // Past the time a move across disks is waited for: nothing more happens.
        t.PumpFor(std::chrono::duration_cast<std::chrono::milliseconds>(MusicFolderWatch::MoveWindow) + 500ms);
        std::vector<LibraryRow> expected = before;
        expected[0].Directory = moved.substr(0, moved.rfind('/') + 1);
        expected[0].FileName = moved.substr(moved.rfind('/') + 1);
        EXPECT_EQ(LibraryRowsOf(t.Library), expected);
        EXPECT_EQ(KeysOf(t.Mine), std::vector<std::string>{"1"});
        EXPECT_TRUE(Holds(t.Root("All Songs"), 1));
        EXPECT_FALSE(Holds(t.Root("New"), 1));
        EXPECT_EQ(t.Root("All Songs")->Songs().front().Text, "1.  " + expected[0].FileName);
        // The records file has it too.
        clsMain reloaded(t.Application.Settings, t.Application.SettingsFilePath, t.Application.Sorter);
        ASSERT_TRUE(reloaded.LoadMain());
        EXPECT_EQ(LibraryRowsOf(reloaded), expected);
    }
}

TEST(MusicFolderWatch, ADiskThatGoesMakesItsSongsUnavailableAndOneThatComesBackPresent) {
    WatchedMusic t;
    t.Mount({t.DiskA});
    t.Watch->LookAtDrivesAndFolderList();
    ASSERT_TRUE(t.PumpUntil([&] { return IsRecordUnavailable(t.Library, 3); }));
    // Greyed, and kept in its folders; the others are untouched.
    EXPECT_TRUE(Holds(t.Root("All Songs"), 3));
    EXPECT_EQ(SongPathOfRecord(t.Library, 3), t.OnB + "Far.mp3");
    EXPECT_TRUE(IsRecordPresent(t.Library, 1));

    t.Mount({t.DiskA, t.DiskB});
    t.Watch->LookAtDrivesAndFolderList();
    ASSERT_TRUE(t.PumpUntil([&] { return IsRecordPresent(t.Library, 3); }));
    EXPECT_EQ(t.Library.Mp3Info(Present, 3), "1");
    // The disk's folders are watched again: a song copied there now comes in.
    WriteSilentMp3(t.OnB + "Near.mp3", 0.5);
    ASSERT_TRUE(t.PumpUntil([&] { return t.RecordOf(t.OnB + "Near.mp3") != 0; }));
}

// The same with a real file system that is unmounted and mounted again, in a mount namespace
// of the test's own.
TEST(MusicFolderWatch, ARealDiskUnmountedAndMountedAgainIsFollowedAsItHappens) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a file system needs root";
    if (::unshare(CLONE_NEWNS) != 0 || ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        GTEST_SKIP() << "no mount namespace of our own here";
    WatchedMusic t(true);
    const std::string far = ReadBytes(t.OnB + "Far.mp3");
    MountTableChanges mounts;
    ASSERT_GE(mounts.FileDescriptor(), 0);
    EXPECT_FALSE(mounts.Changed());

    ASSERT_EQ(::umount2(t.DiskB.c_str(), 0), 0);
    EXPECT_TRUE(mounts.Changed());
    // The kernel ends the watches of its folders, which is enough to look at the drives.
    ASSERT_TRUE(t.PumpUntil([&] { return IsRecordUnavailable(t.Library, 3); }));
    EXPECT_TRUE(Holds(t.Root("All Songs"), 3));
    EXPECT_TRUE(IsRecordPresent(t.Library, 1));

    // Back with its song; the mount table says so, as the window hears it.
    t.MountDiskB();
    WriteBytes(t.OnB + "Far.mp3", far);
    EXPECT_TRUE(mounts.Changed());
    t.Watch->LookAtDrivesAndFolderList();
    ASSERT_TRUE(t.PumpUntil([&] { return IsRecordPresent(t.Library, 3); }));
    EXPECT_EQ(SongPathOfRecord(t.Library, 3), t.OnB + "Far.mp3");
    // Its folders are watched again.
    WriteSilentMp3(t.OnB + "Near.mp3", 0.5);
    ASSERT_TRUE(t.PumpUntil([&] { return t.RecordOf(t.OnB + "Near.mp3") != 0; }));
    EXPECT_EQ(t.Library.UBoundOfMp3Array(), 4);
}

TEST(MusicFolderWatch, TheKernelsLimitIsToldOnceAndTheFoldersWatchedBeforeItStillFollow) {
    WatchedMusic t;
    int calls = 0;
    t.StartWatch([&](int descriptor, const char* path, std::uint32_t mask) {
        if (++calls > 1) {
            errno = ENOSPC;
            return -1;
        }
        return inotify_add_watch(descriptor, path, mask);
    });
    EXPECT_TRUE(t.Watch->LimitReached());
    EXPECT_EQ(t.Watch->WatchedFolderCount(), 1u);
    EXPECT_TRUE(t.Watch->TakeLimitNotice());
    EXPECT_FALSE(t.Watch->TakeLimitNotice());
    // The folder list is in ascending order: the first folder is the music on disk A.
    WriteSilentMp3(t.Music + "New.mp3", 0.5);
    ASSERT_TRUE(t.PumpUntil([&] { return t.RecordOf(t.Music + "New.mp3") != 0; }));
    EXPECT_FALSE(t.Watch->TakeLimitNotice());
}

}  // namespace
