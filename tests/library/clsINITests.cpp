#include <gtest/gtest.h>

#include <algorithm>

#include "library/SongRecord.h"
#include "platform/Failure.h"
#include "platform/PathHelpers.h"
#include "library/clsINI.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

struct SettingsFixture : testing::Test {
    TempFolder AppFolder;
    std::string Path = AppFolder.Make("Grouping/System") + "TheOrganizer.ini";
    clsINI Settings{AppFolder.Path()};
    int MenuRefreshes = 0;

    void SetUp() override {
        Settings.SetUpdateTheMenuControlArray([this] { ++MenuRefreshes; });
    }

    // The last entry must be set first, because setting it pushes the older ones down and would
    // overwrite them. The counter is cleared at the end, so a test counts just its own refreshes.
    void SetRecent(const std::string& last, const std::string& second, const std::string& third) {
        Settings.LocOfLastSavedJukeBox(last);
        Settings.LocSecToLastSavedJukeBox(second);
        Settings.LocOfThirdToLastSaveJukeBox(third);
        MenuRefreshes = 0;
    }
    std::vector<std::string> Recent() const {
        return {Settings.LocOfLastSavedJukeBox(), Settings.LocSecToLastSavedJukeBox(),
                Settings.LocOfThirdToLastSaveJukeBox()};
    }
};

using RecentList = std::vector<std::string>;

}  // namespace

TEST_F(SettingsFixture, DefaultsAreTheTenLinesByteForByte) {
    Settings.CreateNewIniFile(Path);
    const std::string app = AppFolder.Path();
    EXPECT_EQ(ReadBytes(Path), CrLfLines({app + "Grouping/System/LocOfMainTargetFiles.lmz", app + "Grouping/", " 0 ",
                                          "", "", "", "", " 0 ", " 0 ", ""}));
    EXPECT_EQ(MenuRefreshes, 2);  // the two lower entries always refresh; the first did not change
}

TEST_F(SettingsFixture, DefaultRecordCountIsTheLastNamedRecordOfTheLibraryFile) {
    std::string library;
    AppendSongRecord(library, "/m/", "a.mp3", "1", "1", "2");
    AppendSongRecord(library, "/m/", "b.mp3", "1", "17", "2");
    AppendSongRecord(library, "", "", "", "99", "");  // no file name: not counted
    WriteBytes(AppFolder.Path() + "Grouping/FileLocNames.lmz", library);
    // The count comes from the number stored in the last named record, not from how many there
    // are: two named records give 17, and the nameless one's 99 is passed over.
    Settings.CreateNewIniFile(Path);
    EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), 17);
    EXPECT_EQ(ReadBytes(Path).find(" 17 \r\n") != std::string::npos, true);
}

TEST_F(SettingsFixture, SaveAndLoadRoundTripEveryValue) {
    Settings.FileContainingTargetDirectories("/a/list.lmz");
    Settings.LocOfGroupingDir("/a/");
    Settings.NumerOfRecordsInTheMain(120);
    Settings.LocOfWinAmpExe("/opt/Player/ovplayer");
    SetRecent("/j/A.juk", "/j/B.juk", "/j/C.juk");
    Settings.IsThereAPicture(1);
    Settings.IsItTiled(-1);
    Settings.PictureLocation("/p/x.jpg");
    Settings.Save(Path);
    // A number gets a blank or a minus sign in front and a blank behind: 120 is written as " 120 "
    // and -1 as "-1 ".
    EXPECT_EQ(ReadBytes(Path), CrLfLines({"/a/list.lmz", "/a/", " 120 ", "/opt/Player/ovplayer", "/j/A.juk", "/j/B.juk",
                                          "/j/C.juk", " 1 ", "-1 ", "/p/x.jpg"}));

    clsINI loaded(AppFolder.Path());
    loaded.GetandLoadIniInfo(Path);
    EXPECT_EQ(loaded.FileContainingTargetDirectories(), "/a/list.lmz");
    EXPECT_EQ(loaded.NumerOfRecordsInTheMain(), 120);
    EXPECT_EQ(loaded.LocOfWinAmpExe(), "/opt/Player/ovplayer");
    EXPECT_EQ(loaded.LocOfLastSavedJukeBox(), "/j/A.juk");
    EXPECT_EQ(loaded.LocSecToLastSavedJukeBox(), "/j/B.juk");
    EXPECT_EQ(loaded.LocOfThirdToLastSaveJukeBox(), "/j/C.juk");
    EXPECT_EQ(loaded.IsItTiled(), -1);
    EXPECT_EQ(loaded.PictureLocation(), "/p/x.jpg");
}

TEST_F(SettingsFixture, ShortFileKeepsEarlierValuesAndLongFileIgnoresExtraLines) {
    Settings.LocOfWinAmpExe("kept");
    Settings.IsItTiled(1);
    // Three lines are present, so settings four to ten keep what they had. Blanks around a value
    // are dropped: "  42" loads as 42.
    WriteBytes(Path, CrLfLines({"  /list.lmz  ", "/g/", "  42"}));
    Settings.GetandLoadIniInfo(Path);
    EXPECT_EQ(Settings.FileContainingTargetDirectories(), "/list.lmz");
    EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), 42);
    EXPECT_EQ(Settings.LocOfWinAmpExe(), "kept");
    EXPECT_EQ(Settings.IsItTiled(), 1);

    WriteBytes(Path, CrLfLines({"1", "2", "3", "4", "5", "6", "7", "0", "0", "10", "eleven", "x"}));
    Settings.GetandLoadIniInfo(Path);
    EXPECT_EQ(Settings.PictureLocation(), "10");
}

