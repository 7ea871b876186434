#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "explorer/TreeText.h"
#include "frame/JukeBoxFileCommands.h"
#include "frame/JukeBoxFileNames.h"
#include "jukebox/SampleJukeBox.h"
#include "jukebox/SongLibraryFixture.h"
#include "library/DataFolders.h"
#include "support/BadJukeBoxFiles.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/ScriptedDialogs.h"

namespace {

namespace fs = std::filesystem;

TEST(SaveAsFileName, LowerCasesTheFileNameOnlyAndEndsInOneExtension) {
    // Blanks at both ends go, folders keep their case, and repeated extensions shrink to one: "
    // /Music/Rock Mix.juk " becomes "/Music/rock mix.juk". The last case needs lower-casing that
    // knows letters beyond ASCII.
    const struct {
        const char* Chosen;
        const char* Written;
    } cases[] = {
        {"/M/Mix.JUK", "/M/mix.juk"},     {"/m/mix.juk.juk.juk", "/m/mix.juk"},
        {"/m/mix1", "/m/mix1.juk"},       {"  /Music/Rock Mix.juk ", "/Music/rock mix.juk"},
        {"/m/ÄRGER.JUK", "/m/ärger.juk"},
    };
    for (const auto& c : cases) EXPECT_EQ(SaveAsFileName(c.Chosen), c.Written) << c.Chosen;
}

struct FileCommands : SongLibraryFixture {
    ScriptedDialogs Dialogs;
    ScriptedFileDialog FileDialog;
    PlainWindows Windows{Library};
    // Members are built in the order they stand. Commands takes Dialogs, FileDialog and Windows,
    // so it has to stay below them.
    JukeBoxFileCommands Commands{
        Library, Application.Settings, Application.SettingsFilePath, Application.AppFolder, Dialogs, FileDialog,
        Windows, Windows.Registry};
    std::string Jukes = Temp.Make("jukes");

    void SetUp() override {
        Temp.Make("Grouping/System");
        Application.Settings.CreateNewIniFile(Application.SettingsFilePath);
    }

    PlainJukeBoxWindow& Sample() {
        Windows.Registry.BuildInitialJukeBox();
        return Windows.Window(1);
    }

