#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "jukebox/JukeBoxWindowModel.h"
#include "jukebox/JukeBoxWindowView.h"
#include "jukebox/PlayRecording.h"
#include "jukebox/SongFilter.h"
#include "jukebox/TagColumnSort.h"
#include "library/SongRecordQuestions.h"

namespace {

struct SortRecordingView : JukeBoxWindowView {
    void DisplayResults(Folder*) override {}
    void BeginEditingNewFolder(Folder&) override {}
    void RefreshExplorer() override { ++Refreshes; }
    void ShowBackgroundPictureDialog() override {}
    void ExportPlaylist(const Folder&) override {}
    void ShowTagColumnSort(int tagColumn, bool ascending) override {
        SortShown = tagColumn;
        Ascending = ascending;
    }
    int Refreshes = 0;
    int SortShown = -2;
    bool Ascending = false;
};

// Songs "a" to "f" (files a.mp3 ...) with kept tags that differ in case, marks and numbers,
// one with no tags kept at all, in a folder in the order a..f.
struct TagColumnSortTest : PlayRequestFixture {
    JukeBoxTree Tree;
    Folder* Songs = nullptr;

    void SetUp() override {
        Application.Settings.LocOfGroupingDir(Temp.Make("Grouping"));
        AddSongListColumns(Tree);
        Songs = &Tree.AddRoot("Songs");
        //        file    title      artist     album      track year    genre   seconds
        Keep(Add("a"), {"zebra", "beta", "", 10, "1999", "Rock", 200});
        Keep(Add("b"), {"Apple", "Ålpha", "One", 2, "", "pop", 95});
        Keep(Add("c"), {"", "alpha", "two", 0, "198x", "", -1});
        Add("d");  // never read
        Keep(Add("e"), {"apple", "Gamma", "one", 2, "2001", "Jazz", 95});
        Keep(Add("f"), {"Éclair", "BETA", "Three", 1, "1976", "rock", 3600});
    }
    long Add(const std::string& name) {
        const long record = AddSong(name + ".mp3");
        Tree.AddSong(*Songs, std::to_string(record), 2, 2, std::to_string(record));
        return record;
    }
    void Keep(long record, const KeptSongTags& tags) { Library.KeepTags(record, tags, SongFileState{1, 1}); }
    std::vector<SongItem> InFileOrder() const {
        std::vector<SongItem> songs(6);
        for (int k = 0; k < 6; ++k) songs[static_cast<std::size_t>(k)].Key = std::to_string(k + 1);
        return songs;
    }
    // The folder's songs by their file's letter.
    std::string Order() const {
        std::string order;
        for (const SongItem& song : Songs->Songs()) order += Library.Mp3Info(FileName, std::stol(song.Key))[0];
        return order;
    }
};

}  // namespace

TEST_F(TagColumnSortTest, EachColumnSortsItsWayWithSongsWithoutTheValueLastInBothDirections) {
    // Every sort starts from the order a..f: equal values keep the order they had.
    // clang-format off
    const struct { TagColumn Column; const char* Ascending; const char* Descending; } cases[] = {
        {TagColumn::Title,  "befacd", "afbecd"},  // "Éclair" as "eclair"; c and d have none
        {TagColumn::Artist, "bcafed", "eafbcd"},  // "Ålpha" and "alpha" alike, "beta" and "BETA" too
        {TagColumn::Album,  "befcad", "cfbead"},  // a has an empty album
        {TagColumn::Track,  "fbeacd", "abefcd"},  // as numbers: 10 after 2; 0 is no track
        {TagColumn::Year,   "faebcd", "eafbcd"},  // "" and "198x" are no year
        {TagColumn::Genre,  "ebafcd", "afbecd"},
        {TagColumn::Length, "beafcd", "fabecd"},  // unknown (-1) last
    };
    // clang-format on
    for (const auto& [column, ascending, descending] : cases) {
        SCOPED_TRACE(TagColumnHeader(column));
        for (const auto& [up, expected] : {std::pair{true, ascending}, std::pair{false, descending}}) {
            Tree.ReplaceSongs(*Songs, InFileOrder());
            SortFolderSongsByTagColumn(Tree, *Songs, Library, column, up);
            EXPECT_EQ(Order(), expected) << (up ? "ascending" : "descending");
        }
    }
}

