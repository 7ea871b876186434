#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "library/SongRecord.h"
#include "platform/Failure.h"
#include "support/NonRegularFiles.h"
#include "startup/App.h"
#include "support/AppFixture.h"
#include "support/LibraryRows.h"
#include "platform/PathHelpers.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

struct LibraryFixture : AppFixture {
    // Takes number before present, while a library row holds present before number, so the two
    // swap places on the way in. Rows compared through Row follow the library's order, not this
    // one.
    void AddSong(const std::string& directory, const std::string& name, const std::string& number,
                 const std::string& present = "1", const std::string& rank = "2") {
        AppendLibraryRow(Library, {directory, name, present, number, rank});
    }
    std::vector<std::string> Row(long row) const {
        std::vector<std::string> fields;
        for (int field = 1; field <= SongFieldCount; ++field) fields.push_back(Library.Mp3Info(field, row));
        return fields;
    }
};

std::string Field(const std::string& text) { return std::string{static_cast<char>(text.size()), '\0'} + text; }

using Fields = std::vector<std::string>;

}  // namespace

TEST_F(LibraryFixture, RecordLayoutIsTheThirtyNineByteExample) {
    AddSong("D:\\Mp3\\", "a.mp3", "7");
    Library.Save();
    // The file orders fields as name, directory, number, present, rank, unlike a row in memory.
    // With two length bytes each they take 7 + 9 + 3 + 3 + 3 = 25 bytes, and seven empty fields
    // add 14, making 39.
    const std::string expected =
        Field("a.mp3") + Field("D:\\Mp3\\") + Field("7") + Field("1") + Field("2") + std::string(14, '\0');
    ASSERT_EQ(expected.size(), 39u);
    EXPECT_EQ(ReadBytes(RecordsFile()), expected);
}

TEST_F(LibraryFixture, SaveAndLoadGiveBackTheRowsAndStoreTheCount) {
    AddSong("/music/", "a.mp3", "1");
    AddSong("0", "0", "2", "0", "7");  // a missing song is a row like any other
    AddSong("/music/Grün/", "Ünïcode song.mp3", "3", "1", "5");
    Library.Mp3Info(9, 1, "reserved text");
    Library.MainIsDirty(true);
    Library.Save();
    EXPECT_FALSE(Library.MainIsDirty());
    EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), 3);
    clsINI reread(Folder.Path());
    reread.GetandLoadIniInfo(Application.SettingsFilePath);
    EXPECT_EQ(reread.NumerOfRecordsInTheMain(), 3);

    App again(Folder.Path());
    again.Settings.GetandLoadIniInfo(again.SettingsFilePath);
    ASSERT_TRUE(again.Library.LoadMain());
    ASSERT_EQ(again.Library.UBoundOfMp3Array(), 3);
    EXPECT_EQ(again.Library.Mp3Info(9, 1), "reserved text");
    EXPECT_EQ(again.Library.Mp3Info(FileName, 2), "0");
    EXPECT_EQ(again.Library.Mp3Info(Rank, 2), "7");
    EXPECT_EQ(again.Library.Mp3Info(Directory, 3), "/music/Grün/");
    EXPECT_EQ(again.Library.Mp3Info(FileName, 3), "Ünïcode song.mp3");
}

TEST_F(LibraryFixture, EmptyTableSavesAnEmptyFileAndCountZero) {
    Settings.NumerOfRecordsInTheMain(5);
    EXPECT_TRUE(Library.Save());
    EXPECT_EQ(ReadBytes(RecordsFile()), "");
    EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), 0);
    EXPECT_FALSE(Library.Mp3MainHasSomeMembers());
}

