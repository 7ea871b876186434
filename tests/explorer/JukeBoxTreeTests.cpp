#include <gtest/gtest.h>

#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "explorer/SpecialFolder.h"
#include "explorer/RecordingObserver.h"
#include "explorer/TreeText.h"

namespace {

std::vector<std::string> CollectionTexts(const JukeBoxTree& tree) {
    std::vector<std::string> texts;
    for (int i = 0; i < tree.FolderCount(); ++i) texts.push_back(tree.FolderByIndex(i)->Text());
    return texts;
}

}  // namespace

TEST(SpecialFolderRules, NamesCountOnlyAtTheirLevelAndUnderTheirParent) {
    JukeBoxTree tree;
    Folder& allSongs = tree.AddRoot("All Songs");
    Folder& lowerCase = tree.AddRoot("all songs");
    Folder& decades = tree.AddRoot("Decades");
    Folder& eighties = tree.AddChild(decades, "80's");
    Folder& tens = tree.AddChild(decades, "10's");
    Folder& user = tree.AddRoot("Mine");
    Folder& artistBelow = tree.AddChild(tree.AddChild(user, "Sub"), "Artist");
    Folder& decadeElsewhere = tree.AddChild(user, "80's");
    Folder& decadesBelow = tree.AddChild(user, "Decades");
    Folder& decadeUnderNestedDecades = tree.AddChild(decadesBelow, "90's");
    Folder& newFolder = tree.AddRoot("New");

    const std::vector<std::pair<const Folder*, bool>> cases = {
        {&allSongs, true},           {&lowerCase, false},       {&decades, true},
        {&eighties, true},           {&tens, false},            {&user, false},
        {&artistBelow, false},       {&decadeElsewhere, false}, {&decadesBelow, false},
        {&decadeUnderNestedDecades, false}, {&newFolder, true},
    };
    for (const auto& [folder, special] : cases) {
        EXPECT_EQ(SpecialFolder(*folder), special) << folder->Text() << " at level " << folder->Level();
    }
}

TEST(JukeBoxTreeFolders, AddNavigateAndListInDisplayOrder) {
    JukeBoxTree tree;
    Folder& a = tree.AddRoot("A");
    Folder& b = tree.AddRoot("B");
    Folder& a1 = tree.AddChild(a, "A1");
    Folder& a2 = tree.AddNewFolderInside(a);
    tree.AddChild(a1, "A1x");
    tree.AddChild(b, "B1");

    EXPECT_EQ(tree.FirstRoot(), &a);
    EXPECT_EQ(tree.NextSibling(a), &b);
    EXPECT_EQ(tree.NextSibling(b), nullptr);
    EXPECT_EQ(a.FirstChild(), &a1);
    EXPECT_EQ(tree.NextSibling(a1), &a2);
    EXPECT_EQ(a2.Text(), "New Folder");
    EXPECT_EQ(a2.Parent(), &a);
    EXPECT_EQ(a1.FirstChild()->Level(), 2);
    EXPECT_EQ(a.Image(), 0);
    EXPECT_EQ(a.SelectedImage(), 1);
    EXPECT_EQ(CollectionTexts(tree), (std::vector<std::string>{"A", "A1", "A1x", "New Folder", "B", "B1"}));
    EXPECT_EQ(tree.IndexOfFolder(a2), 3);
}

TEST(JukeBoxTreeFolders, FindPrefersTheFolderNearestTheTopAndSearchesOnlyTheStartSubtree) {
    JukeBoxTree tree;
    Folder& artist = tree.AddRoot("Artist");
    Folder& nestedNew = tree.AddChild(artist, "New");
    Folder& decades = tree.AddRoot("Decades");
    Folder& eighties = tree.AddChild(decades, "80's");
    Folder& rootNew = tree.AddRoot("New");
    tree.AddChild(artist, "80's");

    EXPECT_EQ(tree.FindFolder(nullptr, "New"), &rootNew);
    EXPECT_EQ(tree.FindFolder(&artist, "New"), &nestedNew);
    EXPECT_EQ(tree.FindFolder(&decades, "80's"), &eighties);
    EXPECT_EQ(tree.FindFolder(&decades, "Decades"), &decades);
    EXPECT_EQ(tree.FindFolder(&eighties, "New"), nullptr);
    EXPECT_EQ(tree.FindFolder(nullptr, "new"), nullptr);
}

