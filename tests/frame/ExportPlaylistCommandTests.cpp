#include <gtest/gtest.h>

#include "explorer/JukeBoxTree.h"
#include "frame/ExportPlaylistCommand.h"
#include "startup/App.h"
#include "support/LibraryRows.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SilentMp3.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

struct ExportPlaylistCommandTest : testing::Test {
    TempFolder Temp;
    App Application{Temp.Path()};
    ScriptedFileDialogs Files;
    ScriptedDialogs Dialogs;
    ExportPlaylistCommand Command{Application.Library, Files, Dialogs, "/home/someone"};
    JukeBoxTree Tree;
    Folder& Rock = Tree.AddRoot("AC/DC");

    void SetUp() override {
        WriteSilentMp3(Temp.Path() + "song.mp3", 2.0);
        AppendLibraryRow(Application.Library, {Temp.Path(), "song.mp3", "1", "1"});
        Tree.AddSong(Rock, "", 2, 2, "1");
    }
};

TEST_F(ExportPlaylistCommandTest, AsksWhereSuggestingTheFolderNameAndWritesThere) {
    const std::string list = Temp.Make("lists") + "rock.m3u";
    Files.Answers = {list, ""};
    Command.ExportFolder(Rock);
    ASSERT_EQ(Files.Opened.size(), 1u);
    EXPECT_EQ(Files.Opened[0].InitialFolder, "/home/someone");
    EXPECT_EQ(Files.Opened[0].SuggestedName, "AC-DC.m3u");
    EXPECT_EQ(Files.Opened[0].Filter, "M3U Playlist (*.m3u)|*.m3u");
    EXPECT_EQ(ReadBytes(list), "#EXTM3U\n#EXTINF:2,song\n" + Temp.Path() + "song.mp3\n");

    // The next dialog opens where the last playlist went; a cancel writes nothing.
    Command.ExportFolder(Rock);
    ASSERT_EQ(Files.Opened.size(), 2u);
    EXPECT_EQ(Files.Opened[1].InitialFolder, Temp.Path() + "lists/");
    EXPECT_TRUE(Dialogs.Messages.empty());
}

TEST_F(ExportPlaylistCommandTest, SaysSoWhenThePlaylistCouldNotBeWritten) {
    const std::string list = Temp.Path() + "no such folder/rock.m3u";
    Files.Answers = {list};
    Command.ExportFolder(Rock);
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, "The playlist could not be written to " + list);
}

}  // namespace
