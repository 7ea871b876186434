// A later start tells the songs that are there, and finds the new ones, from one listing of
// each known folder; the first start saves once. These tests hold the outcome to what a
// stat of every song, the re-listing of every folder and the duplicate removal over every
// copy give.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <random>

#include "library/SongRecord.h"
#include "platform/AtomicFile.h"
#include "startup/App.h"
#include "support/LibraryRows.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

namespace fs = std::filesystem;

// An application folder of its own with a default settings file.
struct Twin {
    TempFolder Folder;
    App Application{Folder.Path()};
    clsMain& Library = Application.Library;

    Twin() {
        Folder.Make("Grouping/System");
        Application.Settings.CreateNewIniFile(Application.SettingsFilePath);
    }
    std::string FolderListFile() const { return Application.Settings.FileContainingTargetDirectories(); }
    std::string RecordsFile() const { return Application.Library.RecordsFilePath(); }
};

std::string TextOf(const std::vector<LibraryRow>& rows) {
    std::string text;
    for (const LibraryRow& row : rows) {
        text += "{" + row.Directory + "|" + row.FileName + "|" + row.Present + "|" + row.RecordNumber + "|" + row.Rank +
                "}\n";
    }
    return text;
}

// What the file system says of one song on its own: the answer a stat of every song gives,
// for a present song and for an unavailable one (Present "0" with its path kept).
bool FileIsThere(const LibraryRow& row) {
    const bool unavailable =
        row.Present == "0" && !row.Directory.empty() && row.Directory != "0" && !row.FileName.empty();
    const std::string path = row.Directory + row.FileName;
    return (row.Present == "1" || unavailable) && path.find('\0') == std::string::npos && FileExists(path);
}

}  // namespace

// Every kind of entry a record can name, in a listed folder, in a folder the list does not
// name, and through texts a listing cannot answer for.
TEST(KnownFolderPresence, ASongIsPresentExactlyWhenItsFileIsThere) {
    TempFolder music;
    const std::string listed = music.Make("listed");
    const std::string unlisted = music.Make("unlisted");
    WriteBytes(listed + "song.mp3", "x");
    WriteBytes(listed + ".hidden.mp3", "x");
    WriteBytes(listed + "notes.txt", "x");
    WriteBytes(unlisted + "other.mp3", "x");
    WriteBytes(music.Path() + "listedglued.mp3", "x");  // the folder text without its separator
    fs::create_symlink(listed + "song.mp3", listed + "link.mp3");
    fs::create_symlink(listed + "gone.mp3", listed + "dangling.mp3");
    fs::create_symlink(unlisted, listed + "folderlink.mp3");
    music.Make("listed/folder.mp3");
    WriteBytes(music.Make("listed/sub") + "inner.mp3", "x");
    ASSERT_EQ(::mkfifo((listed + "pipe.mp3").c_str(), 0600), 0);

    const std::vector<LibraryRow> rows{{listed, "song.mp3", "1", "1"},
                                       {listed, "SONG.mp3", "1", "2"},
                                       {listed, ".hidden.mp3", "1", "3"},
                                       {listed, "notes.txt", "1", "4"},
                                       {listed, "gone.mp3", "1", "5"},
                                       {listed, "link.mp3", "1", "6"},
                                       {listed, "dangling.mp3", "1", "7"},
                                       {listed, "folderlink.mp3", "1", "8"},
                                       {listed, "folder.mp3", "1", "9"},
                                       {listed, "pipe.mp3", "1", "10"},
                                       {listed, "sub/inner.mp3", "1", "11"},
                                       {unlisted, "other.mp3", "1", "12"},
                                       {music.Path() + "listed", "glued.mp3", "1", "13"},
                                       {listed, std::string("song.mp3\0x", 10), "1", "14"},
                                       {listed, "song.mp3", "", "15"},
                                       {listed, "song.mp3", "0", "16"},
                                       {"0", "0", "0", "17"},
                                       {listed, "song.mp3", "1", "18"}};
    for (const bool withFolderList : {false, true}) {
        Twin twin;
        for (const LibraryRow& row : rows) AppendLibraryRow(twin.Library, row);
        if (withFolderList) WriteBytes(twin.FolderListFile(), listed + "\r\n" + music.Path() + "vanished/\r\n0\r\n");
        twin.Library.CheckToSeeIfFilesAreMissingAndMakeFalse();
        const std::vector<LibraryRow> after = LibraryRowsOf(twin.Library);
        ASSERT_EQ(after.size(), rows.size());
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const bool there = FileIsThere(rows[k]);
            SCOPED_TRACE("row " + std::to_string(k + 1) + (withFolderList ? " with" : " without") + " the folder list");
            EXPECT_EQ(after[k].Present, there ? "1" : "0");
            EXPECT_EQ(after[k].FileName, there ? rows[k].FileName : "0");
            EXPECT_EQ(after[k].RecordNumber, rows[k].RecordNumber);
        }
    }
}