TEST_F(LibraryFixture, LoadSkipsNamelessRecordsAndKeepsTheFieldsOfTheTags) {
    std::string bytes;
    AppendSongRecord(bytes, "/a/", "one.mp3", "1", "1", "2");
    AppendSongRecord(bytes, "/a/", "", "1", "2", "2");  // no name: skipped, takes no row
    std::string withReserved;
    AppendSongRecord(withReserved, "/b/", "two.mp3", "1", "3", "4");
    withReserved.replace(withReserved.size() - 2, 2, Field("junk"));  // text in field 12
    bytes += withReserved;
    WriteBytes(RecordsFile(), bytes);
    Settings.NumerOfRecordsInTheMain(2);
    ASSERT_TRUE(Library.LoadMain());
    EXPECT_EQ(Library.UBoundOfMp3Array(), 2);
    EXPECT_EQ(Row(1), (Fields{"/a/", "one.mp3", "1", "1", "2", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Row(2), (Fields{"/b/", "two.mp3", "1", "3", "4", "", "", "", "", "", "", "junk"}));
}

TEST_F(LibraryFixture, TruncatedLastRecordIsDropped) {
    std::string bytes;
    AppendSongRecord(bytes, "/a/", "one.mp3", "1", "1", "2");
    AppendSongRecord(bytes, "/a/", "two.mp3", "1", "2", "2");
    // Both records are 37 bytes long. Cutting 1 splits the last length, cutting 14 removes all
    // seven reserved fields, and cutting 74 / 2 - 10 = 27 leaves ten bytes: the name and half of
    // the directory's length. A record counts only when all its fields are there.
    for (const std::size_t cut : {std::size_t{1}, std::size_t{14}, bytes.size() / 2 - 10}) {
        WriteBytes(RecordsFile(), bytes.substr(0, bytes.size() - cut));
        Settings.NumerOfRecordsInTheMain(2);
        ASSERT_TRUE(Library.LoadMain()) << cut;
        ASSERT_EQ(Library.UBoundOfMp3Array(), 1) << cut;
        EXPECT_EQ(Library.Mp3Info(FileName, 1), "one.mp3");
    }
}

// The records file is whole whenever it exists (it is replaced atomically) and tells its own
// length; the count in the settings is saved after it and can be left behind by a crash or
// a failed settings write. The file wins, and the count is put right on disk.
TEST_F(LibraryFixture, LoadTrustsTheRecordsFileAndRepairsTheStoredCount) {
    struct Case {
        int Records;
        std::int32_t StoredCount;
    };
    for (const Case c : {Case{3, 2}, Case{2, 3}, Case{3, 0}, Case{3, -4}, Case{3, 2000000000}, Case{3, 3}}) {
        std::string bytes;
        for (int k = 1; k <= c.Records; ++k)
            AppendSongRecord(bytes, "/a/", std::to_string(k) + ".mp3", "1", std::to_string(k), "2");
        WriteBytes(RecordsFile(), bytes);
        Settings.NumerOfRecordsInTheMain(c.StoredCount);
        Settings.Save(Application.SettingsFilePath);
        Library.MainIsDirty(true);
        const std::string what = std::to_string(c.Records) + " records, count " + std::to_string(c.StoredCount);

        ASSERT_TRUE(Library.LoadMain()) << what;
        ASSERT_EQ(Library.UBoundOfMp3Array(), c.Records) << what;
        EXPECT_EQ(Library.Mp3Info(FileName, c.Records), std::to_string(c.Records) + ".mp3") << what;
        EXPECT_FALSE(Library.MainIsDirty()) << what;
        EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), c.Records) << what;
        clsINI reread(Folder.Path());
        reread.GetandLoadIniInfo(Application.SettingsFilePath);
        EXPECT_EQ(reread.NumerOfRecordsInTheMain(), c.Records) << what;
    }
}

// Old records under a newer, larger count once loaded as empty rows, which the duplicate
// removal then could not number ("Type mismatch").
TEST_F(LibraryFixture, ACountAheadOfTheRecordsLeavesNoEmptyRowsForTheMaintenance) {
    const std::string music = Folder.Make("music");
    WriteBytes(music + "a.mp3", "");
    std::string bytes;
    AppendSongRecord(bytes, music, "a.mp3", "1", "1", "2");
    WriteBytes(RecordsFile(), bytes);
    WriteBytes(Settings.FileContainingTargetDirectories(), music + "\r\n");
    Settings.NumerOfRecordsInTheMain(5);
    ASSERT_TRUE(Library.LoadMain());
    Library.CheckToSeeIfFilesAreMissingAndMakeFalse();
    // The song exists on disk, so the check before left it present. The folder listing now finds
    // it a second time, and that new row loses to the old one numbered 1, leaving a single row.
    EXPECT_NO_THROW(Library.AddAnyAdditionalMp3FromTheNormalDirectories());
    ASSERT_EQ(Library.UBoundOfMp3Array(), 1);
    EXPECT_EQ(Row(1), (Fields{music, "a.mp3", "1", "1", "2", "", "", "", "", "", "", ""}));
}

