#include <gtest/gtest.h>

#include <filesystem>

#include "explorer/JukeBoxTree.h"
#include "frame/SongFileDrop.h"
#include "jukebox/SongLibraryFixture.h"
#include "library/clsINI.h"
#include "support/PlainJukeBoxWindow.h"

namespace {

std::vector<std::string> KeysOf(const Folder& folder) {
    std::vector<std::string> keys;
    for (const SongItem& song : folder.Songs()) keys.push_back(song.Key);
    return keys;
}

// A sample jukebox over a library of one song, "Known.mp3", with a user folder "Mine", and
// what a file manager may drop on it.
struct SongFileDropTest : SongLibraryFixture {
    PlainWindows Windows{Library};
    SongFileDrop Drop{Library, Windows.Registry};
    PlainJukeBoxWindow* Sample = nullptr;
    Folder* Mine = nullptr;
    std::string Dropped = Temp.Make("Dropped");

    void SetUp() override {
        Temp.Make("Grouping/System");
        Application.Settings.CreateNewIniFile(Application.SettingsFilePath);
        AddSong("Known.mp3");
        Library.Save();
        Windows.Registry.BuildInitialJukeBox();
        Sample = &Windows.Window(1);
        Mine = &Sample->JukeBox.AddRoot("Mine");
        Sample->Dirty = false;
    }

    JukeBoxWindowEntry Entry() { return {Sample->WindowCaption, Sample->Dirty, Sample->JukeBox}; }

    std::string Song(const std::string& relativePath, const std::string& artist = "") {
        const std::string path = Dropped + relativePath;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteBytes(path, std::string(400, '\xFF'));
        if (!artist.empty()) {
            MP3TagEditor editor;
            editor.filename(path);
            editor.Artist(artist);
            editor.Year("1982");
            editor.SaveMP3();
        }
        return path;
    }
    long RecordOf(const std::string& path) {
        for (long row = 1; row <= Library.UBoundOfMp3Array(); ++row)
            if (Library.Mp3Info(Directory, row) + Library.Mp3Info(FileName, row) == path) return row;
        return 0;
    }
};

TEST_F(SongFileDropTest, NewSongsComeIntoTheLibraryAndTheCategoryFoldersAndAllIntoTheFolder) {
    const std::string africa = Song("Africa.mp3", "Toto");
    const std::string rosanna = Song("Disc 2/Rosanna.MP3");
    Song("incomplete/Half.mp3");  // a download not finished, as the search leaves it
    WriteBytes(Dropped + "cover.jpg", "picture");
    WriteBytes(Dropped + "Disc 2/notes.txt", "text");
    Song("../Loose/Hold the Line.mp3");
    const std::string loose = Temp.Path() + "Loose/Hold the Line.mp3";
    const std::string known = Music + "Known.mp3";

    const int added = Drop.DropOnFolder(Entry(), *Mine,
                                        {Dropped, Dropped + "../Loose/Hold the Line.mp3", Dropped + "cover.jpg",
                                         Temp.Path() + "gone.mp3", known, africa, "relative/x.mp3"});
    EXPECT_EQ(added, 4);

    // The new songs are records of the library, saved, their folders known to later starts.
    ASSERT_EQ(Library.UBoundOfMp3Array(), 4);
    const long africaRecord = RecordOf(africa), rosannaRecord = RecordOf(rosanna), looseRecord = RecordOf(loose);
    for (const long record : {africaRecord, rosannaRecord, looseRecord}) {
        ASSERT_GE(record, 2);
        EXPECT_EQ(Library.Mp3Info(Present, record), "1");
    }
    EXPECT_EQ(Application.Settings.NumerOfRecordsInTheMain(), 4);
    const std::string folders = ReadBytes(Application.Settings.FileContainingTargetDirectories());
    for (const std::string& folder : {Dropped, Dropped + "Disc 2/", Temp.Path() + "Loose/"})
        EXPECT_NE(folders.find(folder + "\r\n"), std::string::npos) << folder;

    // Every open jukebox filed them as new songs; the folder holds the dropped songs in order.
    JukeBoxTree& tree = Sample->JukeBox;
    EXPECT_EQ(tree.FindFolder(nullptr, "All Songs")->SongCount(), 4);
    EXPECT_EQ(tree.FindFolder(nullptr, "New")->SongCount(), 3);
    ASSERT_NE(tree.FindFolder(tree.FindFolder(nullptr, "Artist"), "Toto"), nullptr);
    EXPECT_EQ(KeysOf(*Mine), (std::vector<std::string>{std::to_string(africaRecord), std::to_string(rosannaRecord),
                                                       std::to_string(looseRecord), "1"}));
    EXPECT_TRUE(Sample->Dirty);

    // The same drop again brings nothing in and adds nothing twice.
    Sample->Dirty = false;
    EXPECT_EQ(Drop.DropOnFolder(Entry(), *Mine, {Dropped, loose, known}), 0);
    EXPECT_EQ(Library.UBoundOfMp3Array(), 4);
    EXPECT_EQ(Mine->SongCount(), 4);
    EXPECT_FALSE(Sample->Dirty);
}

TEST_F(SongFileDropTest, ADropOfKnownSongsOnlyAddsThemAndNothingThatIsNoSongChangesAnything) {
    EXPECT_EQ(Drop.DropOnFolder(Entry(), *Mine, {Dropped + "nothing here.mp3", Temp.Path() + "Grouping/"}), 0);
    WriteBytes(Dropped + "song.mp3.txt", "text");
    EXPECT_EQ(Drop.DropOnFolder(Entry(), *Mine, {Dropped + "song.mp3.txt"}), 0);
    EXPECT_FALSE(Sample->Dirty);

    EXPECT_EQ(Drop.DropOnFolder(Entry(), *Mine, {Music + "Known.mp3"}), 1);
    EXPECT_EQ(KeysOf(*Mine), std::vector<std::string>{"1"});
    EXPECT_EQ(Library.UBoundOfMp3Array(), 1);
    EXPECT_EQ(Sample->JukeBox.FindFolder(nullptr, "New")->SongCount(), 0);
}

}  // namespace
