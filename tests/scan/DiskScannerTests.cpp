#include <chrono>
#include <thread>
#include <filesystem>
#include <set>
#include <sys/inotify.h>
#include <unistd.h>

#include "ScanTestSupport.h"
#include "library/SongRecord.h"

namespace {

namespace fs = std::filesystem;
using Rows = std::vector<std::pair<std::string, std::string>>;

// Compares the last four characters in lower case, so "b.Mp3" is a song and "song.mp3.txt" is not.
// The cast to unsigned char is needed because tolower is undefined for the negative values that
// bytes of non-ASCII names can have.
bool HasSongExtension(const std::string& name) {
    if (name.size() < 4) return false;
    std::string extension = name.substr(name.size() - 4);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == ".mp3";
}

// The walk done the slow, obvious way: one listing for the folder's songs, a second one for
// its sub-folders, recursion. Whatever order the file system lists in, the scanner's single
// listing must give exactly these rows in exactly this order.
void TwoListingWalk(const std::string& folder, Rows& rows) {
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        // The file test follows links, so a link to a song counts as one, while a folder named
        // x.mp3 and a dangling link do not.
        if (HasSongExtension(name) && entry.is_regular_file()) rows.emplace_back(folder, name);
    }
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        // The folder test follows links too, so links are ruled out separately; without that a
        // link back to a parent would recurse without end.
        if (entry.is_directory() && !entry.is_symlink())
            TwoListingWalk(folder + entry.path().filename().string() + "/", rows);
    }
}

}  // namespace

TEST_F(DriveFixture, WalkGivesEachFolderSongsBeforeItsSubFoldersInListingOrder) {
    const std::string c = AddDrive("C", "ext4");
    for (const char* path :
         {"top.mp3", "Music/c.mp3", "Music/SONG.MP3", "Music/notes.txt", "Music/.hidden.mp3", "Music/Rock/a.mp3",
          "Music/Rock/Deep/b.Mp3", "Music/Rock/Deep/c.mp3", "Music/x.mp3/inner.mp3", "Jazz/j1.mp3", "Jazz/j2.mp3",
          "Jazz/Live/j3.mp3", "Empty/readme.txt", "song.mp3.txt"}) {
        Touch(c + path);
    }
    fs::create_directories(c + "Music/Rock/Deep/Deeper/Deepest");
    Scanner().ScanForMp3Files();

    const Rows rows = LibraryRows();
    Rows expected;
    TwoListingWalk(c, expected);
    EXPECT_EQ(rows, expected);
    // The folder named x.mp3 is walked, not added; hidden files and any case of .mp3 are.
    const std::set<std::pair<std::string, std::string>> found(rows.begin(), rows.end());
    const std::set<std::pair<std::string, std::string>> wanted{{c, "top.mp3"},
                                                               {c + "Music/", "c.mp3"},
                                                               {c + "Music/", "SONG.MP3"},
                                                               {c + "Music/", ".hidden.mp3"},
                                                               {c + "Music/Rock/", "a.mp3"},
                                                               {c + "Music/Rock/Deep/", "b.Mp3"},
                                                               {c + "Music/Rock/Deep/", "c.mp3"},
                                                               {c + "Music/x.mp3/", "inner.mp3"},
                                                               {c + "Jazz/", "j1.mp3"},
                                                               {c + "Jazz/", "j2.mp3"},
                                                               {c + "Jazz/Live/", "j3.mp3"}};
    EXPECT_EQ(found, wanted);
    ASSERT_EQ(rows.size(), wanted.size());

    for (long row = 1; row <= Application.Library.UBoundOfMp3Array(); ++row) {
        EXPECT_EQ(Application.Library.Mp3Info(Present, row), "1");
        EXPECT_EQ(Application.Library.Mp3Info(RecordNumber, row), std::to_string(row));
        EXPECT_EQ(Application.Library.Mp3Info(Rank, row), "2");
        for (int field = 6; field <= SongFieldCount; ++field) EXPECT_EQ(Application.Library.Mp3Info(field, row), "");
    }
}