TEST_F(LibraryFixture, LoadFailures) {
    Library.MainIsDirty(true);
    Settings.NumerOfRecordsInTheMain(3);
    ::remove(RecordsFile().c_str());
    // A missing file is treated differently from an empty one: the load fails but leaves the count
    // of 3 and the dirty flag untouched.
    EXPECT_FALSE(Library.LoadMain());
    EXPECT_TRUE(Library.MainIsDirty());
    EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), 3);

    // A file without a single whole record is an empty library: nothing to load, and the
    // count says so from now on.
    for (const std::string& bytes : {std::string(), std::string("\x05\0a.m", 5)}) {
        // The second sample announces a name of five bytes and supplies three. Its size is passed
        // explicitly because the text contains a zero byte.
        WriteBytes(RecordsFile(), bytes);
        Settings.NumerOfRecordsInTheMain(3);
        EXPECT_FALSE(Library.LoadMain());
        EXPECT_EQ(Library.UBoundOfMp3Array(), 0);
        EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), 0);
    }
}

TEST_F(LibraryFixture, StoredFilesThatAreNoRegularFilesAreRefusedAtOnce) {
    NonRegularFiles others(Folder.Path());
    // A count above zero makes the maintenance call below read the folder list instead of treating
    // this as a first run.
    Settings.NumerOfRecordsInTheMain(1);
    for (const std::string& path : others.Paths()) {
        ::remove(RecordsFile().c_str());
        ASSERT_EQ(::symlink(path.c_str(), RecordsFile().c_str()), 0);
        EXPECT_FALSE(Library.LoadMain()) << path;
        EXPECT_THROW(Settings.GetandLoadIniInfo(path), RaisedFailure) << path;
        Settings.FileContainingTargetDirectories(path);
        EXPECT_THROW(Library.AddAnyAdditionalMp3FromTheNormalDirectories(), RaisedFailure) << path;
        // Opening a FIFO for reading normally blocks until a writer comes, so the refusal has to
        // happen without waiting on it.
        EXPECT_FALSE(others.SomeoneWaitedOnTheFifo()) << path;
    }
}

// The records file or the settings file linked to a device or a FIFO: the save fails as any
// failed save does (the library stays changed) and the device or FIFO stays what it was.
TEST_F(LibraryFixture, ASaveNeverWritesThroughALinkOntoADeviceOrAFifo) {
    const SaveTargetsThatAreNoFiles targets(Folder.Path());
    AddSong("/a/", "one.mp3", "1");
    for (const std::string& file : {RecordsFile(), Application.SettingsFilePath}) {
        for (const std::string& target : {targets.Fifo, targets.Device}) {
            const mode_t kind = SaveTargetsThatAreNoFiles::KindOf(target);
            ASSERT_TRUE(Settings.Save(Application.SettingsFilePath));
            ::remove(file.c_str());
            ASSERT_EQ(::symlink(target.c_str(), file.c_str()), 0);
            Library.MainIsDirty(true);
            EXPECT_FALSE(Library.Save()) << file << " -> " << target;
            EXPECT_TRUE(Library.MainIsDirty());
            if (file == Application.SettingsFilePath) {
                EXPECT_FALSE(Settings.Save(file)) << target;
            }
            EXPECT_EQ(SaveTargetsThatAreNoFiles::KindOf(target), kind) << file << " -> " << target;
            EXPECT_EQ(SaveTargetsThatAreNoFiles::KindOf(file), S_IFLNK);
            ::remove(file.c_str());
        }
    }
    EXPECT_EQ(SaveTargetsThatAreNoFiles::KindOf("/dev/null"), S_IFCHR);
}

