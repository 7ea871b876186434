#include <gtest/gtest.h>

#include "explorer/JukeBoxTree.h"
#include "jukebox/FindSongSearch.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/SongLibraryFixture.h"
#include "support/ScriptedDialogs.h"

namespace {

// What a jukebox window does when a folder is selected: it displays the folder, which
// refreshes its songs.
struct DisplayingWindow : JukeBoxTreeObserver {
    DisplayingWindow(JukeBoxTree& tree, const clsMain& library) : Tree(tree), Library(library) {}
    void FolderSelected(Folder* folder) override { RefreshFolderSongs(Tree, folder, Library); }
    JukeBoxTree& Tree;
    const clsMain& Library;
};

struct FindFixture : SongLibraryFixture {
    JukeBoxTree Tree;
    ScriptedDialogs Dialogs;
    FindSongSearch Search;
    DisplayingWindow Window{Tree, Library};

    // Folders in display order: A, B (empty), C, C1, D.
    Folder& A = Tree.AddRoot("A");
    Folder& B = Tree.AddRoot("B");
    Folder& C = Tree.AddRoot("C");
    Folder& C1 = Tree.AddChild(C, "C1");
    Folder& D = Tree.AddRoot("D");

    void SetUp() override {
        AddSong("Hotel California.mp3");  // 1
        AddSong("Take It Easy.MP3");      // 2
        AddSong("Desperado.mp3");         // 3
        AddSong("Waterloo.mp3");          // 4
        for (const auto& [folder, keys] :
             std::vector<std::pair<Folder*, std::vector<const char*>>>{{&A, {"1", "2"}}, {&C1, {"3"}}, {&D, {"4"}}}) {
            for (const char* key : keys) Tree.AddSong(*folder, key, 2, 2, key);
        }
        Tree.AddObserver(Window);
        Tree.SelectFolder(&A);
        Search.DialogOpened();
    }

    // "folder:position" of the match, or what happened instead.
    std::string Next(const std::string& text) {
        const FindNextResult result = Search.FindNext(text, &Tree, Library, Dialogs);
        switch (result.What) {
            case FindNextResult::Outcome::Found:
                EXPECT_EQ(Tree.selectednode(), result.FoundFolder);
                EXPECT_TRUE(result.FoundFolder->Song(result.SongPosition).Selected);
                EXPECT_EQ(result.FoundFolder->SelectedSongCount(), 1);
                return result.FoundFolder->Text() + ":" + std::to_string(result.SongPosition);
            case FindNextResult::Outcome::NotFound: return "not found";
            default: return "nothing";
        }
    }
};

}  // namespace

TEST_F(FindFixture, CapitalsFindTheFirstSongOfTheSelectedFolder) {
    EXPECT_EQ(Next("MP3"), "A:0");
    EXPECT_EQ(Search.LastLookedFor(), "mp3");
    EXPECT_EQ(Next("MP3"), "A:1");  // "Take It Easy.MP3": both sides in lower case
}

TEST_F(FindFixture, AnEmptyTextFindsOneSongPerCallAndEndsBackInTheStartFolder) {
    std::vector<std::string> found;
    for (int k = 0; k < 7; ++k) found.push_back(Next(""));
    EXPECT_EQ(found, (std::vector<std::string>{"A:0", "A:1", "C1:0", "D:0", "A:0", "A:1", "not found"}));
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, "Can't find ''");
    EXPECT_TRUE(Search.FirstRun());
    EXPECT_FALSE(Search.LookingForTheLastNode());
}

TEST_F(FindFixture, OneMatchInTheLastFolderIsFoundOnceThenTheSearchGivesUp) {
    EXPECT_EQ(Next("WATERLOO"), "D:0");
    EXPECT_EQ(Search.SearchFolderIndex(), 4);
    EXPECT_EQ(Search.StartFolderIndex(), 0);
    EXPECT_EQ(Next("WATERLOO"), "not found");
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, "Can't find 'waterloo'");
    EXPECT_EQ(Dialogs.Messages[0].Buttons, MessageButtons::OK);
    // The next press starts a new search from the selected folder, now D.
    EXPECT_EQ(Next("waterloo"), "D:0");
    EXPECT_EQ(Search.StartFolderIndex(), 4);
}

TEST_F(FindFixture, MatchesFurtherDownTheStartFolderAreNotFoundAgain) {
    EXPECT_EQ(Next("a"), "A:0");  // Hotel California
    EXPECT_EQ(Next("a"), "A:1");  // Take It Easy
    EXPECT_EQ(Next("a"), "C1:0");
    EXPECT_EQ(Next("a"), "D:0");
    EXPECT_EQ(Next("a"), "A:0");  // the first song of the start folder, on the way back
    EXPECT_EQ(Next("a"), "A:1");
    EXPECT_EQ(Next("a"), "not found");
}

TEST_F(FindFixture, TypingRestartsAtTheSelectedFolder) {
    EXPECT_EQ(Next("desperado"), "C1:0");
    Search.TextChanged();
    EXPECT_EQ(Next("hotel"), "A:0");
    EXPECT_EQ(Search.StartFolderIndex(), 3);  // C1, where the last match selected
}

TEST_F(FindFixture, NothingHappensWithoutAJukeBoxOrASelectedFolder) {
    EXPECT_EQ(Search.FindNext("x", nullptr, Library, Dialogs).What, FindNextResult::Outcome::NothingToSearch);
    Tree.SelectFolder(nullptr);
    EXPECT_EQ(Next("x"), "nothing");
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(FindFixture, AMatchBehindDeadItemsIsSelectedWhereTheDisplayMovedIt) {
    MarkMissing(3);  // Desperado went missing
    Tree.AddSong(D, "3", 2, 2, "3");
    Tree.AddSong(D, "1", 2, 2, "1");
    Tree.AddSong(D, "1", 2, 2, "1");
    // D: Waterloo, (dead) Desperado, Hotel California twice. Displaying D drops the dead one.
    EXPECT_EQ(Next("hotel"), "A:0");
    EXPECT_EQ(Next("hotel"), "D:1");
    EXPECT_EQ(D.Song(1).Key, "1");
    EXPECT_EQ(Next("hotel"), "D:2");  // the second copy is not skipped
}

TEST_F(FindFixture, AChangedTreeStartsANewSearchInsteadOfFollowingOldFolders) {
    EXPECT_EQ(Next("mp3"), "A:0");
    Tree.RemoveFolder(C);
    EXPECT_EQ(Next("mp3"), "A:0");
    EXPECT_EQ(Search.StartFolderIndex(), 0);
}

TEST_F(FindFixture, AMissingSongIsNoMatch) {
    MarkMissing(3);  // Desperado, the only song of C1, went missing
    const FindNextResult result = Search.FindNext("desperado", &Tree, Library, Dialogs);
    EXPECT_EQ(result.What, FindNextResult::Outcome::NotFound);
    EXPECT_EQ(result.FoundFolder, nullptr);
}