TEST(JukeBoxTreeFolders, SortIgnoresCaseAtEveryLevelAndKeepsTiesInOrder) {
    JukeBoxTree tree;
    Folder& zeta = tree.AddRoot("zeta");
    tree.AddRoot("Alpha");
    tree.AddRoot("alpha");
    tree.AddChild(zeta, "b");
    tree.AddChild(zeta, "A");
    tree.AddChild(zeta, "Ä");
    tree.SortFolders();
    EXPECT_EQ(CollectionTexts(tree), (std::vector<std::string>{"Alpha", "alpha", "zeta", "A", "b", "Ä"}));
    EXPECT_EQ(tree.NextSibling(*tree.Root(0)), tree.Root(1));
    EXPECT_EQ(zeta.Child(1)->PositionAmongSiblings(), 1);
}

TEST(JukeBoxTreeFolders, RemovingAFolderTakesItsSubtreeAndASelectionInsideIt) {
    JukeBoxTree tree;
    RecordingObserver seen;
    Folder& keep = tree.AddRoot("Keep");
    Folder& gone = tree.AddRoot("Gone");
    Folder& inner = tree.AddChild(gone, "Inner");
    tree.AddSong(inner, "1", 2, 2, "1");
    tree.AddRoot("After");
    tree.SelectFolder(&inner);
    tree.AddObserver(seen);

    tree.RemoveFolder(gone);
    EXPECT_EQ(CollectionTexts(tree), (std::vector<std::string>{"Keep", "After"}));
    EXPECT_EQ(tree.selectednode(), nullptr);
    EXPECT_EQ(tree.NextSibling(keep)->Text(), "After");
    EXPECT_EQ(seen.Calls,
              (std::vector<std::string>{"unselect Inner", "select (none)", "remove? Gone", "removed (none) 1"}));
    EXPECT_EQ(seen.ContentChanges, 1);
}

TEST(JukeBoxTreeSongs, SongListOperationsAndWhatTheyTell) {
    JukeBoxTree tree;
    Folder& folder = tree.AddRoot("F");
    RecordingObserver seen;
    tree.AddObserver(seen);

    EXPECT_EQ(tree.AddSong(folder, "7", 5, 5, "7"), 0);
    tree.AddSong(folder, "8", 2, 2, "8");
    tree.AddSong(folder, "9", 3, 3, "9");
    EXPECT_EQ(seen.ContentChanges, 3);
    EXPECT_EQ(folder.Song(1).SubItems(1), "8");

    // Display values and selection are not content; keys and removals are.
    tree.SetSongText(folder, 0, "1.  a.mp3");
    tree.SetSongImages(folder, 0, 7, 7);
    tree.SetSongSelected(folder, 2, true);
    EXPECT_EQ(seen.ContentChanges, 3);
    EXPECT_EQ(folder.SelectedSongCount(), 1);
    tree.RemoveSong(folder, 1);
    EXPECT_EQ(seen.ContentChanges, 4);
    EXPECT_EQ(folder.Song(1).Key, "9");

    // Replacing the list with the same records in the same order is only a display change.
    std::vector<SongItem> same = folder.Songs();
    same[0].Text = "7";
    tree.ReplaceSongs(folder, same);
    EXPECT_EQ(seen.ContentChanges, 4);
    std::reverse(same.begin(), same.end());
    tree.ReplaceSongs(folder, same);
    EXPECT_EQ(seen.ContentChanges, 5);

    tree.RemoveAllSongs(folder);
    EXPECT_EQ(folder.SongCount(), 0);
    EXPECT_EQ(seen.Calls,
              (std::vector<std::string>{"songs insert? F 0+1", "songs inserted F 0+1", "songs insert? F 1+1",
                                        "songs inserted F 1+1", "songs insert? F 2+1", "songs inserted F 2+1",
                                        "song F 0", "song F 0", "song F 2", "reset? F", "reset F", "reset? F",
                                        "reset F", "reset? F", "reset F"}));
}

TEST(JukeBoxTreeSongs, SelectedItemAndEnsureVisibleFollowTheSelectedFolder) {
    JukeBoxTree tree;
    Folder& folder = tree.AddRoot("F");
    for (int k = 1; k <= 3; ++k) tree.AddSong(folder, std::to_string(k), 2, 2, std::to_string(k));
    RecordingObserver seen;
    tree.AddObserver(seen);
    EXPECT_EQ(tree.SelectedItem(), -1);
    tree.EnsureVisible(1);  // nothing selected: nothing to show
    tree.SelectFolder(&folder);
    tree.SelectFolder(&folder);  // already selected: no second notification
    tree.SetSongSelected(folder, 2, true);
    tree.SetSongSelected(folder, 1, true);
    EXPECT_EQ(tree.SelectedItem(), 1);
    tree.EnsureVisible(2);
    tree.EnsureVisible(3);  // past the end
    EXPECT_TRUE(folder.Selected());
    EXPECT_EQ(seen.Calls,
              (std::vector<std::string>{"unselect (none)", "select F", "song F 2", "song F 1", "show F 2"}));
}