TEST_F(LibraryFixture, WritingBeyondTheEndGrowsTheTable) {
    EXPECT_EQ(Library.UBoundOfMp3Array(), 0);
    for (int k = 1; k <= 3; ++k) AddSong("/a/", "x.mp3", std::to_string(k));
    // Row 10 is written when three exist: the table grows to ten, and rows 4 to 9 get twelve empty
    // fields. Reading is stricter, and row 11 throws instead of growing the table.
    Library.Mp3Info(Rank, 10, "7");
    EXPECT_EQ(Library.UBoundOfMp3Array(), 10);
    EXPECT_EQ(Library.Mp3Info(FileName, 3), "x.mp3");
    for (long row = 4; row <= 9; ++row) EXPECT_EQ(Row(row), Fields(12));
    EXPECT_EQ(Library.Mp3Info(Rank, 10), "7");
    EXPECT_THROW(Library.Mp3Info(FileName, 11), std::out_of_range);
}

TEST_F(LibraryFixture, FailedSaveKeepsTheOldFileAndTheOldCount) {
    AddSong("/a/", "one.mp3", "1");
    ASSERT_TRUE(Library.Save());
    const std::string before = ReadBytes(RecordsFile());
    AddSong("/a/", "two.mp3", "2");
    Library.MainIsDirty(true);
    ::chmod((Folder.Path() + "Grouping").c_str(), 0500);
    const bool saved = Library.Save();
    ::chmod((Folder.Path() + "Grouping").c_str(), 0700);
    if (::geteuid() != 0) {  // root writes through any permission bits
        EXPECT_FALSE(saved);
        EXPECT_EQ(ReadBytes(RecordsFile()), before);
        EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), 1);
        EXPECT_TRUE(Library.MainIsDirty());
    }
    Library.MainIsDirty(true);
    Settings.LocOfGroupingDir(Folder.Path() + "gone/");
    EXPECT_FALSE(Library.Save());
    EXPECT_TRUE(Library.MainIsDirty());
    // An ordinary user's count stays 1, as both saves failed. For root the first save went through
    // with two rows and the second failed, leaving 2.
    EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), geteuid() != 0 ? 1 : 2);
}

// A field too long for its byte count, far into a library whose first pieces were already
// written out: the save fails as a whole and leaves no trace.
TEST_F(LibraryFixture, AFieldTooLongForTheFileFailsTheSaveAndLeavesTheOldFile) {
    AddSong("/a/", "one.mp3", "1");
    ASSERT_TRUE(Library.Save());
    const std::string before = ReadBytes(RecordsFile());
    for (long row = 2; row <= 5000; ++row)
        AddSong("/a folder of the library/", "song " + std::to_string(row) + ".mp3", std::to_string(row));
    // One byte over the limit, in the last row but one, so thousands of good rows come before the
    // failure.
    Library.Mp3Info(Directory, 4999, std::string(MaximumFieldBytes + 1, 'd'));
    Library.MainIsDirty(true);
    EXPECT_FALSE(Library.Save());
    EXPECT_TRUE(Library.MainIsDirty());
    EXPECT_EQ(ReadBytes(RecordsFile()), before);
    EXPECT_EQ(Settings.NumerOfRecordsInTheMain(), 1);
    for (const auto& entry : std::filesystem::directory_iterator(Folder.Path() + "Grouping"))
        EXPECT_EQ(entry.path().filename().string().find(".ovrane-"), std::string::npos) << entry.path();
}