// Random libraries over random folders: the later start's one listing gives the records,
// the records file, the count and the folder list that the two steps give one after the
// other (each listing the folders on its own, every song appended again and the duplicate
// removal run over all of them). The cases mix libraries as starts leave them (the quick
// way) with numbers out of order, names alike but for case, copies in two folders, hidden
// missing and unavailable songs (the long way).
TEST(KnownFolderPresence, ALaterStartFromOneListingEndsAsTheTwoStepsDo) {
    std::mt19937 random(19);
    const std::vector<std::string> bases{"a.mp3", "A.mp3", "b.mp3", "c.MP3", ".h.mp3", "d.txt", "e.mp3", "f.mp3"};
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    for (int trial = 0; trial < 120; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        TempFolder music;
        // A plain trial gives each folder names of its own and no name alike another but
        // for case, as most collections are; a twist then brings in one copy or one such name.
        const bool plain = chance(60);
        const auto nameIn = [&](int folder, const std::string& base) {
            return plain ? "f" + std::to_string(folder) + "-" + base : base;
        };
        std::vector<std::string> folders;
        for (int f = 0; f < 4; ++f) folders.push_back(music.Make("f" + std::to_string(f)));
        const std::string unlisted = music.Make("unlisted");
        for (int f = 0; f < 4; ++f) {
            for (const std::string& base : bases) {
                if ((!plain || base != "A.mp3") && chance(40)) WriteBytes(folders[f] + nameIn(f, base), "x");
            }
        }
        WriteBytes(unlisted + "e.mp3", "x");
        std::vector<LibraryRow> rows;
        const int rowCount = 1 + static_cast<int>(random() % 10);
        for (int r = 1; r <= rowCount; ++r) {
            const int f = static_cast<int>(random() % 4);
            const std::string name = nameIn(f, bases[random() % bases.size()]);
            const bool taken =
                std::any_of(rows.begin(), rows.end(), [&](const LibraryRow& row) { return row.FileName == name; });
            if (chance(15) || (plain && (taken || name.find("A.mp3") != std::string::npos))) {
                rows.push_back({"0", "0", "0", std::to_string(r), "3"});
                continue;
            }
            const std::string folder = chance(10) ? unlisted : folders[static_cast<std::size_t>(f)];
            rows.push_back({folder, name, chance(10) ? "" : (chance(10) ? "0" : "1"), std::to_string(r),
                            std::to_string(2 + random() % 6)});
        }
        std::vector<std::string> presentNames;
        for (const LibraryRow& row : rows) {
            if (FileIsThere(row)) presentNames.push_back(row.FileName);
        }
        if (plain && !presentNames.empty() && chance(50)) {
            std::string twisted = presentNames[random() % presentNames.size()];
            if (chance(60)) twisted[0] = 'F';  // alike but for case
            WriteBytes(folders[random() % folders.size()] + twisted, "x");
        }
        if (chance(10)) std::swap(rows.front().RecordNumber, rows.back().RecordNumber);
        if (chance(5)) rows.back().RecordNumber = std::to_string(rowCount + 5);
        std::string folderList;
        for (const std::string& folder : folders) {
            folderList += folder + "\r\n";
            if (chance(5)) folderList += folder + "\r\n";
        }
        folderList += music.Path() + "vanished/\r\n0\r\n";

        Twin oneListing, twoSteps;
        for (Twin* twin : {&oneListing, &twoSteps}) {
            for (const LibraryRow& row : rows) AppendLibraryRow(twin->Library, row);
            twin->Application.Settings.NumerOfRecordsInTheMain(rowCount);
            WriteBytes(twin->FolderListFile(), folderList);
        }
        oneListing.Library.CheckForMissingFilesAndAddNewSongsOfTheKnownFolders();
        twoSteps.Library.CheckToSeeIfFilesAreMissingAndMakeFalse();
        twoSteps.Library.AddAnyAdditionalMp3FromTheNormalDirectories();

        ASSERT_EQ(TextOf(LibraryRowsOf(oneListing.Library)), TextOf(LibraryRowsOf(twoSteps.Library)));
        EXPECT_EQ(oneListing.Application.Settings.NumerOfRecordsInTheMain(),
                  twoSteps.Application.Settings.NumerOfRecordsInTheMain());
        EXPECT_EQ(FileExists(oneListing.RecordsFile()), FileExists(twoSteps.RecordsFile()));
        if (FileExists(twoSteps.RecordsFile())) {
            EXPECT_EQ(ReadBytes(oneListing.RecordsFile()), ReadBytes(twoSteps.RecordsFile()));
        }
        EXPECT_EQ(oneListing.Library.MainIsDirty(), twoSteps.Library.MainIsDirty());
    }
}