    // A jukebox file whose "All Songs" lists the given record numbers.
    std::string JukeBoxFile(const std::string& name, std::initializer_list<long> records) {
        JukeBoxTree tree;
        Folder& all = tree.AddRoot("All Songs");
        tree.AddRoot("New");
        for (long record : records) tree.AddSong(all, std::to_string(record), 2, 2, std::to_string(record));
        const std::string path = Jukes + name;
        // EXPECT rather than ASSERT, because a failing ASSERT returns without a value and so
        // cannot be used in a function that returns a string.
        EXPECT_TRUE(tree.Save(path));
        return path;
    }
};

TEST_F(FileCommands, SavingTheSampleGoesThroughSaveAsAndTiesTheWindowToItsFile) {
    AddSong("a.mp3");
    PlainJukeBoxWindow& window = Sample();
    // The sample starts out changed; without this check, finding Dirty false after the save would
    // prove nothing.
    ASSERT_TRUE(window.Dirty);
    FileDialog.Names = {Jukes + "Mix.JUK"};

    Commands.mnuSave_Click();
    EXPECT_EQ(FileDialog.Asked,
              std::vector<std::string>{"save " + GroupingFolderOf(Application.AppFolder) + " " + JukeBoxFileFilter});
    // The chosen "Mix.JUK" is written in lower case, while the caption shows the name in capitals
    // without its extension.
    EXPECT_TRUE(fs::exists(Jukes + "mix.juk"));
    EXPECT_EQ(window.WindowCaption, "MIX");
    EXPECT_EQ(window.Location, Jukes);
    EXPECT_FALSE(window.Dirty);
    EXPECT_EQ(Application.Settings.LocOfLastSavedJukeBox(), Jukes + "mix.juk");
    // A fresh object reads the file back, which shows that the save wrote the settings to disk and
    // did not just change them in memory.
    clsINI reread(Application.AppFolder);
    reread.GetandLoadIniInfo(Application.SettingsFilePath);
    EXPECT_EQ(reread.LocOfLastSavedJukeBox(), Jukes + "mix.juk");
    EXPECT_TRUE(Dialogs.Messages.empty());

    // Saved again: no dialog, the same file.
    window.Dirty = true;
    Commands.mnuSave_Click();
    EXPECT_EQ(FileDialog.Asked.size(), 1u);
    EXPECT_FALSE(window.Dirty);
}

TEST_F(FileCommands, ACancelledDialogEndsSaveAsWithoutEffect) {
    PlainJukeBoxWindow& window = Sample();
    FileDialog.Names = {""};
    Commands.mnuSaveAs_Click();
    EXPECT_EQ(window.WindowCaption, SampleJukeBoxCaption);
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_TRUE(fs::is_empty(Jukes));
    EXPECT_EQ(Application.Settings.LocOfLastSavedJukeBox(), "");
}

TEST_F(FileCommands, SaveAsOntoAnExistingFileAsksAndOnlyYesReplacesIt) {
    PlainJukeBoxWindow& window = Sample();
    const std::string path = JukeBoxFile("mix.juk", {7});
    // The file lists one song, 7, and so differs from the sample. Its bytes therefore tell whether
    // it was replaced.
    const std::string before = ReadBytes(path);
    for (MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        FileDialog.Names = {path};
        Dialogs.Answers = {answer};
        Commands.mnuSaveAs_Click();
        EXPECT_EQ(ReadBytes(path), before);
    }
    FileDialog.Names = {path};
    Dialogs.Answers = {MessageAnswer::Yes};
    Commands.mnuSaveAs_Click();
    // One question for each of the three tries, No, Cancel and Yes, so index 2 is the one answered
    // Yes.
    ASSERT_EQ(Dialogs.Messages.size(), 3u);
    EXPECT_EQ(Dialogs.Messages[2].Text, ReplaceFileQuestion);
    EXPECT_EQ(Dialogs.Messages[2].Buttons, MessageButtons::YesNoCancel);
    EXPECT_NE(ReadBytes(path), before);
    EXPECT_EQ(window.WindowCaption, "MIX");

    // Onto its own file: the same question, then the save.
    FileDialog.Names = {path};
    Dialogs.Answers = {MessageAnswer::Yes};
    window.Dirty = true;
    // The window's own file must not count as open elsewhere, or this would end in the refusal
    // that another window's file gets.
    Commands.mnuSaveAs_Click();
    EXPECT_EQ(Dialogs.Messages.back().Text, ReplaceFileQuestion);
    EXPECT_FALSE(window.Dirty);
}

TEST_F(FileCommands, AReplacementThatCannotBeWrittenLeavesTheOldFileWhole) {
    PlainJukeBoxWindow& window = Sample();
    window.Dirty = true;
    const std::string path = JukeBoxFile("mix.juk", {7});
    const std::string before = ReadBytes(path);
    // A file its owner may not write is never replaced: the save fails.
    fs::permissions(path, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    FileDialog.Names = {path};
    Dialogs.Answers = {MessageAnswer::Yes};
    Commands.mnuSaveAs_Click();
    // Yes was answered, but the write failed, so nothing may look saved: the old bytes stay, the
    // window keeps its caption, and Dirty still marks the changes as unsaved.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(window.WindowCaption, SampleJukeBoxCaption);
    EXPECT_TRUE(window.Dirty);
}

TEST_F(FileCommands, SaveAsOntoAFileOpenInAnotherWindowIsRefused) {
    const std::string path = JukeBoxFile("Party.juk", {});
    Commands.OpenJukeBoxFile(path);
    PlainJukeBoxWindow& other = static_cast<PlainJukeBoxWindow&>(Windows.Registry.CreateNewJukeBox());
    // Save As works on the active window, so the second window has to be made active while the
    // first keeps Party.juk open.
    Windows.Active = &other;
    // Differs from the open "Party.juk" only in case. The open file must be found all the same,
    // and the refusal is the single message: no question about replacing comes with it.
    FileDialog.Names = {Jukes + "party.juk"};
    Commands.mnuSaveAs_Click();
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text,
              "PARTY is already open.  Close the file then you can save this Juke box with that file name.");
    EXPECT_EQ(other.WindowCaption, "JukeBox2");
}

TEST_F(FileCommands, SaveWritesBackIntoTheFileItCameFromWhateverTheCaseOfItsName) {
    const std::string path = JukeBoxFile("Rock Mix.juk", {});
    Commands.OpenJukeBoxFile(path);
    PlainJukeBoxWindow& window = Windows.Window(1);
    EXPECT_EQ(window.WindowCaption, "ROCK MIX");
    // A mark to look for on disk: finding "Added" in the reread file shows that the save went
    // there.
    window.JukeBox.AddRoot("Added");
    Commands.mnuSave_Click();
    // Save As would write the name in lower case, but Save keeps the spelling it was opened with.
    // Otherwise a second file would appear where the file system tells cases apart.
    EXPECT_FALSE(fs::exists(Jukes + "rock mix.juk"));
    JukeBoxTree reread;
    ASSERT_TRUE(reread.LoadFromFile(path));
    EXPECT_NE(reread.FindFolder(nullptr, "Added"), nullptr);
    EXPECT_EQ(Application.Settings.LocOfLastSavedJukeBox(), path);

    // Save As with another spelling of the same name also lands in that file.
    FileDialog.Names = {Jukes + "ROCK MIX.JUK"};
    Dialogs.Answers = {MessageAnswer::Yes};
    Commands.mnuSaveAs_Click();
    // A single entry in the folder means that neither save left a copy under another spelling.
    EXPECT_EQ(std::distance(fs::directory_iterator(Jukes), fs::directory_iterator()), 1);
}

TEST_F(FileCommands, SaveAndSaveAsMinimizeTheActivePlayerWindowFirst) {
    Sample();
    Windows.PlayerIsActive = true;
    FileDialog.Names = {Jukes + "mix.juk"};
    Commands.mnuSave_Click();
    // The sample has no file, so Save goes on to Save As. The count of 1 shows that the player is
    // minimized once over both steps.
    EXPECT_EQ(Windows.PlayerMinimized, 1);
    EXPECT_TRUE(fs::exists(Jukes + "mix.juk"));
}

TEST_F(FileCommands, OpeningAFileThatIsOpenAlreadySaysSoAndOpensNothing) {
    const std::string path = JukeBoxFile("mix.juk", {});
    Commands.OpenJukeBoxFile(path);
    FileDialog.Names = {path};
    Commands.mnuOpen_Click();
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, FileAlreadyOpenMessage);
    EXPECT_EQ(Windows.Registry.UBound(), 1);