// The records file is replaced first; when the settings cannot follow, the save has not
// happened as far as the caller is concerned, and the next load puts the count right.
TEST_F(LibraryFixture, ASettingsWriteThatFailsFailsTheSave) {
    AddSong("/a/", "one.mp3", "1");
    ASSERT_TRUE(Library.Save());
    AddSong("/a/", "two.mp3", "2");
    Library.MainIsDirty(true);
    const std::string settingsFolder = Folder.Path() + "Grouping/System";
    // Moving just the System folder away lets the records file be replaced while the settings file
    // has no folder to go to.
    ASSERT_EQ(::rename(settingsFolder.c_str(), (settingsFolder + ".away").c_str()), 0);
    EXPECT_FALSE(Library.Save());
    EXPECT_TRUE(Library.MainIsDirty());
    ASSERT_EQ(::rename((settingsFolder + ".away").c_str(), settingsFolder.c_str()), 0);

    App again(Folder.Path());
    again.Settings.GetandLoadIniInfo(again.SettingsFilePath);
    // The two files now disagree: the settings say 1, the records file holds two songs, and the
    // load goes by the records.
    EXPECT_EQ(again.Settings.NumerOfRecordsInTheMain(), 1);
    ASSERT_TRUE(again.Library.LoadMain());
    ASSERT_EQ(again.Library.UBoundOfMp3Array(), 2);
    EXPECT_EQ(again.Library.Mp3Info(FileName, 2), "two.mp3");
}