TEST(JukeBoxTreeListPane, ColumnsAndBackgroundPicture) {
    JukeBoxTree tree;
    AddSongListColumns(tree);
    ASSERT_EQ(tree.Columns().size(), 2u);
    EXPECT_EQ(tree.Columns()[0].HeaderText, "Name    --        (click to sort)");
    EXPECT_EQ(tree.Columns()[0].Width, 500);
    EXPECT_EQ(tree.Columns()[0].FormatValue, 0);
    EXPECT_FALSE(tree.Columns()[0].Hidden);
    EXPECT_EQ(tree.Columns()[1].HeaderText, "Key");
    EXPECT_EQ(tree.Columns()[1].Width, 10);
    EXPECT_EQ(tree.Columns()[1].FormatValue, 2);
    EXPECT_TRUE(tree.Columns()[1].Hidden);

    tree.SetHeaderImageList(1);
    tree.SetColumnHeaderText(0, "Name    --   ");
    tree.SetColumnHeaderIcon(0, 2);
    EXPECT_EQ(tree.Columns()[0].HeaderText, "Name    --   ");
    EXPECT_EQ(tree.Columns()[0].HeaderIcon, 2);
    EXPECT_EQ(tree.HeaderImageList(), 1);

    tree.SetBackgroundImage("file:\\\\/pictures/sky.jpg", true);
    EXPECT_EQ(tree.BackgroundImagePath(), "file:\\\\/pictures/sky.jpg");
    EXPECT_TRUE(tree.BackgroundImageTiled());
}

TEST(JukeBoxTreeFolders, AVeryDeepTreeIsBuiltWalkedAndDestroyedWithoutRecursion) {
    auto tree = std::make_unique<JukeBoxTree>();
    Folder* folder = &tree->AddRoot("0");
    for (int level = 1; level < 200000; ++level) folder = &tree->AddChild(*folder, std::to_string(level));
    EXPECT_EQ(tree->FolderCount(), 200000);
    EXPECT_EQ(tree->FindFolder(nullptr, "199999"), folder);
    tree->SortFolders();
    tree.reset();
}

TEST(JukeBoxTreeMove, AMovedFolderKeepsItsSongsItsBranchAndTheSelection) {
    JukeBoxTree tree;
    Folder& mine = tree.AddRoot("Mine");
    Folder& moods = tree.AddRoot("Moods");
    Folder& happy = tree.AddChild(mine, "Happy");
    Folder& deeper = tree.AddChild(happy, "Deeper");
    tree.AddSong(happy, "1", 7, 7, "1");
    tree.AddSong(happy, "2", 3, 3, "2");
    tree.AddSong(deeper, "3", 2, 2, "3");
    tree.SelectFolder(&happy);
    RecordingObserver observer;
    tree.AddObserver(observer);

    ASSERT_TRUE(tree.MoveFolder(happy, &moods));
    EXPECT_EQ(observer.Calls, (std::vector<std::string>{"remove? Happy", "removed Mine 0", "insert? Moods 0", "inserted Happy"}));
    EXPECT_EQ(happy.Parent(), &moods);
    EXPECT_EQ(mine.ChildCount(), 0);
    EXPECT_EQ(happy.SongCount(), 2);
    EXPECT_EQ(happy.Song(0).Key, "1");
    EXPECT_EQ(happy.Song(0).Image, 7);
    EXPECT_EQ(happy.Song(1).Key, "2");
    EXPECT_EQ(happy.Child(0), &deeper);
    EXPECT_EQ(deeper.Level(), 2);
    EXPECT_EQ(tree.selectednode(), &happy);
    EXPECT_TRUE(happy.Selected());

    EXPECT_FALSE(tree.MoveFolder(moods, &deeper));  // into its own branch
    EXPECT_FALSE(tree.MoveFolder(happy, &happy));
    EXPECT_EQ(moods.Parent(), nullptr);
    ASSERT_TRUE(tree.MoveFolder(deeper, nullptr));
    EXPECT_EQ(tree.Root(2), &deeper);
    EXPECT_EQ(deeper.Level(), 0);
}
