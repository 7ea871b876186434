#include <gtest/gtest.h>

#include "explorer/JukeBoxTree.h"
#include "explorer/SongListColumns.h"
#include "explorer/SpecialFolder.h"
#include "explorer/RecordingObserver.h"
#include "explorer/TreeText.h"
#include "support/TempFolder.h"

namespace {

// The texts in index order, which is depth first: a folder, then its whole branch, then its next
// sibling. Levels are not shown, so two differently nested trees can give the same list.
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
        {&allSongs, true},      {&lowerCase, false},
        {&decades, true},       {&eighties, true},
        {&tens, false},         {&user, false},
        {&artistBelow, false},  {&decadeElsewhere, false},
        {&decadesBelow, false}, {&decadeUnderNestedDecades, false},
        {&newFolder, true},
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
    // The new folder goes after the children already there, so it follows "A1" and, in index
    // order, also the child of "A1".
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
    // Indexes count through the branches: "A" is 0, "A1" 1, "A1x" 2 and "New Folder" 3.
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

    // The "New" inside "Artist" comes first in index order, yet the root wins because the search
    // prefers the level nearest its start.
    EXPECT_EQ(tree.FindFolder(nullptr, "New"), &rootNew);
    EXPECT_EQ(tree.FindFolder(&artist, "New"), &nestedNew);
    // "Artist" has an "80's" too, at the same level and earlier in the tree; a search started at
    // "Decades" must not see it.
    EXPECT_EQ(tree.FindFolder(&decades, "80's"), &eighties);
    // The start folder itself is part of the search.
    EXPECT_EQ(tree.FindFolder(&decades, "Decades"), &decades);
    EXPECT_EQ(tree.FindFolder(&eighties, "New"), nullptr);
    // Unlike the sort, the search tells upper from lower case.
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
    // "Alpha" and "alpha" compare equal and keep the order they were added in, which needs a
    // stable sort. "Ä" is placed after "b", not next to "A".
    EXPECT_EQ(CollectionTexts(tree), (std::vector<std::string>{"Alpha", "alpha", "zeta", "A", "b", "Ä"}));
    EXPECT_EQ(tree.NextSibling(*tree.Root(0)), tree.Root(1));
    // "b" was added first and is now second, so the stored positions must be renewed after
    // sorting; NextSibling above gives the right folder only if they are.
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
    // The selection is cleared first, while "Inner" still exists and can be named to the views;
    // only then is the removal announced. It falls to no folder at all, not to a neighbour or the
    // parent. The last line gives the parent, none for a root, and the position the folder had.
    EXPECT_EQ(seen.Calls,
              (std::vector<std::string>{"unselect Inner", "select (none)", "remove? Gone", "removed (none) 1"}));
    // One removal is one change of content, however many folders and songs go with it.
    EXPECT_EQ(seen.ContentChanges, 1);
}

TEST(JukeBoxTreeSongs, SongListOperationsAndWhatTheyTell) {
    JukeBoxTree tree;
    Folder& folder = tree.AddRoot("F");
    RecordingObserver seen;
    tree.AddObserver(seen);

    // Returns the position of the new song in the list.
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
    // The shown text had become "1.  a.mp3"; setting it back leaves the keys "7" and "9" and their
    // order alone, so the content count must stay at 4.
    same[0].Text = "7";
    tree.ReplaceSongs(folder, same);
    EXPECT_EQ(seen.ContentChanges, 4);
    // The order of the keys is content too: "9", "7" instead of "7", "9" counts as a change
    // although no song came or went.
    std::reverse(same.begin(), same.end());
    tree.ReplaceSongs(folder, same);
    EXPECT_EQ(seen.ContentChanges, 5);

    tree.RemoveAllSongs(folder);
    EXPECT_EQ(folder.SongCount(), 0);
    // Insertions give the first position and the number of songs, so "1+1" is one song at position
    // 1. The lines "song F 0" twice and "song F 2" come from the new text, the new images and the
    // selection.
    EXPECT_EQ(seen.Calls,
              (std::vector<std::string>{"songs insert? F 0+1", "songs inserted F 0+1", "songs insert? F 1+1",
                                        "songs inserted F 1+1", "songs insert? F 2+1", "songs inserted F 2+1",
                                        "song F 0", "song F 0", "song F 2", "reset? F", "reset F", "reset? F",
                                        "reset F", "reset? F", "reset F"}));
}

