/*
 * Builds the sample jukebox over small song libraries and checks its folders, where songs are
 * filed and in what order, and whether an edited tree survives saving and loading.
 * BuildSampleJukeBoxTree fills an empty tree and sets the dirty flag when songs were filed. An
 * observer attached before the build records insertions, since the finished tree does not show
 * when a folder came.
 */
#include <gtest/gtest.h>

#include "explorer/JukeBoxTree.h"
#include "explorer/RecordingObserver.h"
#include "explorer/SpecialFolder.h"
#include "explorer/TreeText.h"
#include "jukebox/SampleJukeBox.h"
#include "jukebox/SongLibraryFixture.h"

namespace {

// One line per folder with two spaces for each level, exactly as Layout writes it, so both must
// change together.
const char* const SampleLayout =
    "All Songs\nArtist\nYear\nGenre\nNew\n"
    "Decades\n  20's\n  30's\n  40's\n  50's\n  60's\n  70's\n  80's\n  90's\n  00's\n"
    "By Mood\n  Happy\n  Sad\n  Smokey\n  Romantic\n  New Age/ Spiritual\n  Powerful\n  Soothing\n  Up Lifting\n"
    "My Favorite Play Lists\n  Super Hits 1\n  Super Hits 2\n"
    "Dad's\n"
    "Seasonal\n  Christmas\n  Valentines Day\n  Hanukah\n  Halloween\n"
    "My Sweetie's favorites\nBest friend's favorites\n";

std::string Layout(const JukeBoxTree& tree) {
    std::string out;
    for (int i = 0; i < tree.FolderCount(); ++i) {
        const Folder& folder = *tree.FolderByIndex(i);
        out += std::string(static_cast<std::size_t>(folder.Level()) * 2, ' ') + folder.Text() + "\n";
    }
    return out;
}

struct InsertOrder : RecordingObserver {
    std::vector<std::string> Inserted;
    void FolderInserted(Folder& folder) override { Inserted.push_back(folder.Text()); }
};

}  // namespace

using SampleJukeBox = SongLibraryFixture;

TEST_F(SampleJukeBox, AnEmptyLibraryGivesTheDefaultFoldersEmptyAndUnchanged) {
    JukeBoxTree tree;
    bool dirty = false;
    BuildSampleJukeBoxTree(tree, Library, dirty);
    EXPECT_EQ(Layout(tree), SampleLayout);
    EXPECT_EQ(tree.RootCount(), 12);
    // The nested folders: 9 decades, 8 moods, 2 play lists and 4 seasons.
    EXPECT_EQ(tree.FolderCount() - tree.RootCount(), 23);
    int special = 0;
    for (int i = 0; i < tree.FolderCount(); ++i) {
        EXPECT_EQ(tree.FolderByIndex(i)->SongCount(), 0);
        EXPECT_EQ(tree.FolderByIndex(i)->Image(), 0);
        EXPECT_EQ(tree.FolderByIndex(i)->SelectedImage(), 1);
        special += SpecialFolder(*tree.FolderByIndex(i)) ? 1 : 0;
    }
    EXPECT_EQ(special, 6 + 9);
    ASSERT_NE(tree.selectednode(), nullptr);
    EXPECT_EQ(tree.selectednode()->Text(), "All Songs");
    EXPECT_FALSE(dirty);
    ASSERT_EQ(tree.Columns().size(), 2u);
    EXPECT_TRUE(tree.Columns()[1].Hidden);
}

TEST_F(SampleJukeBox, SongsAreFiledBeforeTheUserFoldersAndNewStaysEmpty) {
    AddSong("Hotel.mp3", SongTag{"Eagles", "1976", 17});
    AddSong("Waterloo.mp3", SongTag{"ABBA", "1974", 13});
    // The "0" marks the song as not present, so it is filed nowhere and "All Songs" ends with 2
    // songs.
    AddSong("Gone.mp3", std::nullopt, "0");
    JukeBoxTree tree;
    InsertOrder order;
    tree.AddObserver(order);
    bool dirty = false;
    BuildSampleJukeBoxTree(tree, Library, dirty);

    EXPECT_TRUE(dirty);
    // A text that was never inserted gets the size of the list, so a missing folder on the left of
    // a comparison below fails it.
    const auto position = [&](const std::string& text) {
        return std::find(order.Inserted.begin(), order.Inserted.end(), text) - order.Inserted.begin();
    };
    EXPECT_LT(position("00's"), position("Eagles"));
    EXPECT_LT(position("Rock"), position("By Mood"));
    // The songs add 2 artists, 2 years and 2 genres (Rock for 17, Pop for 13). Their decade, the
    // 70's, is already among the 23.
    EXPECT_EQ(order.Inserted.size(), 12u + 23u + 2 + 2 + 2);

    const Folder* all = tree.FindFolder(nullptr, "All Songs");
    ASSERT_EQ(all->SongCount(), 2);
    // "All Songs" was selected at the end, so a window shows it at once.
    EXPECT_EQ(tree.selectednode(), all);
    EXPECT_EQ(tree.FindFolder(nullptr, "New")->SongCount(), 0);
    EXPECT_EQ(tree.FindFolder(tree.FindFolder(nullptr, "Decades"), "70's")->SongCount(), 2);
    EXPECT_EQ(tree.FindFolder(tree.FindFolder(nullptr, "Genre"), "Pop")->SongCount(), 1);
}

TEST_F(SampleJukeBox, AnEditedSampleComesBackFromItsFileItemByItem) {
    AddSong("Hotel.mp3", SongTag{"Eagles", "1976", 17}, "1", "7");
    AddSong("Waterloo.mp3", SongTag{"ABBA", "1974", 13}, "1", "4");
    JukeBoxTree tree;
    bool dirty = false;
    BuildSampleJukeBoxTree(tree, Library, dirty);
    // Songs copied into a nested user folder twice, the artist folder pasted under a mood.
    Folder& all = *tree.FindFolder(nullptr, "All Songs");
    // Rows count from 0, so this selects Waterloo, whose key is "2".
    tree.SetSongSelected(all, 1, true);
    ASSERT_TRUE(tree.CopySongs());
    Folder& summer = tree.AddChild(*tree.FindFolder(nullptr, "Happy"), "Summer");
    // Pasting goes into the selected folder, so each paste needs its target selected first, and a
    // folder must be selected before it is copied.
    tree.SelectFolder(&summer);
    tree.PasteSongs();
    tree.PasteSongs();
    tree.SelectFolder(tree.FindFolder(nullptr, "Eagles"));
    tree.CopyFolder();
    tree.SelectFolder(tree.FindFolder(nullptr, "Sad"));
    tree.PasteFolder();

    const std::string path = Temp.Path() + "jukebox one.juk";
    ASSERT_TRUE(tree.Save(path));
    JukeBoxTree loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    EXPECT_EQ(TreeText(loaded), TreeText(tree));
    // 12 roots and 23 nested defaults, 6 folders made for the songs' artists, years and genres,
    // then "Summer" and the pasted "Eagles": 43.
    EXPECT_EQ(loaded.FolderCount(), 12 + 23 + 6 + 1 + 1);
    // Row 1 exists only because the second paste added the song again instead of dropping it as a
    // duplicate.
    EXPECT_EQ(loaded.FindFolder(nullptr, "Summer")->Song(1).Key, "2");
    // The song's rank "7" comes back as its image number.
    EXPECT_EQ(loaded.FindFolder(nullptr, "All Songs")->Song(0).Image, 7);
}
