#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <unistd.h>

#include "library/SongRecord.h"
#include "library/SongRecordQuestions.h"
#include "library/TextTable.h"
#include "platform/AtomicFile.h"
#include "platform/Failure.h"
#include "startup/App.h"
#include "support/AppFixture.h"
#include "support/LibraryRows.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

using Song = LibraryRow;

void Fill(clsMain& library, const std::vector<Song>& songs) {
    for (const Song& song : songs) AppendLibraryRow(library, song);
}

struct MaintenanceFixture : AppFixture {
    void Fill(const std::vector<Song>& songs) { ::Fill(Library, songs); }
    std::vector<Song> Songs() const { return LibraryRowsOf(Library); }
    std::string FolderListFile() const { return Settings.FileContainingTargetDirectories(); }
    void Touch(const std::string& path) const { WriteBytes(path, ""); }
};

}  // namespace

TEST_F(MaintenanceFixture, DuplicateNamesLoseToTheLowerNumberAndOnlyNewRowsAreNumbered) {
    const std::vector<Song> start{
        {"/A/", "a.mp3", "1", "10"}, {"/A/", "b.mp3", "1", "20"}, {"/D/B/", "a.mp3", "1", "30"}};
    struct Case {
        long OldRowCount;
        std::vector<Song> Expected;
        bool Saved;
    };
    const std::vector<Case> cases{
        // The new row was the duplicate, so nothing is left to number or save.
        {2, {{"/A/", "a.mp3", "1", "10"}, {"/A/", "b.mp3", "1", "20"}}, false},
        // Every row remaining is new, is numbered by its row and is saved.
        {0, {{"/A/", "a.mp3", "1", "1"}, {"/A/", "b.mp3", "1", "2"}}, true},
    };
    for (const Case& c : cases) {
        TempFolder again;
        App other(again.Make("app"));
        again.Make("app/Grouping/System");
        other.Settings.CreateNewIniFile(other.SettingsFilePath);
        ::Fill(other.Library, start);
        other.Library.DeleteIdenticalFileNamesAndPaths(c.OldRowCount);
        EXPECT_EQ(LibraryRowsOf(other.Library), c.Expected) << "old = " << c.OldRowCount;
        EXPECT_EQ(FileExists(other.Library.RecordsFilePath()), c.Saved) << "old = " << c.OldRowCount;
        EXPECT_EQ(other.Settings.NumerOfRecordsInTheMain(), c.Saved ? 2 : 0) << "old = " << c.OldRowCount;
    }
}

TEST_F(MaintenanceFixture, OfThreeNamesAlikeTheLowestNumberStaysWhateverTheirOrder) {
    std::vector<Song> three{
        {"/five/", "x.mp3", "1", "5"}, {"/six/", "x.mp3", "1", "6"}, {"/seven/", "x.mp3", "1", "7"}};
    std::sort(three.begin(), three.end(), [](const Song& a, const Song& b) { return a.RecordNumber < b.RecordNumber; });
    do {
        TempFolder again;
        App other(again.Path());
        ::Fill(other.Library, three);
        other.Library.DeleteIdenticalFileNamesAndPaths(3);
        ASSERT_EQ(other.Library.UBoundOfMp3Array(), 1);
        EXPECT_EQ(other.Library.Mp3Info(Directory, 1), "/five/");
        EXPECT_EQ(other.Library.Mp3Info(RecordNumber, 1), "5");
    } while (std::next_permutation(three.begin(), three.end(),
                                   [](const Song& a, const Song& b) { return a.RecordNumber < b.RecordNumber; }));
}