TEST_F(LibraryFixture, SortMovesWholeRows) {
    EXPECT_FALSE(Library.Sort(true, false, RecordNumber));
    AddSong("/c/", "c.mp3", "3", "1", "4");
    AddSong("/a/", "a.mp3", "1", "0", "5");
    AddSong("/b/", "b.mp3", "2", "1", "6");
    EXPECT_TRUE(Library.Sort(true, false, RecordNumber));
    // Number 1 comes first together with its own directory, present flag and rank, so the sort has
    // moved whole rows and not just the key field.
    EXPECT_EQ(Row(1), (Fields{"/a/", "a.mp3", "0", "1", "5", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Row(3), (Fields{"/c/", "c.mp3", "1", "3", "4", "", "", "", "", "", "", ""}));
    EXPECT_TRUE(Library.Sort(false, true, FileName));
    EXPECT_EQ(Library.Mp3Info(FileName, 1), "c.mp3");
}

// The kept tags are texts of the record's fields 6 to 12: what is kept is read back as it
// was, and a record that never had tags read has none.
TEST(KeptSongTags, AreKeptInTheRecordAndReadBackAsTheyWere) {
    TempFolder folder;
    App app(folder.Path());
    AppendLibraryRow(app.Library, {"/m/", "a.mp3", "1", "1"});
    AppendLibraryRow(app.Library, {"/m/", "b.mp3", "1", "2"});
    EXPECT_FALSE(app.Library.HasKeptTags(1));
    EXPECT_EQ(app.Library.KeptTagsOf(1).Seconds, -1);
    const KeptSongTags tags{"Jóga", "Björk", "Homogenic", 3, "1997", "Electronic", 305};
    app.Library.KeepTags(2, tags, {4'200'000, 1'700'000'000'123'456'789});
    ASSERT_TRUE(app.Library.HasKeptTags(2));
    const KeptSongTags back = app.Library.KeptTagsOf(2);
    EXPECT_EQ(std::tie(back.Title, back.Artist, back.Album, back.Track, back.Year, back.Genre, back.Seconds),
              std::tie(tags.Title, tags.Artist, tags.Album, tags.Track, tags.Year, tags.Genre, tags.Seconds));
    EXPECT_EQ(app.Library.KeptTagsFileState(2), (SongFileState{4'200'000, 1'700'000'000'123'456'789}));
    EXPECT_EQ(app.Library.KeptTagsFileState(1), SongFileState{});
}

namespace {

std::vector<KeptSongTags> KeptTagsOfEveryRow(const clsMain& library) {
    std::vector<KeptSongTags> all;
    for (long row = 1; row <= library.UBoundOfMp3Array(); ++row) all.push_back(library.KeptTagsOf(row));
    return all;
}

}  // namespace

// A loaded library holds its tags where the file's bytes put them; whatever it does with
// them afterwards (sorts, a song's tags read again, one field written, a song appended) is
// saved and loaded back as it was, texts of the file's largest length included.
TEST(KeptSongTags, GoThroughSavesLoadsSortsAndWritesWhole) {
    TempFolder folder;
    const std::string longest(MaximumFieldBytes, 'x');
    std::vector<KeptSongTags> expected;
    folder.Make("Grouping/System");
    {
        App app(folder.Path());
        app.Settings.CreateNewIniFile(app.SettingsFilePath);
        AppendLibraryRow(app.Library, {"/m/", "c.mp3", "1", "1"});
        AppendLibraryRow(app.Library, {"/m/", "a.mp3", "1", "2"});  // never read
        AppendLibraryRow(app.Library, {"/m/", "b.mp3", "1", "3"});
        app.Library.KeepTags(1, {longest, "Björk", longest, 12, "1997", "Electronic", 305}, {10, 20});
        app.Library.KeepTags(3, {"", "", "", 0, "", "", 0}, {7, 8});  // read: a file without tags
        ASSERT_TRUE(app.Library.Save());
        expected = KeptTagsOfEveryRow(app.Library);
    }
    App app(folder.Path());
    app.Settings.GetandLoadIniInfo(app.SettingsFilePath);
    ASSERT_TRUE(app.Library.LoadMain());
    EXPECT_EQ(KeptTagsOfEveryRow(app.Library), expected);
    EXPECT_EQ(std::vector<bool>({app.Library.HasKeptTags(1), app.Library.HasKeptTags(2), app.Library.HasKeptTags(3)}),
              std::vector<bool>({true, false, true}));
    EXPECT_EQ(app.Library.KeptTagsFileState(3), (SongFileState{7, 8}));

    ASSERT_TRUE(app.Library.Sort(true, true, FileName));
    EXPECT_EQ(app.Library.KeptTagsOf(3), expected[0]);  // c.mp3 is last now
    EXPECT_FALSE(app.Library.HasKeptTags(1));
    ASSERT_TRUE(app.Library.Sort(true, false, RecordNumber));
    EXPECT_EQ(KeptTagsOfEveryRow(app.Library), expected);

    app.Library.KeepTags(2, {"Ágætis", "Sigur Rós", "Ágætis byrjun", 4, "1999", "Rock", 600}, {1, 2});
    app.Library.Mp3Info(KeptAlbum, 1, "Homogenic");
    expected[1] = app.Library.KeptTagsOf(2);
    expected[0].Album = "Homogenic";
    EXPECT_EQ(KeptTagsOfEveryRow(app.Library), expected);
    EXPECT_EQ(app.Library.KeptTagsOf(2).Artist, "Sigur Rós");
    ASSERT_EQ(app.Library.AppendNewSong("/m/", "d.mp3"), 4);
    EXPECT_FALSE(app.Library.HasKeptTags(4));
    expected.push_back(app.Library.KeptTagsOf(4));
    ASSERT_TRUE(app.Library.Save());

    App again(folder.Path());
    again.Settings.GetandLoadIniInfo(again.SettingsFilePath);
    ASSERT_TRUE(again.Library.LoadMain());
    EXPECT_EQ(KeptTagsOfEveryRow(again.Library), expected);
    EXPECT_EQ(again.Library.KeptTagsFileState(2), (SongFileState{1, 2}));
}

// A tag text one byte longer than a byte count tells cannot be stored whole: the save keeps
// the file it had rather than write a cut record.
TEST(KeptSongTags, ATextTooLongForTheFileFailsTheSaveAndKeepsTheOldFile) {
    TempFolder folder;
    folder.Make("Grouping/System");
    App app(folder.Path());
    app.Settings.CreateNewIniFile(app.SettingsFilePath);
    AppendLibraryRow(app.Library, {"/m/", "a.mp3", "1", "1"});
    ASSERT_TRUE(app.Library.Save());
    const std::string before = ReadBytes(app.Library.RecordsFilePath());
    app.Library.KeepTags(1, {"t", "a", std::string(MaximumFieldBytes + 1, 'x'), 1, "", "", 1}, {1, 1});
    EXPECT_FALSE(app.Library.Save());
    EXPECT_EQ(ReadBytes(app.Library.RecordsFilePath()), before);
}