TEST_F(TagColumnSortTest, TheSortedListIsNumberedAnewKeepsTheSelectionAndDropsDeadItems) {
    Library.Mp3Info(Rank, 5, "7");
    Tree.AddSong(*Songs, "99", 2, 2, "99");  // a key the library has no record for
    Tree.SetSongSelected(*Songs, 4, true);   // e
    SortFolderSongsByTagColumn(Tree, *Songs, Library, TagColumn::Artist, false);
    EXPECT_EQ(Order(), "eafbcd");
    ASSERT_EQ(Songs->SongCount(), 6);
    EXPECT_EQ(Songs->Song(0).Text, "1.  e.mp3");
    EXPECT_EQ(Songs->Song(5).Text, "6.  d.mp3");
    EXPECT_EQ(Songs->Song(0).Image, 7);
    EXPECT_TRUE(Songs->Song(0).Selected);
    EXPECT_EQ(Songs->SelectedSongCount(), 1);
}

TEST_F(TagColumnSortTest, TheWindowSortsAscendingThenTheOtherWayAndTheFolderKeepsTheOrder) {
    SortRecordingView view;
    JukeBoxWindowModel window{Tree, Library, Application.Sorter, Application.PlayList, Play, Dialogs, view};
    Tree.SelectFolder(Songs);
    window.OnFolderSelected(Songs);
    const int year = static_cast<int>(TagColumn::Year);
    for (const auto& [ascending, expected] :
         {std::pair{true, "faebcd"}, std::pair{false, "eafbcd"}, std::pair{true, "faebcd"}}) {
        window.IsFormDirty = false;
        window.OnTagColumnClick(year);
        EXPECT_EQ(Order(), expected);
        EXPECT_TRUE(window.IsFormDirty);
        EXPECT_EQ(view.SortShown, year);
        EXPECT_EQ(view.Ascending, ascending);
    }
    // Another column begins ascending; the name column's next click begins its own cycle,
    // and its header says the folder is in no name order meanwhile.
    window.OnColumnClick();  // names ascending
    EXPECT_EQ(view.SortShown, -1);
    window.OnTagColumnClick(static_cast<int>(TagColumn::Length));
    EXPECT_EQ(Order(), "beafcd");
    EXPECT_TRUE(view.Ascending);
    EXPECT_EQ(Tree.Columns()[0].HeaderText, NameColumnHeader);
    EXPECT_EQ(Tree.Columns()[0].HeaderIcon, -1);
    window.OnColumnClick();
    EXPECT_EQ(Order(), "abcdef");
    EXPECT_EQ(view.SortShown, -1);
    // An empty folder, or none, is not sorted and stays unchanged.
    Folder& empty = Tree.AddRoot("Empty");
    Tree.SelectFolder(&empty);
    window.OnFolderSelected(&empty);
    window.IsFormDirty = false;
    window.OnTagColumnClick(year);
    EXPECT_FALSE(window.IsFormDirty);
    // The folder's order is its own: it is what the jukebox saves.
    const std::string path = Temp.Path() + "sorted.juk";
    Tree.SelectFolder(Songs);
    window.OnFolderSelected(Songs);
    window.OnTagColumnClick(static_cast<int>(TagColumn::Genre));
    ASSERT_TRUE(Tree.Save(path));
    JukeBoxTree loaded;
    ASSERT_TRUE(loaded.LoadFromFile(path));
    std::string keys;
    for (const SongItem& song : loaded.FindFolder(nullptr, "Songs")->Songs()) keys += song.Key;
    EXPECT_EQ(keys, "521634");
}