// The name sort does not see letter case, so the copies of one file may lie apart, with
// a name alike but for its case between them. Whatever order the rows come in, each file
// keeps one row, its lowest number, and each spelling is a file of its own.
TEST_F(MaintenanceFixture, CopiesOfOneFileAreFoundAmongNamesAlikeButForTheirCase) {
    struct Case {
        std::vector<Song> Rows;
        std::vector<std::string> Staying;  // record numbers
    };
    const std::vector<Case> cases{
        {{{"/m/", "a.mp3", "1", "1"}, {"/m/", "A.mp3", "1", "2"}, {"/m/", "a.mp3", "1", "3"}}, {"1", "2"}},
        {{{"/m/", "A.mp3", "1", "1"},
          {"/m/", "a.mp3", "1", "2"},
          {"/m/", "A.mp3", "1", "3"},
          {"/m/", "a.mp3", "1", "4"}},
         {"1", "2"}},
        // Past plain ASCII the names are folded whole.
        {{{"/m/", "Ärger.mp3", "1", "1"}, {"/m/", "ärger.mp3", "1", "2"}, {"/m/", "Ärger.mp3", "1", "3"}}, {"1", "2"}},
        {{{"/m/", "xÄ.mp3", "1", "1"}, {"/m/", "xä.mp3", "1", "2"}, {"/m/", "xÄ.mp3", "1", "3"}}, {"1", "2"}},
        // The Kelvin sign's lower case is a plain k.
        {{{"/m/", "k.mp3", "1", "1"}, {"/m/", "\u212A.mp3", "1", "2"}, {"/m/", "k.mp3", "1", "3"}}, {"1", "2"}},
        // Runs of other names around them end where the name changes.
        {{{"/m/", "a.mp3", "1", "1"},
          {"/m/", "A.mp3", "1", "2"},
          {"/m/", "b.mp3", "1", "3"},
          {"/m/", "a.mp3", "1", "4"},
          {"/m/", "B.mp3", "1", "5"},
          {"/m/", "b.mp3", "1", "6"}},
         {"1", "2", "3", "5"}},
        // A missing copy is no copy; two present ones in other folders are one song.
        {{{"/m/", "a.mp3", "0", "1"},
          {"/n/", "A.mp3", "1", "2"},
          {"/m/", "a.mp3", "1", "3"},
          {"/o/", "a.mp3", "1", "4"}},
         {"1", "2", "3"}},
    };
    const auto byNumber = [](const Song& a, const Song& b) {
        return std::stoi(a.RecordNumber) < std::stoi(b.RecordNumber);
    };
    for (const Case& c : cases) {
        std::vector<Song> expected;
        for (const Song& song : c.Rows) {
            if (std::count(c.Staying.begin(), c.Staying.end(), song.RecordNumber) != 0) expected.push_back(song);
        }
        std::vector<Song> rows = c.Rows;
        do {
            TempFolder again;
            App other(again.Path());
            ::Fill(other.Library, rows);
            other.Library.DeleteIdenticalFileNamesAndPaths(static_cast<long>(rows.size()));
            std::string order;
            for (const Song& song : rows) order += song.FileName + " " + song.RecordNumber + ", ";
            ASSERT_EQ(LibraryRowsOf(other.Library), expected) << order;
        } while (std::next_permutation(rows.begin(), rows.end(), byNumber));
    }
}

TEST_F(MaintenanceFixture, OnlyPresentSongsWithTheVerySameNameAreDuplicates) {
    const std::vector<Song> start{{"0", "0", "0", "1", "7"},
                                  {"/m/", "0", "1", "2"},  // a real file named 0
                                  {"/m/", "Song.mp3", "1", "3"},
                                  {"/n/", "song.mp3", "1", "4"}};
    Fill(start);
    Library.DeleteIdenticalFileNamesAndPaths(4);
    EXPECT_EQ(Songs(), start);
}

TEST_F(MaintenanceFixture, MissingFilesAreMarkedAndKeepNumberAndRank) {
    const std::string music = Folder.Make("music");
    Touch(music + "here.mp3");
    Folder.Make("music/folder.mp3");
    Fill({{music, "here.mp3", "1", "1", "7"},
          {music, "gone.mp3", "1", "2", "6"},
          {music, "folder.mp3", "1", "3", "5"},  // a folder is no song file
          {music, "here.mp3", "", "4", "4"},     // never checked: not present
          {"0", "0", "0", "5", "3"},
          {"C:\\Music\\", "here.mp3", "1", "6", "2"}});
    Library.CheckToSeeIfFilesAreMissingAndMakeFalse();
    EXPECT_EQ(Songs(), (std::vector<Song>{{music, "here.mp3", "1", "1", "7"},
                                          {"0", "0", "0", "2", "6"},
                                          {"0", "0", "0", "3", "5"},
                                          {"0", "0", "0", "4", "4"},
                                          {"0", "0", "0", "5", "3"},
                                          {"0", "0", "0", "6", "2"}}));
}

