#include <gtest/gtest.h>

#include "platform/FileTail.h"
#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "jukebox/ColumnClickSort.h"
#include "jukebox/JukeBoxWindowModel.h"
#include "jukebox/JukeBoxWindowView.h"
#include "jukebox/PlayRecording.h"
#include "jukebox/SongLibraryFixture.h"
#include "player/PlayRequests.h"
#include "player/PlayerInstallation.h"
#include "support/ScriptedDialogs.h"
#include "support/TestFiles.h"

#include <filesystem>

namespace {

struct RecordingView : JukeBoxWindowView {
    void DisplayResults(Folder* folder) override { Displayed.push_back(folder); }
    void BeginEditingNewFolder(Folder& folder) override { Editing.push_back(&folder); }
    void RefreshExplorer() override { ++Refreshes; }
    void ShowBackgroundPictureDialog() override { ++PictureDialogs; }
    void ExportPlaylist(const Folder& folder) override { Exported.push_back(&folder); }
    std::vector<Folder*> Displayed;
    std::vector<const Folder*> Exported;
    std::vector<Folder*> Editing;
    int Refreshes = 0;
    int PictureDialogs = 0;
};

// A window's rules over a small tree: "All Songs" with five songs of different names and
// ranks, "Decades" with "70's", and a user folder "Mine" holding a level-2 folder "Genre".
struct JukeBoxWindowModelTest : PlayRequestFixture {
    JukeBoxTree Tree;
    RecordingView View;
    // Must stay below Tree and View, because it is constructed from them and members are
    // initialised in declaration order.
    JukeBoxWindowModel Window{Tree, Library, Application.Sorter, Application.PlayList, Play, Dialogs, View};

    Folder* AllSongs = nullptr;
    Folder* Decades = nullptr;
    Folder* Mine = nullptr;
    Folder* UserGenre = nullptr;

    void SetUp() override {
        // The ranks are saved with the library: into the test's own folder, not the working one.
        Application.Settings.LocOfGroupingDir(Temp.Make("Grouping"));
        Temp.Make("Grouping/System");
        Application.Settings.LocOfWinAmpExe("/opt/player/ovplayer");
        AddSongListColumns(Tree);
        AllSongs = &Tree.AddRoot("All Songs");
        Decades = &Tree.AddRoot("Decades");
        Tree.AddChild(*Decades, "70's");
        Mine = &Tree.AddRoot("Mine");
        UserGenre = &Tree.AddChild(Tree.AddChild(*Mine, "Sub"), "Genre");
        const std::vector<std::pair<std::string, std::string>> songs = {
            {"delta.mp3", "4"}, {"Alpha.mp3", "2"}, {"charlie.mp3", "7"}, {"bravo.mp3", "5"}, {"echo.mp3", "3"}};
        for (const auto& [name, rank] : songs) {
            const long record = AddSong(name, std::nullopt, "1", rank);
            Tree.AddSong(*AllSongs, std::to_string(record), 2, 2, std::to_string(record));
        }
        Tree.SelectFolder(AllSongs);
        Window.IsFormDirty = false;
    }