// The tree keeps each folder's count of selected songs instead of walking the list when
// asked; whatever the songs go through, the count is what a walk would find.
TEST(JukeBoxTreeSongs, TheSelectedCountFollowsEverySongOperation) {
    JukeBoxTree tree;
    Folder& folder = tree.AddRoot("F");
    Folder& other = tree.AddRoot("G");
    const auto walked = [](const Folder& f) {
        return static_cast<int>(
            std::count_if(f.Songs().begin(), f.Songs().end(), [](const SongItem& s) { return s.Selected; }));
    };
    const auto expect = [&](const Folder& f, int count, const char* step) {
        EXPECT_EQ(f.SelectedSongCount(), count) << step;
        EXPECT_EQ(f.SelectedSongCount(), walked(f)) << step;
    };
    const auto songs = [](std::initializer_list<bool> flags) {
        std::vector<SongItem> list;
        for (const bool selected : flags) {
            SongItem& song = list.emplace_back();
            song.Key = song.Text = std::to_string(list.size());
            song.Selected = selected;
        }
        return list;
    };

    for (int k = 1; k <= 4; ++k) tree.AddSong(folder, std::to_string(k), 2, 2, std::to_string(k));
    expect(folder, 0, "added");
    tree.SetSongSelected(folder, 0, true);
    tree.SetSongSelected(folder, 0, true);
    tree.SetSongSelected(folder, 2, true);
    expect(folder, 2, "selected, one twice");
    tree.SetSongSelected(folder, 2, false);
    tree.SetSongSelected(folder, 3, false);
    expect(folder, 1, "deselected, one that was not selected");
    tree.AppendSongs(folder, songs({true, false, true}));
    expect(folder, 3, "appended with selected songs");
    tree.RemoveSong(folder, 4);
    expect(folder, 2, "a selected song removed");
    tree.RemoveSong(folder, 1);
    expect(folder, 2, "an unselected song removed");
    tree.RemoveSong(folder, 99);
    expect(folder, 2, "no such song");

    tree.SelectFolder(&folder);
    ASSERT_TRUE(tree.CopySongs());
    tree.SelectFolder(&other);
    EXPECT_EQ(tree.PasteSongs(), 2);
    expect(other, 0, "pasted copies are not selected");
    tree.SelectFolder(&folder);
    ASSERT_TRUE(tree.CutSongs());
    expect(folder, 0, "selected songs cut");
    EXPECT_EQ(tree.SelectedItem(), -1);
    EXPECT_FALSE(tree.CopySongs());

    // A sort or a display refresh replaces the list with the flags carried along.
    tree.ReplaceSongs(folder, songs({false, true, true, true, false}));
    expect(folder, 3, "replaced");
    EXPECT_EQ(tree.SelectedItem(), 1);
    std::vector<SongItem> sorted = folder.Songs();
    std::reverse(sorted.begin(), sorted.end());
    tree.ReplaceSongs(folder, sorted);
    expect(folder, 3, "reordered");
    tree.ReplaceSongs(folder, songs({true}));
    expect(folder, 1, "replaced by a shorter list");

    // Folders carry their count when they move; copies of them have nothing selected.
    Folder& holder = tree.AddChild(other, "H");
    ASSERT_TRUE(tree.MoveFolder(folder, &holder));
    expect(folder, 1, "moved");
    tree.SelectFolder(&folder);
    ASSERT_TRUE(tree.CopyFolder());
    tree.SelectFolder(&other);
    Folder* pasted = tree.PasteFolder();
    ASSERT_NE(pasted, nullptr);
    expect(*pasted, 0, "pasted folder");
    tree.SelectFolder(&folder);
    ASSERT_TRUE(tree.CutFolder());
    tree.SelectFolder(&other);
    pasted = tree.PasteFolder();
    ASSERT_NE(pasted, nullptr);
    expect(*pasted, 0, "cut folder pasted");

    // A saved jukebox comes back without a selection.
    TempFolder temp;
    tree.AppendSongs(other, songs({true, true}));
    expect(other, 2, "before the save");
    ASSERT_TRUE(tree.Save(temp.Path() + "t.juk"));
    ASSERT_TRUE(tree.LoadFromFile(temp.Path() + "t.juk"));
    for (int i = 0; i < tree.FolderCount(); ++i) expect(*tree.FolderByIndex(i), 0, "loaded");

    Folder& loaded = *tree.FindFolder(nullptr, "G");
    tree.SetSongSelected(loaded, 0, true);
    tree.RemoveAllSongs(loaded);
    expect(loaded, 0, "all songs removed");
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
    // The lowest selected position is returned, not the song selected last: 2 was chosen first,
    // then 1.
    EXPECT_EQ(tree.SelectedItem(), 1);
    // Asking to show a song changes nothing in the tree and only passes the request on. Valid
    // positions are 0 to 2, so the request for 3 leaves no line.
    tree.EnsureVisible(2);
    tree.EnsureVisible(3);  // past the end
    EXPECT_TRUE(folder.Selected());
    EXPECT_EQ(seen.Calls,
              (std::vector<std::string>{"unselect (none)", "select F", "song F 2", "song F 1", "show F 2"}));
}

TEST(JukeBoxTreeListPane, ColumnsAndBackgroundPicture) {
    JukeBoxTree tree;
    // The observable result is two columns: the visible name and, at index 1, the hidden key.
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
    // The header text and icon change in place; the columns are not rebuilt.
    tree.SetColumnHeaderText(0, "Name    --   ");
    tree.SetColumnHeaderIcon(0, 2);
    EXPECT_EQ(tree.Columns()[0].HeaderText, "Name    --   ");
    EXPECT_EQ(tree.Columns()[0].HeaderIcon, 2);
    EXPECT_EQ(tree.HeaderImageList(), 1);

    tree.SetBackgroundImage("file:\\\\/pictures/sky.jpg", true);
    // The path must come back character for character, its mix of slashes and backslashes
    // included.
    EXPECT_EQ(tree.BackgroundImagePath(), "file:\\\\/pictures/sky.jpg");
    EXPECT_TRUE(tree.BackgroundImageTiled());
}

// With 200,000 levels, one nested call per level could exhaust the stack, so walking, finding,
// sorting and destroying must loop instead. Each name is unique, which makes the search for
// "199999" go all the way down.
TEST(JukeBoxTreeFolders, AVeryDeepTreeIsBuiltWalkedAndDestroyedWithoutRecursion) {
    auto tree = std::make_unique<JukeBoxTree>();
    Folder* folder = &tree->AddRoot("0");
    for (int level = 1; level < 200000; ++level) folder = &tree->AddChild(*folder, std::to_string(level));
    EXPECT_EQ(tree->FolderCount(), 200000);
    EXPECT_EQ(tree->FindFolder(nullptr, "199999"), folder);
    tree->SortFolders();
    // Destroys the tree here explicitly, since taking the deep chain apart is one of the steps
    // under test.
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
    EXPECT_EQ(observer.Calls,
              (std::vector<std::string>{"remove? Happy", "removed Mine 0", "insert? Moods 0", "inserted Happy"}));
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