TEST_F(MaintenanceFixture, LaterRunListsOnlyTheRealFoldersOfTheFolderList) {
    const std::string music = Folder.Make("music");
    for (const char* name : {"a.mp3", "B.MP3", ".hidden.mp3", "notes.txt"}) Touch(music + name);
    Touch(Folder.Make("music/sub.mp3") + "inner.mp3");  // sub-folders are not entered
    // The program's working folder holds songs that "0" or a relative line would pick up.
    const std::string work = Folder.Make("work");
    Touch(work + "0song.mp3");
    Touch(Folder.Make("work/0") + "y.mp3");
    Touch(Folder.Make("work/Music") + "x.mp3");
    Touch(Folder.Path() + "plain.txt");

    Fill({{music, "a.mp3", "1", "1"}, {"0", "0", "0", "2"}});
    Settings.NumerOfRecordsInTheMain(2);
    // A NUL would cut the line short and list the folder before it under a name it is not.
    const std::string cutByNul = music + std::string(1, '\0') + "x/";
    WriteBytes(FolderListFile(), cutByNul + "\r\n0\r\n" + music + "\r\n" + Folder.Path() + "vanished/\r\nMusic/\r\n" +
                                     Folder.Path() + "plain.txt/\r\n" + music.substr(0, music.size() - 1) + "\r\n");
    const std::string previous = std::filesystem::current_path();
    ASSERT_EQ(::chdir(work.c_str()), 0);
    Library.AddAnyAdditionalMp3FromTheNormalDirectories();
    ASSERT_EQ(::chdir(previous.c_str()), 0);

    // a.mp3 came again and lost to the old row; B.MP3 is new and numbered after the old rows.
    EXPECT_EQ(Songs(),
              (std::vector<Song>{{music, "a.mp3", "1", "1"}, {"0", "0", "0", "2"}, {music, "B.MP3", "1", "3"}}));
    EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), 3);  // saved
}

// Two files whose names differ only in case come again at every later start: each start
// keeps the two rows the library has, however the sort placed the copies.
TEST_F(MaintenanceFixture, LaterStartsKeepOneRowForEachOfTwoNamesAlikeButForTheirCase) {
    const std::string music = Folder.Make("music");
    Touch(music + "a.mp3");
    Touch(music + "A.mp3");
    const std::vector<Song> start{{music, "a.mp3", "1", "1"}, {music, "A.mp3", "1", "2"}};
    Fill(start);
    Settings.NumerOfRecordsInTheMain(2);
    WriteBytes(FolderListFile(), music + "\r\n");
    for (int later = 1; later <= 3; ++later) {
        Library.CheckForMissingFilesAndAddNewSongsOfTheKnownFolders();
        ASSERT_EQ(Songs(), start) << "start " << later;
    }
}

TEST_F(MaintenanceFixture, LaterRunWithoutAFolderListRaises) {
    Fill({{"/m/", "a.mp3", "1", "1"}});
    Settings.NumerOfRecordsInTheMain(1);
    EXPECT_THROW(Library.AddAnyAdditionalMp3FromTheNormalDirectories(), RaisedFailure);
    EXPECT_EQ(Songs(), (std::vector<Song>{{"/m/", "a.mp3", "1", "1"}}));
}

TEST_F(MaintenanceFixture, FirstRunScansTheDrivesThenSettlesTheLibrary) {
    Library.AddAnyAdditionalMp3FromTheNormalDirectories();  // no scan handed in, nothing found
    EXPECT_FALSE(FileExists(RecordsFile()));

    int scans = 0;
    Library.SetScanForMp3Files([&] {
        ++scans;
        Fill({{"/s/", "z.mp3", "1", "1"}, {"/s/", "a.mp3", "1", "2"}, {"/t/", "a.mp3", "1", "3"}});
    });
    Library.AddAnyAdditionalMp3FromTheNormalDirectories();
    EXPECT_EQ(scans, 1);
    EXPECT_EQ(Songs(), (std::vector<Song>{{"/s/", "z.mp3", "1", "1"}, {"/s/", "a.mp3", "1", "2"}}));
    EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), 2);
    EXPECT_EQ(ReadBytes(FolderListFile()), "/s/\r\n");
}

