/*
 * Takes the window registry through its life: the sample window comes first, later windows are
 * copied from the latest one, closed ones drop out, and the sample returns once none is left.
 * Every test calls BuildInitialJukeBox before anything else, so index 1 is the sample and the
 * copies count up from 2. PlainWindows keeps the windows it made, and the tests read captions,
 * tags and trees back from those.
 */
#include <gtest/gtest.h>

#include "explorer/TreeText.h"
#include "jukebox/SampleJukeBox.h"
#include "jukebox/SongLibraryFixture.h"
#include "support/PlainJukeBoxWindow.h"

namespace {

using JukeBoxRegistry = SongLibraryFixture;

TEST_F(JukeBoxRegistry, TheSampleIsShownWhileItIsBuiltAndThenUnderItsOwnCaption) {
    AddSong("a.mp3", SongTag{"Abba", "1976", 13});
    PlainWindows windows(Library);
    windows.Registry.BuildInitialJukeBox();
    ASSERT_EQ(windows.Registry.UBound(), 1);
    PlainJukeBoxWindow& sample = windows.Window(1);
    EXPECT_EQ(sample.ShownWithCaption, (std::vector<std::string>{SampleJukeBoxBuildingCaption, SampleJukeBoxCaption}));
    EXPECT_EQ(sample.WindowTag, "1");
    EXPECT_EQ(sample.JukeBox.FindFolder(nullptr, "All Songs")->SongCount(), 1);
    // Filing the one song counts as a change; over an empty library the sample stays unchanged.
    EXPECT_TRUE(sample.Dirty);
}

TEST_F(JukeBoxRegistry, NewJukeBoxDuplicatesTheLatestWindowUnderTheNextIndex) {
    AddSong("a.mp3", SongTag{"Abba", "1976", 13});
    AddSong("b.mp3");
    PlainWindows windows(Library);
    windows.Registry.BuildInitialJukeBox();
    JukeBoxWindow& second = windows.Registry.CreateNewJukeBox();
    // The second window gets a folder of its own: the third must be copied from it.
    Folder& mine = second.Tree().AddRoot("Mine");
    second.Tree().AddSong(mine, "2", 5, 5, "2");

    JukeBoxWindow& third = windows.Registry.CreateNewJukeBox();
    EXPECT_EQ(windows.Registry.UBound(), 3);
    EXPECT_EQ(third.Caption(), "JukeBox3");
    EXPECT_EQ(windows.Window(3).WindowTag, "3");
    // The text covers the whole tree, so a copy taken from window 1 would differ by the folder
    // "Mine".
    EXPECT_EQ(TreeText(third.Tree()), TreeText(second.Tree()));
    EXPECT_EQ(third.Tree().selectednode()->Text(), "All Songs");
    EXPECT_FALSE(third.IsFormDirty());
    EXPECT_TRUE(third.IsVisible());
    // An independent copy.
    third.Tree().AddRoot("Only in three");
    EXPECT_EQ(second.Tree().FindFolder(nullptr, "Only in three"), nullptr);
}

TEST_F(JukeBoxRegistry, NewJukeBoxAfterEveryWindowWasClosedStartsAgainWithTheSample) {
    PlainWindows windows(Library);
    windows.Registry.BuildInitialJukeBox();
    windows.Registry.CreateNewJukeBox();
    windows.Close(1);
    windows.Close(2);
    // Added only after both windows closed, so the count of 1 below shows that the library is read
    // again.
    AddSong("late.mp3");

    JukeBoxWindow& fresh = windows.Registry.CreateNewJukeBox();
    EXPECT_EQ(windows.Registry.UBound(), 1);
    EXPECT_EQ(fresh.Caption(), SampleJukeBoxCaption);
    EXPECT_EQ(fresh.Tree().FindFolder(nullptr, "All Songs")->SongCount(), 1);
    // Closed windows stay in Made: the sample, its copy and the fresh one make 3, although UBound
    // is back at 1.
    EXPECT_EQ(windows.Made.size(), 3u);
}

TEST_F(JukeBoxRegistry, ClosedWindowsTakeNoPartInTheGroupingAndTagsOutsideMarkNothing) {
    PlainWindows windows(Library);
    windows.Registry.BuildInitialJukeBox();
    windows.Registry.CreateNewJukeBox();
    windows.Registry.CreateNewJukeBox();
    windows.Registry.MarkClosedByTag("2");
    windows.Registry.MarkClosedByTag("7");
    windows.Registry.MarkClosedByTag("x");
    const auto open = windows.Registry.OpenJukeBoxes();
    ASSERT_EQ(open.size(), 2u);
    // The latest window comes first: 3, then 1, with 2 left out.
    EXPECT_EQ(open[0].Caption, "JukeBox3");
    EXPECT_EQ(open[1].Caption, SampleJukeBoxCaption);
    EXPECT_TRUE(windows.Registry.IsClosed(2));
    EXPECT_FALSE(windows.Registry.IsClosed(3));
}

}  // namespace