    // The recent-file menu asks the same.
    Application.Settings.LocOfLastSavedJukeBox(Jukes + "other.juk");
    // The path stored just above took first place, so item 2 is now mix.juk, the file that is
    // open.
    Commands.mnuTheFiles_Click(2);
    EXPECT_EQ(Dialogs.Messages.size(), 2u);
    EXPECT_EQ(Windows.Registry.UBound(), 1);
    // The menu has three places, so 4 is out of range and must open nothing.
    Commands.mnuTheFiles_Click(4);
    EXPECT_EQ(Windows.Registry.UBound(), 1);
}

TEST_F(FileCommands, OpeningMergesTheSongsAddedSinceTheFileWasWritten) {
    // The library gets 125 songs and the file below lists records 1 to 120, which leaves 121 to
    // 125 to be merged.
    for (int k = 1; k <= 125; ++k) AddSong("song" + std::to_string(k) + ".mp3");
    JukeBoxTree tree;
    Folder& all = tree.AddRoot("All Songs");
    tree.AddRoot("New");
    for (long record = 1; record <= 120; ++record)
        tree.AddSong(all, std::to_string(record), 2, 2, std::to_string(record));
    ASSERT_TRUE(tree.Save(Jukes + "big.juk"));

    Commands.OpenJukeBoxFile(Jukes + "big.juk");
    PlainJukeBoxWindow& window = Windows.Window(1);
    EXPECT_EQ(window.JukeBox.FindFolder(nullptr, "All Songs")->SongCount(), 125);
    const Folder& fresh = *window.JukeBox.FindFolder(nullptr, "New");
    // 125 less 120 makes 5. The merged songs stand both here and in "All Songs", and because the
    // tree now differs from its file the window is Dirty.
    ASSERT_EQ(fresh.SongCount(), 5);
    EXPECT_EQ(fresh.Song(0).Key, "121");
    EXPECT_TRUE(window.Dirty);
    EXPECT_EQ(window.JukeBox.selectednode()->Text(), "All Songs");
    EXPECT_TRUE(window.Visible);
    EXPECT_EQ(window.Location, Jukes);
    EXPECT_EQ(Application.Settings.LocOfLastSavedJukeBox(), Jukes + "big.juk");

    // Saved with every song, it opens unchanged.
    ASSERT_TRUE(window.JukeBox.Save(Jukes + "whole.juk"));
    Commands.OpenJukeBoxFile(Jukes + "whole.juk");
    EXPECT_FALSE(Windows.Window(2).Dirty);
    EXPECT_EQ(TreeText(Windows.Window(2).JukeBox), TreeText(window.JukeBox));
}

