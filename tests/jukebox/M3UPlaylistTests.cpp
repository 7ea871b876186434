#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "explorer/JukeBoxTree.h"
#include "jukebox/M3UPlaylist.h"
#include "startup/App.h"
#include "support/LibraryRows.h"
#include "support/ProgramRun.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"
#include "support/ToneMp3.h"
#include "tags/MP3TagEditor.h"

namespace {

// A library of real songs made by the encoder and a user folder holding them.
struct PlaylistFixture : testing::Test {
    TempFolder Temp;
    App Application{Temp.Path()};
    clsMain& Library = Application.Library;
    std::string Music = Temp.Make("Müsik");
    JukeBoxTree Tree;
    Folder& Mine = Tree.AddRoot("Für dich");

    // A song of that length in the folder, tagged with the title when one is given.
    void AddSong(const std::string& fileName, double seconds, const std::string& title = "") {
        std::string problem;
        ASSERT_TRUE(WriteToneMp3(Music + fileName, seconds, 440, problem)) << problem;
        if (!title.empty()) {
            MP3TagEditor editor;
            editor.filename(Music + fileName);
            editor.Title(title);
            editor.SaveMP3();
        }
        AddRecord(Music, fileName, "1");
    }
    void AddRecord(const std::string& folder, const std::string& fileName, const std::string& present) {
        const std::string number = std::to_string(Library.UBoundOfMp3Array() + 1);
        Tree.AddSong(Mine, "", 2, 2, std::to_string(AppendLibraryRow(Library, {folder, fileName, present, number})));
    }
};

TEST_F(PlaylistFixture, TheExportIsPlayedByARealPlayerAndLeavesOutWhatCannotPlay) {
    AddSong("Ünïcode Straße.mp3", 2.2, "Café au lait");
    AddRecord("0", "0", "0");  // missing
    // Marked away (its path kept): left out on the record's word, whatever is at its path.
    AddSong("away on a disk not plugged in.mp3", 1.0);
    Library.Mp3Info(Present, Library.UBoundOfMp3Array(), "0");
    AddSong("gone since the last check.mp3", 1.0);
    std::filesystem::remove(Music + "gone since the last check.mp3");
    AddSong("plain.mp3", 3.1);
    AddSong("line\nbreak.mp3", 1.0);
    Tree.AddSong(Mine, "", 2, 2, "999");  // no such record
    AddSong("plain.mp3", 3.1);            // the same song twice stays twice

    const std::string list = Temp.Path() + "Für dich.m3u";
    ASSERT_TRUE(ExportFolderPlaylist(Mine, Library, list));
    EXPECT_EQ(ReadBytes(list),
              "#EXTM3U\n"
              "#EXTINF:2,Café au lait\n" +
                  Music +
                  "Ünïcode Straße.mp3\n"
                  "#EXTINF:3,plain\n" +
                  Music + "plain.mp3\n#EXTINF:3,plain\n" + Music + "plain.mp3\n");

    // The player decodes every song of the list, none missing, the non-ASCII names found.
    const std::string output = Temp.Path() + "mpg123.txt";
    ASSERT_EQ(RunProgram({"mpg123", "-t", "-@", list}, 60000, {}, output), 0) << ReadBytes(output);
    const std::string said = ReadBytes(output);
    for (const char* finished : {"Decoding of Ünïcode Straße.mp3 finished.", "Decoding of plain.mp3 finished."})
        EXPECT_NE(said.find(finished), std::string::npos) << finished << "\n" << said;
    EXPECT_NE(said.find("stream 3 of 3"), std::string::npos) << said;
}

TEST_F(PlaylistFixture, AnEmptyFolderGivesTheHeaderAloneAndAFailedWriteKeepsTheOldFile) {
    const std::string list = Temp.Path() + "list.m3u";
    ASSERT_TRUE(ExportFolderPlaylist(Mine, Library, list));
    EXPECT_EQ(ReadBytes(list), "#EXTM3U\n");

    AddSong("plain.mp3", 1.0);
    EXPECT_FALSE(ExportFolderPlaylist(Mine, Library, Temp.Path() + "no such folder/list.m3u"));
    ASSERT_EQ(chmod(list.c_str(), 0444), 0);  // the user made it read-only
    EXPECT_FALSE(ExportFolderPlaylist(Mine, Library, list));
    EXPECT_EQ(ReadBytes(list), "#EXTM3U\n");
}

}  // namespace

// A song whose tags the library keeps is named by them: its kept title and length stand in
// the list, whatever its file holds now (the file is not read for it); a song without kept
// tags is read as before, and a kept empty title gives the file name.
TEST_F(PlaylistFixture, SongsWithKeptTagsAreNamedByThemWithoutTheirFileRead) {
    AddSong("kept.mp3", 2.0, "Title in the file");
    Library.KeepTags(1, {"Kept Title", "Artist", "", 0, "", "", 42}, {1, 1});
    AddSong("read.mp3", 2.0, "Read Title");
    AddSong("untitled.mp3", 1.0, "Title in the file");
    Library.KeepTags(3, {"", "", "", 0, "", "", 7}, {1, 1});
    EXPECT_EQ(M3UPlaylistText(Mine, Library), "#EXTM3U\n#EXTINF:42,Kept Title\n" + Music +
                                                  "kept.mp3\n#EXTINF:2,Read Title\n" + Music +
                                                  "read.mp3\n#EXTINF:7,untitled\n" + Music + "untitled.mp3\n");
}