    // Reads names through the keys and not from the item texts, so the order can be checked even
    // if the texts are stale. Keys must be numeric.
    std::vector<std::string> Names(const Folder& folder) const {
        std::vector<std::string> names;
        for (const SongItem& song : folder.Songs()) names.push_back(Library.Mp3Info(FileName, std::stol(song.Key)));
        return names;
    }
};

// Four orders take turns: name up, name down, best rank first, worst rank first. The fifth click
// has to equal the first. By rank the order is charlie 7, bravo 5, delta 4, echo 3, Alpha 2.
TEST_F(JukeBoxWindowModelTest, FiveColumnClicksRunTheCycleAndEndInNameOrderAgain) {
    struct Step {
        const char* Header;
        int Icon;
        std::vector<std::string> Order;
    };
    const std::vector<Step> steps = {
        {NameSortedHeader, 0, {"Alpha.mp3", "bravo.mp3", "charlie.mp3", "delta.mp3", "echo.mp3"}},
        {NameSortedHeader, 1, {"echo.mp3", "delta.mp3", "charlie.mp3", "bravo.mp3", "Alpha.mp3"}},
        {RankBestToWorstHeader, 2, {"charlie.mp3", "bravo.mp3", "delta.mp3", "echo.mp3", "Alpha.mp3"}},
        {RankWorstToBestHeader, 3, {"Alpha.mp3", "echo.mp3", "delta.mp3", "bravo.mp3", "charlie.mp3"}},
        {NameSortedHeader, 0, {"Alpha.mp3", "bravo.mp3", "charlie.mp3", "delta.mp3", "echo.mp3"}},
    };
    for (const Step& step : steps) {
        Window.OnColumnClick();
        EXPECT_EQ(Tree.Columns()[0].HeaderText, step.Header);
        EXPECT_EQ(Tree.Columns()[0].HeaderIcon, step.Icon);
        EXPECT_EQ(Names(*AllSongs), step.Order) << step.Header;
    }
    // Items are renumbered by their new position, and the image follows the rank, which is 2 for
    // Alpha.
    EXPECT_EQ(AllSongs->Song(0).Text, "1.  Alpha.mp3");
    EXPECT_EQ(AllSongs->Song(0).Image, 2);
    EXPECT_EQ(AllSongs->Song(4).Text, "5.  echo.mp3");
    EXPECT_EQ(Tree.HeaderImageList(), 0);
    EXPECT_TRUE(Window.IsFormDirty);
    EXPECT_EQ(View.Refreshes, 5);
}

TEST_F(JukeBoxWindowModelTest, ASortKeepsDeadItemsAndBadRanksFromBreakingIt) {
    Library.Mp3Info(Rank, 2, "not a rank");
    Tree.AddSong(*AllSongs, "99", 2, 2, "99");  // no such record
    Window.OnColumnClick();
    Window.OnColumnClick();
    Window.OnColumnClick();  // rank, best first: the bad rank sorts as the worst
    // Six items went in; the one with key "99" has no record and is dropped by the sort.
    EXPECT_EQ(AllSongs->SongCount(), 5);
    EXPECT_EQ(Names(*AllSongs).front(), "charlie.mp3");
    // Alpha, whose rank cannot be read, comes last and is shown with image 2.
    EXPECT_EQ(AllSongs->Song(4).Image, 2);
}

// The click still moves the sort state on, but with no songs to reorder the header text stays, the
// jukebox is not changed and no refresh is asked for.
TEST_F(JukeBoxWindowModelTest, AColumnClickOnAnEmptyFolderChangesOnlyTheIcon) {
    Tree.SelectFolder(Mine);
    Window.OnFolderSelected(Mine);
    Window.OnColumnClick();
    EXPECT_EQ(Tree.Columns()[0].HeaderText, NameColumnHeader);
    EXPECT_EQ(Tree.Columns()[0].HeaderIcon, 0);
    EXPECT_EQ(Window.SortState, 1);
    EXPECT_FALSE(Window.IsFormDirty);
    EXPECT_EQ(View.Refreshes, 0);
}

// Two separate rules are checked. The effect depends on where the dragged folder stands: "70's"
// under "Decades" is copied, the user's own "Genre" at level 2 is moved. The refusal on the root
// area depends on the name, so that "Genre" is refused there while "70's" is not.
TEST_F(JukeBoxWindowModelTest, DragRulesCopySpecialFoldersAndKeepSpecialRootsOffTheRootArea) {
    struct Case {
        const Folder* Dragged;
        int Effect;
        bool RefusedOnRootArea;
    };
    const std::vector<Case> cases = {
        {Tree.FindFolder(nullptr, "All Songs"), DropEffectCopy, true},
        {Tree.FindFolder(nullptr, "70's"), DropEffectCopy, false},
        {Decades, DropEffectCopy, true},
        {UserGenre, DropEffectMove, true},  // moves, but a special root's name is kept off the roots
        {Mine, DropEffectMove, false},
    };
    for (const Case& c : cases) {
        Window.OnFolderDragStarted(*c.Dragged);
        // Both start with the opposite of what a copied, accepted folder needs, so the handler has
        // to set them.
        int effect = DropEffectMove;
        bool accept = false;
        Window.OnDragOverFolder(Mine, effect, accept);
        EXPECT_TRUE(accept);
        EXPECT_EQ(effect, c.Effect) << c.Dragged->Text();
        bool cancel = false;
        // A null target stands for the root area; the same folder dropped on "Mine" below must go
        // through.
        Window.OnDropAboutToHappen(1, nullptr, cancel);
        EXPECT_EQ(cancel, c.RefusedOnRootArea) << c.Dragged->Text();
        cancel = false;
        Window.OnDropAboutToHappen(1, Mine, cancel);
        EXPECT_FALSE(cancel);
    }
    // These values come from the last case, "Mine", a root folder without a parent.
    EXPECT_EQ(Window.DraggedFolderLevel, "0");
    EXPECT_EQ(Window.DraggedFolderParentText, "");
    EXPECT_TRUE(Window.IsFormDirty);
}

TEST_F(JukeBoxWindowModelTest, RankingStoresTheRankForLiveRecordsOnlyAndSavesOnce) {
    Tree.AddSong(*AllSongs, "500", 2, 2, "500");
    // Positions 0, 2 and 5 are records 1, 3 and the key 500, which has no record.
    for (const int position : {0, 2, 5}) Tree.SetSongSelected(*AllSongs, position, true);
    Window.ActOnPopUpClick(9, 2, AllSongs);
    EXPECT_EQ(Library.Mp3Info(Rank, 1), "7");
    EXPECT_EQ(Library.Mp3Info(Rank, 3), "7");
    EXPECT_EQ(Library.Mp3Info(Rank, 2), "2");
    // Storing a rank for 500 would have added records, so the upper bound has to stay at 5.
    EXPECT_EQ(Library.UBoundOfMp3Array(), 5);
    // The item without a record still gets the new image, and its key is still among the play list
    // entries below.
    EXPECT_EQ(AllSongs->Song(5).Image, 7);
    EXPECT_EQ(PlayListEntries(Application.PlayList), (std::vector<long>{1, 3, 500}));
    EXPECT_TRUE(std::filesystem::exists(Library.RecordsFilePath()));
}

}  // namespace

