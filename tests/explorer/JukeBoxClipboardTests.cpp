/*
 * Exercises copying, cutting and pasting of folders and songs in the jukebox tree, including cuts
 * that an observer refuses. The operations act on the current selection, so the SelectFolder calls
 * decide both what is taken and where it lands. GoogleTest builds a new fixture for each test, so
 * the tree and the refusal flags start afresh.
 */
#include <gtest/gtest.h>

#include "explorer/JukeBoxTree.h"
#include "explorer/RecordingObserver.h"
#include "explorer/TreeText.h"

namespace {

// Root "Src" with a song and a sub-folder with a song; root "Dest" empty.
struct ClipboardFixture : testing::Test {
    // The declaration order matters: members are initialized from top to bottom, and the
    // references below need the tree, and Inner needs Source, to exist already.
    JukeBoxTree Tree;
    Folder& Source = Tree.AddRoot("Src");
    Folder& Inner = Tree.AddChild(Source, "Inner");
    Folder& Destination = Tree.AddRoot("Dest");
    RecordingObserver Seen;

    void SetUp() override {
        Tree.AddSong(Source, "1.  a.mp3", 7, 7, "1");
        Tree.AddSong(Inner, "2", 3, 3, "2");
        Tree.AddObserver(Seen);
    }
};

}  // namespace

TEST_F(ClipboardFixture, CopiedFolderPastesWithItsSubFoldersAndSongsAsOftenAsWanted) {
    Tree.SelectFolder(&Source);
    ASSERT_TRUE(Tree.CopyFolder());
    Tree.SelectFolder(&Destination);
    Folder* first = Tree.PasteFolder();
    // Pasting leaves the selection on Dest, so the second copy lands beside the first, not inside
    // it.
    Folder* second = Tree.PasteFolder();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(TreeText(Tree),
              "Src (0,1) [1.  a.mp3|1|7|7]\n"
              "  Inner (0,1) [2|2|3|3]\n"
              "Dest (0,1)\n"
              "  Src (0,1) [1.  a.mp3|1|7|7]\n"
              "    Inner (0,1) [2|2|3|3]\n"
              "  Src (0,1) [1.  a.mp3|1|7|7]\n"
              "    Inner (0,1) [2|2|3|3]\n");
    // Levels count from 0 at a root: Dest is 0, the pasted Src 1 and its Inner 2.
    EXPECT_EQ(first->FirstChild()->Level(), 2);
    // Source was selected when it was copied; the copy must not carry that over.
    EXPECT_FALSE(first->Selected());
}

TEST_F(ClipboardFixture, CutMovesTheFolderOutUnlessTheObserverRefuses) {
    Tree.SelectFolder(&Source);
    Seen.RefuseFolderCut = true;
    // A refused cut must leave both the tree and the selection as they were.
    EXPECT_FALSE(Tree.CutFolder());
    EXPECT_EQ(Tree.RootCount(), 2);
    EXPECT_EQ(Tree.selectednode(), &Source);

    Seen.RefuseFolderCut = false;
    EXPECT_TRUE(Tree.CutFolder());
    EXPECT_EQ(Tree.RootCount(), 1);
    // Cutting the selected folder clears the selection, and the next paste depends on that to make
    // a root.
    EXPECT_EQ(Tree.selectednode(), nullptr);
    Folder* pasted = Tree.PasteFolder();  // nothing selected: a new root
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(pasted->Level(), 0);
    EXPECT_EQ(TreeText(Tree), "Dest (0,1)\nSrc (0,1) [1.  a.mp3|1|7|7]\n  Inner (0,1) [2|2|3|3]\n");
}

TEST_F(ClipboardFixture, SongsCutCopyAndPasteTheSelectedOnesInListOrder) {
    Tree.AddSong(Source, "3", 2, 2, "3");
    Tree.AddSong(Source, "4", 2, 2, "4");
    Tree.SelectFolder(&Source);
    // Selected last to first on purpose: the pasted keys must still come as 1, 4, the list order.
    Tree.SetSongSelected(Source, 2, true);
    Tree.SetSongSelected(Source, 0, true);

    Seen.RefuseSongCut = true;
    EXPECT_FALSE(Tree.CutSongs());
    EXPECT_EQ(Source.SongCount(), 3);

    Seen.RefuseSongCut = false;
    EXPECT_TRUE(Tree.CutSongs());
    ASSERT_EQ(Source.SongCount(), 1);
    EXPECT_EQ(Source.Song(0).Key, "3");

    Tree.SelectFolder(&Destination);
    EXPECT_EQ(Tree.PasteSongs(), 2);
    // A paste does not empty the clipboard, even after a cut, so Dest ends with keys 1, 4, 1, 4.
    EXPECT_EQ(Tree.PasteSongs(), 2);
    ASSERT_EQ(Destination.SongCount(), 4);
    EXPECT_EQ(Destination.Song(0).Key, "1");
    EXPECT_EQ(Destination.Song(1).Key, "4");
    EXPECT_EQ(Destination.Song(2).Key, "1");
    EXPECT_EQ(Destination.SelectedSongCount(), 0);

    // Copy leaves the songs; with none selected there is nothing to copy or cut and the
    // clipboard keeps what it had.
    Tree.SetSongSelected(Destination, 3, true);
    // Index 3 is the second song with key 4; this copy replaces the cut pair, which is why one
    // song is left in the clipboard at the end.
    EXPECT_TRUE(Tree.CopySongs());
    EXPECT_EQ(Destination.SongCount(), 4);
    Tree.SetSongSelected(Destination, 3, false);
    EXPECT_FALSE(Tree.CopySongs());
    EXPECT_FALSE(Tree.CutSongs());
    ASSERT_EQ(Tree.Clipboard().Songs.size(), 1u);
    EXPECT_EQ(Tree.Clipboard().Songs[0].Key, "4");
}

TEST_F(ClipboardFixture, PasteIntoItsOwnSubtreeCopiesTheFolderAsItWas) {
    Tree.SelectFolder(&Source);
    Tree.CopyFolder();
    Tree.SelectFolder(&Inner);
    Tree.PasteFolder();
    // By now Inner holds the first pasted copy. The second must still match the folder as it was
    // at CopyFolder, so the Inner inside it has no children.
    Tree.PasteFolder();
    // Src and Inner make 2, each paste adds 2, and Dest adds 1: 7 folders.
    EXPECT_EQ(Tree.FolderCount(), 2 + 2 + 2 + 1);
    EXPECT_EQ(Inner.ChildCount(), 2);
    EXPECT_EQ(Inner.Child(1)->FirstChild()->Text(), "Inner");
    EXPECT_EQ(Inner.Child(1)->FirstChild()->ChildCount(), 0);
}