// The first start's songs, settled with one save, end as the sort, the duplicate removal
// with its save, the numbering, a save, a load and the folder list with its own save left
// them: also when the save fails and the load brings back what an earlier records file held.
TEST(FirstStartSave, TheFirstSongsSettleWithOneSaveAsWithThree) {
    std::mt19937 random(7);
    const std::vector<std::string> names{"a.mp3", "A.mp3", "b.mp3", "z.mp3", "a.mp3"};
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        std::vector<LibraryRow> rows;
        const int rowCount = 1 + static_cast<int>(random() % 8);
        for (int r = 1; r <= rowCount; ++r) {
            rows.push_back(
                {"/m/" + std::to_string(random() % 3) + "/", names[random() % names.size()], "1", std::to_string(r)});
        }
        const bool saveFails = trial % 6 == 5;
        Twin once, thrice;
        for (Twin* twin : {&once, &thrice}) {
            if (saveFails) {
                // A records file left by a start that never stored its count, which no save may replace.
                App earlier(twin->Folder.Path());
                earlier.Settings.GetandLoadIniInfo(earlier.SettingsFilePath);
                AppendLibraryRow(earlier.Library, {"/old/", "old.mp3", "1", "1"});
                ASSERT_TRUE(earlier.Library.Save());
                ASSERT_EQ(::chmod(twin->RecordsFile().c_str(), 0444), 0);
            }
            for (const LibraryRow& row : rows) AppendLibraryRow(twin->Library, row);
        }
        once.Library.SettleTheFirstSongs();
        clsMain& library = thrice.Library;
        library.Sort(true, true, FileName);
        library.DeleteIdenticalFileNamesAndPaths(0);
        library.RenumberBasedOnArrayNumber();
        library.Save();
        library.LoadMain();
        library.WriteOutMp3DirectoryLocations();

        ASSERT_EQ(TextOf(LibraryRowsOf(once.Library)), TextOf(LibraryRowsOf(thrice.Library)));
        EXPECT_EQ(ReadBytes(once.RecordsFile()), ReadBytes(thrice.RecordsFile()));
        EXPECT_EQ(ReadBytes(once.FolderListFile()), ReadBytes(thrice.FolderListFile()));
        EXPECT_EQ(once.Application.Settings.NumerOfRecordsInTheMain(),
                  thrice.Application.Settings.NumerOfRecordsInTheMain());
        EXPECT_EQ(once.Library.MainIsDirty(), thrice.Library.MainIsDirty());
    }
}