TEST_F(DriveFixture, SongsOfDownloadAndTrashFoldersAreNotAdded) {
    const std::string c = AddDrive("C", "ext4");
    // The pairs mark the limits of the rule. "incomplete" counts in any case and as part of a
    // longer folder name, and .Trash- counts when a number follows it, so .Trash-1000 is skipped
    // while .Trash-abc is searched like any other folder.
    const std::vector<std::pair<std::string, bool>> cases{
        {"Music/incomplete/a.mp3", false},
        {"Downloads/Incomplete Songs/b.mp3", false},
        {"Music/c.mp3", true},
        {".Trash-1000/files/d.mp3", false},
        {"home/u/.local/share/Trash/files/e.mp3", false},
        {".Trash-abc/f.mp3", true},
    };
    for (const auto& [path, added] : cases) Touch(c + path);
    Scanner().ScanForMp3Files();
    std::set<std::string> found;
    // Folder names end in a slash, so joining the two parts gives the full path.
    for (const auto& [folder, name] : LibraryRows()) found.insert(folder + name);
    for (const auto& [path, added] : cases) EXPECT_EQ(found.count(c + path), added ? 1u : 0u) << path;
}

// Such a folder cannot be a line of the folder list, so only the search of the whole
// computer reaches it; it must find its songs.
TEST_F(DriveFixture, FoldersWithLineBreaksInTheirNamesAreSearchedButNotListed) {
    const std::string c = AddDrive("C", "ext4");
    for (const char* path : {"Two\r\nLines/a.mp3", "Odd\nName/b.mp3", "Plain/c.mp3"}) Touch(c + path);
    Scanner().ScanForMp3Files();
    const Rows rows = LibraryRows();
    const std::set<std::pair<std::string, std::string>> found(rows.begin(), rows.end());
    EXPECT_EQ(found, (std::set<std::pair<std::string, std::string>>{
                         {c + "Two\r\nLines/", "a.mp3"}, {c + "Odd\nName/", "b.mp3"}, {c + "Plain/", "c.mp3"}}));
    // The list holds one folder per line, ended by CR LF. A name with a line break in it would
    // read back as two folders, so of the three only Plain is written.
    Application.Library.WriteOutMp3DirectoryLocations();
    EXPECT_EQ(ReadBytes(Application.Settings.FileContainingTargetDirectories()), c + "Plain/\r\n");
}

TEST_F(DriveFixture, SymbolicLinksToFoldersAreNeverFollowed) {
    const std::string c = AddDrive("C", "ext4");
    const std::string elsewhere = Folder.Make("elsewhere");
    Touch(elsewhere + "outside.mp3");
    Touch(c + "Loop/a.mp3");
    Touch(c + "Real/r.mp3");
    fs::create_directory_symlink(c + "Loop", c + "Loop/again");  // a loop
    fs::create_directory_symlink(c, c + "Real/root");            // another loop, through the root
    fs::create_directory_symlink(elsewhere, c + "Elsewhere");
    fs::create_directory_symlink(elsewhere, c + "folder.mp3");    // a link to a folder is no song
    fs::create_symlink(c + "Real/r.mp3", c + "Real/linked.mp3");  // a link to a file is one
    fs::create_symlink(c + "gone", c + "Real/dangling.mp3");

    Scanner().ScanForMp3Files();
    const Rows rows = LibraryRows();
    const std::set<std::pair<std::string, std::string>> found(rows.begin(), rows.end());
    EXPECT_EQ(found, (std::set<std::pair<std::string, std::string>>{
                         {c + "Loop/", "a.mp3"}, {c + "Real/", "r.mp3"}, {c + "Real/", "linked.mp3"}}));
    EXPECT_EQ(rows.size(), 3u);
}

