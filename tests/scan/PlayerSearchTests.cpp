/*
 * Runs the scanner's player search over temporary drives and checks the path kept in the settings,
 * the settings file on disk and the ordered log of progress calls. Each test adds its drives and
 * files before calling Scanner(), because that call writes the mount table from the drives added
 * so far.
 */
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
    Touch(c + "ovplayer");                       // not searched: a CD-ROM
    std::filesystem::create_directories(d + "ovplayer");  // a folder of that name is no program
    Touch(d + "Programs/Player/OvPlayer");

    Scanner().FindWinampOnHardDrives();
    const std::string found = d + "Programs/Player/OvPlayer";
    EXPECT_EQ(Application.Settings.LocOfWinAmpExe(), found);
    EXPECT_EQ(StoredPlayerPath(Application.SettingsFilePath), found);
    // Drive C is announced although its file is passed over. The single pause falls between the
    // two drives, and nothing follows the find on D but the found message.
    EXPECT_EQ(Progress.Log, (std::vector<std::string>{"status Looking for WinAmp in " + c + " x1", "events 1999",
                                                      "status Looking for WinAmp in " + d + " x1",
                                                      "status Found WinAmp!! x1"}));
}

TEST_F(DriveFixture, PlayerOnTheFirstDriveNeitherPausesNorLooksAtCancel) {
    const std::string c = AddDrive("C", "ext4");
    Touch(c + "bin/ovplayer");
    Application.CancelSearch = true;
    Scanner().FindWinampOnHardDrives();
    EXPECT_EQ(Application.Settings.LocOfWinAmpExe(), c + "bin/ovplayer");
    // Still true because the find on the first drive ends the search before the flag is read; a
    // cancel that is noticed resets it, as the next test shows.
    EXPECT_TRUE(Application.CancelSearch);
    EXPECT_EQ(std::count(Progress.Log.begin(), Progress.Log.end(), "events 1999"), 0);
}

TEST_F(DriveFixture, NoPlayerOrACancelLeavesTheSettingsAsTheyWere) {
    const std::string c = AddDrive("C", "ext4");
    const std::string d = AddDrive("D", "ext4");
    Touch(c + "notes.txt");
    Touch(d + "ovplayer");
    const std::string before = ReadBytes(Application.SettingsFilePath);
    // Fires in the pause after C has yielded nothing, so the player waiting on D is not reached.
    Progress.OnEvents = [&](int) { Application.CancelSearch = true; };  // pressed while C is searched

    Scanner().FindWinampOnHardDrives();
    EXPECT_FALSE(Application.CancelSearch);
    EXPECT_EQ(Application.Settings.LocOfWinAmpExe(), "");
    EXPECT_EQ(ReadBytes(Application.SettingsFilePath), before);
    EXPECT_EQ(Scanner().FindFileInTree(c, "ovplayer"), "");
    // A start folder that does not exist gives the same empty result as a file that is not there.
    EXPECT_EQ(Scanner().FindFileInTree(c + "no such folder/", "notes.txt"), "");
}

TEST_F(DriveFixture, SearchForWinampRunsInsideTheSearchingWindow) {
    const std::string c = AddDrive("C", "ext4");
    Touch(c + "OVPLAYER");
    RecordingSearchingWindow window;
    Scanner(nullptr).SearchForWinamp(window);
    EXPECT_EQ(window.Log, (std::vector<std::string>{"show Searching for Winamp  . . . ", "close"}));
    EXPECT_EQ(Application.Settings.LocOfWinAmpExe(), c + "OVPLAYER");
}