namespace {

// A cut or delete of songs leaves selected the one that took the first cut song's place, or
// the last song when the cut took the end of the list.
TEST_F(JukeBoxWindowModelTest, ACutOfSongsSelectsTheSongInTheFirstOnesPlace) {
    struct Case {
        std::vector<int> Cut;
        long Code;
        std::vector<std::string> Left;
        int Selected;  // -1: none
    };
    const std::vector<Case> cases = {
        {{1, 3}, 7, {"delta.mp3", "charlie.mp3", "echo.mp3"}, 1},
        {{3, 4}, 4, {"delta.mp3", "Alpha.mp3", "charlie.mp3"}, 2},
        {{0, 1, 2, 3, 4}, 7, {}, -1},
    };
    Tree.SelectFolder(Mine);
    for (const Case& c : cases) {
        Tree.RemoveAllSongs(*Mine);
        for (int record = 1; record <= 5; ++record)
            Tree.AddSong(*Mine, std::to_string(record), 2, 2, std::to_string(record));
        for (const int position : c.Cut) Tree.SetSongSelected(*Mine, position, true);
        Window.ActOnPopUpClick(c.Code, 2, Mine);
        EXPECT_EQ(Names(*Mine), c.Left) << c.Code;
        EXPECT_EQ(Mine->SelectedSongCount(), c.Selected < 0 ? 0 : 1) << c.Code;
        EXPECT_EQ(Tree.SelectedItem(), c.Selected) << c.Code;
        EXPECT_EQ(Tree.Clipboard().Songs.size(), c.Cut.size()) << c.Code;
    }
}

TEST_F(JukeBoxWindowModelTest, APasteWithTheFoldersFocusedPutsCopiedSongsIntoTheSelectedFolder) {
    Tree.SetSongSelected(*AllSongs, 0, true);
    Tree.SetSongSelected(*AllSongs, 2, true);
    Window.ActOnPopUpClick(5, 2, AllSongs);  // copy, from the song list
    Tree.SelectFolder(Mine);
    Window.ActOnPopUpClick(8, 1, Mine);  // paste, from the folders
    EXPECT_EQ(Names(*Mine), (std::vector<std::string>{"delta.mp3", "charlie.mp3"}));
    EXPECT_EQ(Mine->ChildCount(), 1);

    // A folder on its clipboard is what a paste from the folders brings, songs or not.
    Tree.SelectFolder(Decades);
    Window.ActOnPopUpClick(7, 1, Decades);
    Tree.SelectFolder(Mine);
    Window.ActOnPopUpClick(8, 1, Mine);
    EXPECT_EQ(Mine->ChildCount(), 2);
    EXPECT_EQ(Mine->SongCount(), 2);
}

}  // namespace

// Showing a folder reads again the songs of it whose files another tagger changed since
// their tags were kept; the others are not opened.
TEST_F(JukeBoxWindowModelTest, ShowingAFolderReadsAgainTheSongsOfItThatChanged) {
    const SongFileState stale{1, 1};
    for (long row = 1; row <= Library.UBoundOfMp3Array(); ++row) {
        const auto now = SizeAndChangeOfFile(Music + Library.Mp3Info(FileName, row));
        ASSERT_TRUE(now);
        Library.KeepTags(row, {"Old", "", "", 0, "", "", 1},
                         row == 2 ? stale : SongFileState{now->Size, now->ChangedNanoseconds});
    }
    const std::uint64_t before = FileReadAtOffsets::OpensOnThisThread();
    Window.OnSongsDisplayed(AllSongs);
    EXPECT_EQ(FileReadAtOffsets::OpensOnThisThread() - before, 1u);
    EXPECT_EQ(Library.KeptTagsOf(2).Title, "");  // the file has no tag
    EXPECT_NE(Library.KeptTagsFileState(2), stale);
    EXPECT_EQ(Library.KeptTagsOf(1).Title, "Old");
}