TEST_F(DriveFixture, AnotherFileSystemIsADriveOfItsOwn) {
    const std::string c = AddDrive("C", "ext4");
    const std::string mounted = AddDrive("C/mnt", "ext4");
    Touch(c + "a.mp3");
    Touch(mounted + "m.mp3");
    Touch(mounted + "Sub/n.mp3");
    // Both folders really lie on the same file system, so the hook makes the mount point alone
    // look like a different one.
    OtherFileSystem = [&](const std::string& folder, FileSystemId, FileSystemId) { return folder == mounted; };

    // The mount point is not even opened from C: opening an automounted folder mounts its
    // share, which blocks for minutes when the server is down.
    const int watcher = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watcher, 0);
    ASSERT_GE(::inotify_add_watch(watcher, mounted.c_str(), IN_OPEN), 0);
    // The song is on C/mnt, not on C, so a search limited to the tree of C finds nothing.
    EXPECT_EQ(Scanner().FindFileInTree(c, "m.mp3"), "");
    char event[4096];
    // A negative result means that no event was waiting, hence that the folder was never opened.
    EXPECT_LT(::read(watcher, event, sizeof event), 0) << "the mount point was opened";
    ::close(watcher);

    Scanner().ScanForMp3Files();
    // Walking C does not enter C/mnt; the walk of the drive C/mnt itself adds its songs once.
    const Rows rows = LibraryRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{c, "a.mp3"}));
    // Exactly one is expected: none would mean that the drive was skipped, two that C's walk had
    // entered it as well.
    EXPECT_EQ(std::count(rows.begin(), rows.end(), std::pair<std::string, std::string>{mounted, "m.mp3"}), 1);
    EXPECT_EQ(std::count(rows.begin(), rows.end(), std::pair<std::string, std::string>{mounted + "Sub/", "n.mp3"}), 1);
}

TEST_F(DriveFixture, OnlyFixedDrivesAreWalkedWhileEveryRootIsReported) {
    const std::string c = AddDrive("C", "ext4");
    const std::string d = AddDrive("D", "iso9660");
    const std::string e = AddDrive("E", "nfs4");
    // Each drive gets a song, so a wrongly walked disc or network share would add a row.
    for (const std::string& root : {c, d, e}) Touch(root + "song.mp3");

    Scanner().ScanForMp3Files();
    EXPECT_EQ(LibraryRows(), (Rows{{c, "song.mp3"}}));
    // All three roots get a status line, but only C goes on to a song count. The "events 1" after
    // that count is the run of events for a found song, unlike the "events 1999" that opens each
    // drive.
    EXPECT_EQ(Progress.Log, (std::vector<std::string>{"events 1999", "status Looking for Mp3s in " + c + " x2",
                                                      "count Found 1 Mp3s x2", "events 1", "events 1999",
                                                      "status Looking for Mp3s in " + d + " x2", "events 1999",
                                                      "status Looking for Mp3s in " + e + " x2"}));
}

TEST_F(DriveFixture, NewSongsFollowTheRowsAlreadyThere) {
    const std::string c = AddDrive("C", "ext4");
    Touch(c + "new.mp3");
    // Writing to a row past the end makes the library grow, so this leaves rows 1 to 40 in use.
    for (long row = 1; row <= 40; ++row)
        Application.Library.Mp3Info(FileName, row, "old" + std::to_string(row) + ".mp3");

    Scanner().ScanForMp3Files();
    ASSERT_EQ(Application.Library.UBoundOfMp3Array(), 41);
    EXPECT_EQ(Application.Library.Mp3Info(FileName, 41), "new.mp3");
    EXPECT_EQ(Application.Library.Mp3Info(RecordNumber, 41), "41");
    // The count shown is that of the whole library, 40 old songs and 1 new, not of this search
    // alone.
    EXPECT_EQ(std::count(Progress.Log.begin(), Progress.Log.end(), "count Found 41 Mp3s x2"), 1);
}

TEST_F(DriveFixture, CancelTakesEffectAfterTheCurrentDriveAndIsReset) {
    const std::string c = AddDrive("C", "ext4");
    const std::string d = AddDrive("D", "ext4");
    AddDrive("F", "ext4");
    for (const char* name : {"one.mp3", "two.mp3", "three.mp3"}) Touch(c + name);
    Touch(d + "d.mp3");
    // The click arrives while the first song of C is being reported.
    Progress.OnEvents = [&](int times) {
        // A count of 1 is used when a song is reported, not when a drive begins, so the flag is
        // set in the middle of C's walk.
        if (times == 1) Application.CancelSearch = true;
    };

    Scanner().ScanForMp3Files();
    // All three songs lie in C's root folder, and a cancel is not acted on within a folder, so
    // they are all kept.
    EXPECT_EQ(Application.Library.UBoundOfMp3Array(), 3);  // C finished, D never started
    // The scan clears the flag itself; left set, it would cut short the next search.
    EXPECT_FALSE(Application.CancelSearch);
    EXPECT_EQ(std::count(Progress.Log.begin(), Progress.Log.end(), "status Looking for Mp3s in " + d + " x2"), 0);
}

