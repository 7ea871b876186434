/*
 * Checks that CopyFolderTree copies a folder with its songs and sub-folders, into another tree or
 * into its own. A copy shares nothing with its source, and the selection of songs is not taken
 * along. TreeText gives both trees as text for comparison.
 */
#include <gtest/gtest.h>

#include "explorer/JukeBoxTree.h"
#include "explorer/TreeText.h"
#include "jukebox/CopyFolderTree.h"

namespace {

// Covers nesting down to level 3, an empty folder, one key in two folders with different images,
// and a selected song.
void Fill(JukeBoxTree& tree) {
    Folder& all = tree.AddRoot("All Songs");
    tree.AddSong(all, "1.  a.mp3", 7, 7, "1");
    tree.AddSong(all, "2", 2, 2, "2");
    Folder& mood = tree.AddRoot("By Mood");
    Folder& happy = tree.AddChild(mood, "Happy");
    tree.AddSong(happy, "2", 4, 4, "2");
    tree.AddChild(tree.AddChild(happy, "Summer"), "Beach");
    tree.AddChild(mood, "Sad");
    tree.SetSongSelected(all, 0, true);
}

}  // namespace

TEST(CopyFolderTreeRule, CopyingEveryRootMakesAnIndependentDuplicate) {
    JukeBoxTree source;
    Fill(source);
    JukeBoxTree copy;
    for (int k = 0; k < source.RootCount(); ++k) CopyFolderTree(*source.Root(k), copy, nullptr);
    EXPECT_EQ(TreeText(copy), TreeText(source));
    EXPECT_FALSE(copy.Root(0)->Song(0).Selected);

    copy.RemoveFolder(*copy.Root(1));
    EXPECT_EQ(source.RootCount(), 2);
    EXPECT_EQ(source.Root(1)->FirstChild()->Text(), "Happy");
}

TEST(CopyFolderTreeRule, ASubFolderGoesUnderTheTargetParentEvenInsideItself) {
    JukeBoxTree tree;
    Fill(tree);
    Folder& happy = *tree.FindFolder(nullptr, "Happy");
    Folder& beach = *tree.FindFolder(nullptr, "Beach");
    Folder& copied = CopyFolderTree(happy, tree, &beach);
    EXPECT_EQ(copied.Parent(), &beach);
    // Roots are level 0, so "Beach" is at 3 (By Mood, Happy, Summer, Beach) and a copy below it at
    // 4.
    EXPECT_EQ(copied.Level(), 4);
    EXPECT_EQ(copied.SongCount(), 1);
    // The copy holds Happy as it was: its own new copy is not copied again.
    EXPECT_EQ(copied.Child(0)->Child(0)->ChildCount(), 0);

    // A sub-folder copied without a target parent becomes a root folder.
    Folder& root = CopyFolderTree(*tree.FindFolder(nullptr, "Sad"), tree, nullptr);
    EXPECT_EQ(root.Level(), 0);
    EXPECT_EQ(tree.Root(tree.RootCount() - 1), &root);
}