TEST_F(MaintenanceFixture, FolderListIsSortedWithoutNeighbouringRepeats) {
    // "/M/c/" sorts after "/m/b/" as text without regard to case, before "/m/a/" by bytes.
    Fill({{"/m/b/", "1.mp3", "1", "4"},
          {"/m/a/", "2.mp3", "1", "3"},
          {"/m/b/", "3.mp3", "1", "2"},
          {"0", "0", "0", "1"},
          {"/M/c/", "4.mp3", "1", "5"}});
    WriteBytes(FolderListFile(), "/old/\r\n");
    Library.WriteOutMp3DirectoryLocations();
    EXPECT_EQ(ReadBytes(FolderListFile()), "/m/a/\r\n/m/b/\r\n/M/c/\r\n0\r\n");
    EXPECT_EQ(Songs(), (std::vector<Song>{{"0", "0", "0", "1"},
                                          {"/m/b/", "3.mp3", "1", "2"},
                                          {"/m/a/", "2.mp3", "1", "3"},
                                          {"/m/b/", "1.mp3", "1", "4"},
                                          {"/M/c/", "4.mp3", "1", "5"}}));
    EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), 5);  // saved first

    Library.RenumberBasedOnArrayNumber();
    Library.Mp3Info(RecordNumber, 2, "12");
    Library.RenumberBasedOnArrayNumber();
    EXPECT_EQ(Library.Mp3Info(RecordNumber, 2), "2");
}

// A line of the folder list ends with CR LF, so a folder whose name holds a CR or an LF
// cannot be one: it would come back as two wrong folders. It is left out; its songs stay in
// the library, and the search of the whole computer finds new ones there.
TEST_F(MaintenanceFixture, FoldersWithLineBreaksInTheirNamesAreLeftOutOfTheFolderList) {
    Fill({{"/m/a\r\nb/", "1.mp3", "1", "1"},
          {"/m/c\rd/", "2.mp3", "1", "2"},
          {"/m/e\nf/", "3.mp3", "1", "3"},
          {"/m/ok/", "4.mp3", "1", "4"},
          {"\n", "5.mp3", "1", "5"}});
    Library.WriteOutMp3DirectoryLocations();
    EXPECT_EQ(ReadBytes(FolderListFile()), "/m/ok/\r\n");
    EXPECT_EQ(Library.UBoundOfMp3Array(), 5);
    EXPECT_EQ(Library.Mp3Info(Directory, 1), "/m/a\r\nb/");
}

// The drive list of a start decides what a song that is not found is: on a drive that is
// not mounted now (a remembered one) it is unavailable and keeps its path; on a mounted
// drive it is missing. An unavailable song whose file is there again is present again.
TEST_F(MaintenanceFixture, ASongOfADriveThatIsNotMountedIsUnavailableNotMissing) {
    const std::string away = Folder.Make("away");  // a drive plugged out after the first check
    const std::string here = Folder.Make("here");  // a drive that stays
    const std::string music = Folder.Make("here/music");
    Touch(music + "stays.mp3");
    Fill({{away + "a/", "one.mp3", "1", "1", "7"},
          {music, "gone.mp3", "1", "2", "6"},
          {music, "stays.mp3", "1", "3", "5"},
          {"0", "0", "0", "4", "4"}});
    std::vector<std::string> mounted{away, here};
    Library.SetMountedDrives([&] { return mounted; });
    Touch(Folder.Make("away/a") + "one.mp3");
    Library.CheckToSeeIfFilesAreMissingAndMakeFalse();  // remembers both drives
    EXPECT_EQ(ReadBytes(Library.SongDrivesFilePath()), away + "\r\n" + here + "\r\n");

    std::filesystem::remove_all(away + "a");
    mounted = {here};
    Library.CheckToSeeIfFilesAreMissingAndMakeFalse();
    EXPECT_EQ(Songs(), (std::vector<Song>{{away + "a/", "one.mp3", "0", "1", "7"},
                                          {"0", "0", "0", "2", "6"},
                                          {music, "stays.mp3", "1", "3", "5"},
                                          {"0", "0", "0", "4", "4"}}));
    EXPECT_TRUE(IsRecordUnavailable(Library, 1));
    EXPECT_FALSE(IsRecordUnavailable(Library, 2));
    EXPECT_FALSE(IsRecordUnavailable(Library, 3));
    // Still away: the unavailable song is no duplicate of a present song of its name.
    Fill({{music, "one.mp3", "1", "5"}});
    Touch(music + "one.mp3");
    Library.DeleteIdenticalFileNamesAndPaths(4);
    EXPECT_EQ(Library.UBoundOfMp3Array(), 5);

    Touch(Folder.Make("away/a") + "one.mp3");
    mounted = {away, here};
    Library.CheckToSeeIfFilesAreMissingAndMakeFalse();
    EXPECT_EQ(Songs()[0], (Song{away + "a/", "one.mp3", "1", "1", "7"}));
}
