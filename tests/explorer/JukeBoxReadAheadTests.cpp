#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "explorer/JukeBoxReadAhead.h"
#include "explorer/JukeBoxTree.h"
#include "explorer/RecordingObserver.h"
#include "explorer/TreeText.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

void SaveJukeBox(const std::string& path, const std::string& folder, const std::string& song) {
    JukeBoxTree tree;
    Folder& all = tree.AddRoot("All Songs");
    tree.AddSong(all, song, 2, 2, "1");
    tree.AddChild(all, folder);
    ASSERT_TRUE(tree.Save(path));
}

std::string TreeOfFile(const std::string& path) {
    JukeBoxTree tree;
    EXPECT_TRUE(tree.LoadFromFile(path));
    return TreeText(tree);
}

}  // namespace

TEST(JukeBoxReadAheadRules, TheTreeIsWhatReadingTheFileWhenItIsLoadedGives) {
    // Whatever happens to the file after the read ahead began, the tree ends as
    // LoadFromFile would leave it at the moment of the load, and tells the views alike.
    TempFolder folder;
    const std::string path = folder.Path() + "last.juk";
    const std::string other = folder.Path() + "other.juk";
    struct Case {
        std::string What;
        std::function<void()> AfterTheRead;
        std::string Loaded;  // the path handed to the load
        bool Loads;
    };
    const std::vector<Case> cases{
        {"nothing changed", [] {}, path, true},
        {"saved again", [&] { SaveJukeBox(path, "Later", "2.  Later.mp3"); }, path, true},
        {"the same size, other bytes", [&] { SaveJukeBox(path, "Seven", "1.  Seven.mp3"); }, path, true},
        {"written over in place, the same size",
         [&] {
             SaveJukeBox(other, "Eight", "1.  Eight.mp3");
             WriteBytes(path, ReadBytes(other));
         },
         path, true},
        {"another file loaded", [] {}, other, true},
        {"removed", [&] { std::filesystem::remove(path); }, path, false},
        {"damaged", [&] { WriteBytes(path, ReadBytes(path).substr(0, 40)); }, path, false},
        {"made no jukebox", [&] { WriteBytes(path, "not a jukebox"); }, path, false},
    };
    for (const Case& c : cases) {
        SaveJukeBox(path, "First", "1.  First.mp3");
        SaveJukeBox(other, "Other", "1.  Other.mp3");
        // The folder shown first is made on the read's thread; the tree is the same.
        JukeBoxReadAhead ahead(path, "All Songs");
        ahead.Wait();
        c.AfterTheRead();

        JukeBoxTree tree, expected;
        for (JukeBoxTree* t : {&tree, &expected}) t->SelectFolder(&t->AddRoot("Open before"));
        RecordingObserver seen, expectedSeen;
        tree.AddObserver(seen);
        expected.AddObserver(expectedSeen);
        EXPECT_EQ(expected.LoadFromFile(c.Loaded), c.Loads) << c.What;
        EXPECT_EQ(ahead.LoadInto(tree, c.Loaded), c.Loads) << c.What;
        EXPECT_EQ(TreeText(tree), TreeText(expected)) << c.What;
        EXPECT_EQ(tree.selectednode() == nullptr, expected.selectednode() == nullptr) << c.What;
        EXPECT_EQ(seen.Calls, expectedSeen.Calls) << c.What;
        tree.RemoveObserver(seen);
        expected.RemoveObserver(expectedSeen);
    }
}

TEST(JukeBoxReadAheadRules, WhatWasReadIsTakenOnceAndAFileThatWasNotThereIsReadWhenLoaded) {
    TempFolder folder;
    const std::string path = folder.Path() + "last.juk";
    {
        // Not there when the read began: loaded as it is when it is loaded.
        JukeBoxReadAhead ahead(path);
        ahead.Wait();
        SaveJukeBox(path, "Came later", "1.  Later.mp3");
        JukeBoxTree tree;
        EXPECT_TRUE(ahead.LoadInto(tree, path));
        EXPECT_EQ(TreeText(tree), TreeOfFile(path));
    }
    SaveJukeBox(path, "First", "1.  First.mp3");
    JukeBoxReadAhead ahead(path);
    JukeBoxTree tree;
    EXPECT_TRUE(ahead.LoadInto(tree, path));  // waits for the read by itself
    EXPECT_EQ(TreeText(tree), TreeOfFile(path));
    // A second load of the same path reads the file as it is then.
    SaveJukeBox(path, "Second", "1.  Second.mp3");
    EXPECT_TRUE(ahead.LoadInto(tree, path));
    EXPECT_EQ(TreeText(tree), TreeOfFile(path));
    EXPECT_NE(TreeText(tree).find("Second"), std::string::npos);
}

TEST(JukeBoxReadAheadRules, AFileThatCannotBeReadWhenTakenSaysWhyAsReadingItThenWould) {
    TempFolder folder;
    const std::string path = folder.Path() + "last.juk";
    for (const bool badBefore : {true, false}) {
        // Bad when the read began, or made bad after the read ahead had it whole.
        SaveJukeBox(path, "First", "1.  First.mp3");
        if (badBefore) WriteBytes(path, ReadBytes(path).substr(0, 40));
        JukeBoxReadAhead ahead(path, "All Songs");
        ahead.Wait();
        if (!badBefore) WriteBytes(path, "not a jukebox");
        std::vector<std::unique_ptr<Folder>> roots, expected;
        const JukeBoxFile::ReadOutcome now = JukeBoxFile::ReadFileSayingWhy(path, expected);
        const JukeBoxFile::ReadOutcome taken = ahead.Take(path, roots);
        EXPECT_FALSE(taken.WasRead()) << badBefore;
        EXPECT_EQ(taken.Reason(), now.Reason()) << badBefore;
        EXPECT_TRUE(roots.empty()) << badBefore;
    }
}