// One drive usually holds every folder, so Cancel Search must stop the walk itself: at its
// next folder, keeping the songs found so far.
TEST_F(DriveFixture, CancelStopsTheWalkOfTheCurrentDriveAtItsNextFolder) {
    // Each folder holds one song, so exactly one is found whichever folder the file system lists
    // first.
    const std::string c = AddDrive("C", "ext4");
    Touch(c + "a/one.mp3");
    Touch(c + "b/two.mp3");
    Touch(c + "c/three.mp3");
    Progress.OnEvents = [&](int times) {
        if (times == 1) Application.CancelSearch = true;
    };

    Scanner().ScanForMp3Files();
    EXPECT_EQ(Application.Library.UBoundOfMp3Array(), 1);
    EXPECT_FALSE(Application.CancelSearch);
}

TEST_F(DriveFixture, AWalkThroughFoldersWithoutSongsStillLetsEventsRun) {
    const std::string c = AddDrive("C", "ext4");
    for (const char* folder : {"a", "b", "c", "d"}) Folder.Make("drives/C/" + std::string(folder));
    // Each folder takes a while to look at, as on a slow disk.
    OtherFileSystem = [](const std::string&, dev_t, dev_t) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        return false;
    };

    Scanner().ScanForMp3Files();
    // With no songs there are no song reports to run events, so this entry has to come from the
    // walk itself as time passes. Without it the window would freeze, and Cancel with it, in a
    // large tree without music.
    EXPECT_GE(std::count(Progress.Log.begin(), Progress.Log.end(), "events 1"), 1);
}

TEST_F(DriveFixture, WithoutAShownProgressWindowNothingIsReportedButEventsStillRun) {
    const std::string c = AddDrive("C", "ext4");
    Touch(c + "a.mp3");
    Progress.Shown = false;
    Scanner().ScanForMp3Files();
    // Compared with a shown window, the status and count lines are gone and the run of events at
    // the start of the drive remains.
    EXPECT_EQ(Progress.Log, (std::vector<std::string>{"events 1999"}));

    Scanner(nullptr).ScanForMp3Files();
    // The scan also works with no progress object at all. It does not look for songs already in
    // the library, so the second pass adds the same file again as row 2.
    EXPECT_EQ(Application.Library.UBoundOfMp3Array(), 2);
}

TEST_F(DriveFixture, AnUnreadableOrEmptyDriveListEndsTheSearchesAtOnce) {
    const std::string before = ReadBytes(Application.SettingsFilePath);
    // The first round names a table that does not exist, the second an empty file, which the comma
    // expression writes just before handing over its path.
    for (const bool readable : {false, true}) {
        DiskScanner scanner(Application.Library, Application.Settings, Application.SettingsFilePath,
                            Application.CancelSearch, &Progress,
                            std::make_shared<MountTableDriveSource>(std::vector<std::string>{
                                readable ? (WriteBytes(Folder.Path() + "empty", ""), Folder.Path() + "empty")
                                         : Folder.Path() + "no such table"}));
        // The two cases stay distinct: a table that was read but lists nothing gives just the
        // closing NUL of the list, an unreadable one gives no characters at all.
        EXPECT_EQ(scanner.GetDriveList(), readable ? std::string(1, '\0') : std::string());
        scanner.ScanForMp3Files();
        scanner.FindWinampOnHardDrives();
    }
    EXPECT_TRUE(Progress.Log.empty());
    EXPECT_EQ(Application.Library.UBoundOfMp3Array(), 0);
    // Neither search may touch the settings file when there is no drive to look at.
    EXPECT_EQ(ReadBytes(Application.SettingsFilePath), before);
}