TEST_F(FileCommands, AFileThatCannotBeReadAsAJukeboxOpensNoWindowAndIsNeverWritten) {
    // A window read from a good file is the active one: every save the person could give
    // now goes there, and none to the file that was not read.
    const std::string good = JukeBoxFile("good.juk", {1});
    Commands.OpenJukeBoxFile(good);
    ASSERT_EQ(Windows.Made.size(), 1u);
    for (const BadJukeBoxFile& file : MakeBadJukeBoxFiles(Jukes)) {
        const std::string before = StateOf(file.Path);
        const std::string message = file.Path + " cannot be read as a jukebox: " + file.Reason;
        const clsINI& settings = Application.Settings;
        const auto recentFiles = [&] {
            return std::vector<std::string>{settings.LocOfLastSavedJukeBox(), settings.LocSecToLastSavedJukeBox(),
                                            settings.LocOfThirdToLastSaveJukeBox()};
        };
        const std::vector<std::pair<std::string, std::function<void()>>> ways{
            {"File, Open",
             [&] {
                 FileDialog.Names = {file.Path};
                 Commands.mnuOpen_Click();
             }},
            {"the recent file", [&] { Commands.mnuTheFiles_Click(1); }},
            // The command line's file, and the one a later start hands over.
            {"a file named", [&] { Commands.OpenNamedFile(file.Path); }},
        };
        for (const auto& [way, open] : ways) {
            // A recent file that cannot be read stays in the list, as one that is gone does.
            Application.Settings.LocOfLastSavedJukeBox(file.Path);
            const std::vector<std::string> recent = recentFiles();
            Dialogs.Messages.clear();
            open();
            ASSERT_EQ(Dialogs.Messages.size(), 1u) << file.What << " by " << way;
            EXPECT_EQ(Dialogs.Messages[0].Text, message) << way;
            EXPECT_EQ(Dialogs.Messages[0].Buttons, MessageButtons::OK) << way;
            EXPECT_EQ(Windows.Made.size(), 1u) << file.What << " by " << way;
            EXPECT_EQ(Windows.Registry.UBound(), 1) << file.What << " by " << way;
            EXPECT_EQ(recentFiles(), recent) << file.What << " by " << way;
            Commands.mnuSave_Click();
            FileDialog.Names = {""};
            Commands.mnuSaveAs_Click();
            Commands.SaveDatForm();
            EXPECT_EQ(StateOf(file.Path), before) << file.What << " by " << way;
        }
    }
    EXPECT_EQ(Windows.Window(1).WindowCaption, "GOOD");
}

}  // namespace

namespace {

TEST_F(FileCommands, SaveAsSaysWhyItCannotTakeANameAndAsksAgain) {
    PlainJukeBoxWindow& window = Sample();
    FileDialog.Names = {Jukes + "ab", Jukes + "evil.juk\r\n/x.juk\r\n/y.juk\r\n3\r\n4", Jukes + "a\tb.juk",
                        Jukes + "party"};
    Commands.mnuSaveAs_Click();
    EXPECT_EQ(FileDialog.Asked.size(), 4u);
    EXPECT_EQ(Dialogs.Messages.size(), 3u);
    EXPECT_EQ(Dialogs.Messages[0].Text, ShortNameMessage);
    EXPECT_EQ(Dialogs.Messages[1].Text, ControlCharacterNameMessage);
    EXPECT_EQ(Dialogs.Messages[2].Text, ControlCharacterNameMessage);
    EXPECT_EQ(window.WindowCaption, "PARTY");
    EXPECT_EQ(std::distance(fs::directory_iterator(Jukes), {}), 1);
    clsINI reread(Application.AppFolder);
    reread.GetandLoadIniInfo(Application.SettingsFilePath);
    EXPECT_EQ(reread.LocOfLastSavedJukeBox(), Jukes + "party.juk");
    EXPECT_EQ(reread.IsThereAPicture(), 0);

    // Cancelled after a refused name: nothing saved, nothing said beyond the refusal.
    Dialogs.Messages.clear();
    FileDialog.Names = {Jukes + "abc", ""};
    Commands.mnuSaveAs_Click();
    EXPECT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(window.WindowCaption, "PARTY");
}

TEST_F(FileCommands, APathWithAControlCharacterIsNeverOpenedNorRemembered) {
    const std::string crafted = JukeBoxFile("odd\nname.juk", {});
    FileDialog.Names = {crafted};
    Commands.mnuOpen_Click();
    // A settings file edited by hand can hold one too (a tab, say) as a recent file.
    const std::string tabbed = JukeBoxFile("odd\tname.juk", {});
    Application.Settings.LocOfLastSavedJukeBox(tabbed);
    Commands.mnuTheFiles_Click(1);
    EXPECT_EQ(Windows.Registry.UBound(), 0);
    ASSERT_EQ(Dialogs.Messages.size(), 2u);
    EXPECT_EQ(Dialogs.Messages[0].Text, ControlCharacterPathMessage);
    EXPECT_EQ(Dialogs.Messages[1].Text, ControlCharacterPathMessage);
    clsINI reread(Application.AppFolder);
    reread.GetandLoadIniInfo(Application.SettingsFilePath);
    EXPECT_EQ(reread.LocOfLastSavedJukeBox(), "");
}

}  // namespace