TEST_F(SettingsFixture, NonNumericCountRaisesConversionFailureKeepingEarlierLines) {
    // Values are taken over line by line with no rollback: the first two stay set when "many"
    // stops the load, and the valid lines after it are not applied.
    WriteBytes(Path, CrLfLines({"/list.lmz", "/g/", "many", "/player", "/j/A.juk", "", "", " 1 ", " 1 ", "/p"}));
    try {
        Settings.GetandLoadIniInfo(Path);
        FAIL() << "no conversion failure";
    } catch (const ConversionFailure& failure) {
        EXPECT_STREQ(failure.what(), "Type mismatch");
    }
    EXPECT_EQ(Settings.LocOfGroupingDir(), "/g/");
    EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), 0);
    EXPECT_EQ(Settings.LocOfWinAmpExe(), "");
    EXPECT_EQ(Settings.IsThereAPicture(), 0);
}

TEST_F(SettingsFixture, FlagLinesOutOfRangeOrEmptyAlsoRaise) {
    // The count in line three is valid, so the failure comes from the flags: first 40000 in line
    // eight, then an empty line nine. An empty numeric line raises, whereas an absent line leaves
    // its setting alone.
    WriteBytes(Path, CrLfLines({"", "", "0", "", "", "", "", "40000"}));
    EXPECT_THROW(Settings.GetandLoadIniInfo(Path), ConversionFailure);
    WriteBytes(Path, CrLfLines({"", "", "0", "", "", "", "", "0", ""}));
    EXPECT_THROW(Settings.GetandLoadIniInfo(Path), ConversionFailure);
}

TEST_F(SettingsFixture, MissingFileRaises) { EXPECT_THROW(Settings.GetandLoadIniInfo(Path + ".gone"), RaisedFailure); }

TEST_F(SettingsFixture, RecentFilesFormAMostRecentFirstList) {
    struct Case {
        RecentList Before;
        std::string NewLast;
        RecentList After;
        int Refreshes;
    };
    const std::vector<Case> cases = {
        {{"A", "B", "C"}, "D", {"D", "A", "B"}, 3}, {{"D", "A", "B"}, "D", {"D", "A", "B"}, 0},
        {{"D", "A", "B"}, "B", {"B", "D", "A"}, 3}, {{"A", "B", "C"}, "A", {"A", "B", "C"}, 0},
        {{"A", "B", "C"}, "C", {"C", "A", "B"}, 3}, {{"A", "B", "C"}, "B", {"B", "A", "B"}, 3},  // no duplicate removal
        {{"A", "B", "C"}, "a", {"a", "A", "B"}, 3},                                              // case-sensitive
    };
    for (const Case& c : cases) {
        SetRecent(c.Before[0], c.Before[1], c.Before[2]);
        Settings.LocOfLastSavedJukeBox(c.NewLast);
        EXPECT_EQ(Recent(), c.After) << "new " << c.NewLast;
        EXPECT_EQ(MenuRefreshes, c.Refreshes) << "new " << c.NewLast;
    }
    Settings.LocSecToLastSavedJukeBox(Settings.LocSecToLastSavedJukeBox());
    EXPECT_EQ(MenuRefreshes, 4);  // the lower entries refresh even when unchanged
}

TEST_F(SettingsFixture, FailedSaveLeavesTheOldFile) {
    Settings.CreateNewIniFile(Path);
    const std::string before = ReadBytes(Path);
    Settings.LocOfWinAmpExe("/x");
    // This folder does not exist, so the save cannot write. It must return without throwing, or
    // the test would fail here.
    Settings.Save(AppFolder.Path() + "missing/TheOrganizer.ini");
    EXPECT_EQ(ReadBytes(Path), before);
}

TEST_F(SettingsFixture, AValueWithAControlCharacterIsWrittenAsAnEmptyLineAndSetsNothingElse) {
    // Crafted names that would end their line and set the settings after it, and others.
    const std::vector<std::string> names = {"/j/x.juk\r\n/j/y.juk\r\n/j/z.juk\r\n3\r\n4", "/j/x\n3", "/j/tab\there.juk",
                                            std::string("/j/nul\0.juk", 11), "/j/del\x7F.juk"};
    for (const std::string& crafted : names) {
        clsINI settings(AppFolder.Path());
        settings.CreateNewIniFile(Path);
        settings.LocOfLastSavedJukeBox("/j/keep.juk");
        settings.LocOfLastSavedJukeBox(crafted);
        settings.PictureLocation("/p/ok.jpg");
        ASSERT_TRUE(settings.Save(Path));
        const std::string written = ReadBytes(Path);
        EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), 10);
        EXPECT_EQ(std::count(written.begin(), written.end(), '\r'), 10);

        clsINI next(AppFolder.Path());
        ASSERT_NO_THROW(next.GetandLoadIniInfo(Path));
        EXPECT_EQ(next.LocOfLastSavedJukeBox(), "");
        EXPECT_EQ(next.LocSecToLastSavedJukeBox(), "/j/keep.juk");
        EXPECT_EQ(next.LocOfThirdToLastSaveJukeBox(), "");
        EXPECT_EQ(next.IsThereAPicture(), 0);
        EXPECT_EQ(next.IsItTiled(), 0);
        EXPECT_EQ(next.PictureLocation(), "/p/ok.jpg");
    }
}
