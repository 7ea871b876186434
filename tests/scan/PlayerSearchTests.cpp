#include <sys/stat.h>

#include <filesystem>

#include "ScanTestSupport.h"
#include "platform/SearchingWindow.h"
#include "library/clsINI.h"

namespace {

struct RecordingSearchingWindow : SearchingWindow {
    std::vector<std::string> Log;
    void ShowWithLabel(const std::string& text) override { Log.push_back("show " + text); }
    void Close() override { Log.push_back("close"); }
};

// Loads the file into a second clsINI, so the result shows what reached the disk and not what
// Application.Settings holds in memory.
std::string StoredPlayerPath(const std::string& settingsFile) {
    clsINI reread("/unused/");
    reread.GetandLoadIniInfo(settingsFile);
    return reread.LocOfWinAmpExe();
}

}  // namespace

TEST_F(DriveFixture, PlayerIsFoundOnAFixedDriveAndStoredWithItsCase) {
    const std::string c = AddDrive("C", "iso9660");
    const std::string d = AddDrive("D", "ext4");
    Touch(c + "ovplayer");                                // not searched: a CD-ROM
    std::filesystem::create_directories(d + "ovplayer");  // a folder of that name is no program
    Program(d + "Programs/Player/OvPlayer");

    Scanner().FindWinampOnHardDrives();
    const std::string found = d + "Programs/Player/OvPlayer";
    EXPECT_EQ(Application.Settings.LocOfWinAmpExe(), found);
    EXPECT_EQ(StoredPlayerPath(Application.SettingsFilePath), found);
    EXPECT_EQ(Progress.Log,
              (std::vector<std::string>{"status Looking for WinAmp in " + c + " x1", "events 1999",
                                        "status Looking for WinAmp in " + d + " x1", "status Found WinAmp!! x1"}));
}

TEST_F(DriveFixture, PlayerOnTheFirstDriveNeitherPausesNorLooksAtCancel) {
    const std::string c = AddDrive("C", "ext4");
    Program(c + "bin/ovplayer");
    Application.CancelSearch = true;
    Scanner().FindWinampOnHardDrives();
    EXPECT_EQ(Application.Settings.LocOfWinAmpExe(), c + "bin/ovplayer");
    EXPECT_TRUE(Application.CancelSearch);
    EXPECT_EQ(std::count(Progress.Log.begin(), Progress.Log.end(), "events 1999"), 0);
}

TEST_F(DriveFixture, NoPlayerOrACancelLeavesTheSettingsAsTheyWere) {
    const std::string c = AddDrive("C", "ext4");
    const std::string d = AddDrive("D", "ext4");
    Touch(c + "notes.txt");
    Program(d + "ovplayer");
    const std::string before = ReadBytes(Application.SettingsFilePath);
    Progress.OnEvents = [&](int) { Application.CancelSearch = true; };  // pressed while C is searched

    Scanner().FindWinampOnHardDrives();
    EXPECT_FALSE(Application.CancelSearch);
    EXPECT_EQ(Application.Settings.LocOfWinAmpExe(), "");
    EXPECT_EQ(ReadBytes(Application.SettingsFilePath), before);
    EXPECT_EQ(Scanner().FindFileInTree(c, "ovplayer"), "");
    EXPECT_EQ(Scanner().FindFileInTree(c + "no such folder/", "notes.txt"), "");
}

TEST_F(DriveFixture, SearchForWinampRunsInsideTheSearchingWindow) {
    const std::string c = AddDrive("C", "ext4");
    Program(c + "OVPLAYER");
    RecordingSearchingWindow window;
    Scanner(nullptr).SearchForWinamp(window);
    EXPECT_EQ(window.Log, (std::vector<std::string>{"show Searching for Winamp  . . . ", "close"}));
    EXPECT_EQ(Application.Settings.LocOfWinAmpExe(), c + "OVPLAYER");
}

// The walk meets files named like the player that must never be run: a script that cannot
// be executed, one the group may change, one in a folder everyone may write (sticky, as
// /tmp is). Each is passed over, and the trusted player further on is the one stored.
TEST_F(DriveFixture, TheWalkPassesOverEveryPlayerItMayNotTrust) {
    const std::string c = AddDrive("C", "ext4");
    Program(c + "ovplayer", 0644);
    Program(c + "a/ovplayer", 0775);
    Program(c + "b/tmp/ovplayer");
    ::chmod((c + "b/tmp").c_str(), 01777);
    Program(c + "c/OvPlayer", 0664);
    Program(c + "c/ovplayer");
    Scanner().FindWinampOnHardDrives();
    EXPECT_EQ(Application.Settings.LocOfWinAmpExe(), c + "c/ovplayer");
    EXPECT_EQ(StoredPlayerPath(Application.SettingsFilePath), c + "c/ovplayer");
}

// The player beside the program (where the build and the install put it) is taken before
// the search path, and either before any drive is walked; a copy there that may not be
// trusted is passed over like one met by the walk.
TEST_F(DriveFixture, ThePlayerBesideTheProgramThenOnTheSearchPathWinsWithoutAWalk) {
    const std::string c = AddDrive("C", "ext4");
    Program(c + "ovplayer");  // another build's copy, met first by a walk
    const std::string program = Folder.Make("program");
    const std::string onPath = Folder.Make("on path");
    const std::string writable = Folder.Make("writable");
    ::chmod(writable.c_str(), 0777);
    Program(writable + "ovplayer");
    Program(onPath + "ovplayer");
    Places.ProgramFolder = program;
    Places.PathFolders = {Folder.Path() + "missing/", writable, onPath};

    Scanner().FindWinampOnHardDrives();
    EXPECT_EQ(Application.Settings.LocOfWinAmpExe(), onPath + "ovplayer");
    EXPECT_EQ(Progress.Log, (std::vector<std::string>{"status Found WinAmp!! x1"}));

    Program(program + "ovplayer");
    Progress.Log.clear();
    Scanner().FindWinampOnHardDrives();
    EXPECT_EQ(Application.Settings.LocOfWinAmpExe(), program + "ovplayer");
    EXPECT_EQ(StoredPlayerPath(Application.SettingsFilePath), program + "ovplayer");
    EXPECT_EQ(Progress.Log, (std::vector<std::string>{"status Found WinAmp!! x1"}));
}

TEST(PlayerSearchPlaces, TheSearchPathGivesItsAbsoluteFoldersInOrder) {
    EXPECT_EQ(PlayerSearchPlaces::FoldersOfSearchPath("/usr/local/bin:/usr/bin/::bin:./x:/opt/a b"),
              (std::vector<std::string>{"/usr/local/bin/", "/usr/bin/", "/opt/a b/"}));
    EXPECT_EQ(PlayerSearchPlaces::FoldersOfSearchPath(""), std::vector<std::string>{});
    EXPECT_EQ(PlayerSearchPlaces::FoldersOfSearchPath(":"), std::vector<std::string>{});
}
