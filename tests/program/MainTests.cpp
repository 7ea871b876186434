#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>

#include "explorer/JukeBoxTree.h"
#include "jukebox/SampleJukeBox.h"
#include "library/DataFolders.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/StartupFixture.h"

namespace {

namespace fs = std::filesystem;

// One run of the program: its own App, windows and dialogs over the same machine.
struct ProgramRun {
    // Only a reference is kept, so the machine must outlive the run; two runs over one machine
    // share its files but nothing in memory.
    explicit ProgramRun(const StartupMachine& machine) : Machine(machine) {}

    bool Start() {
        StartupParts parts{Dialogs, Windows, Jukeboxes.Registry, Machine.RuntimeFile(), Machine.Drives(), {}, {}};
        return Main(Application, parts);
    }

    const Folder& FolderNamed(const std::string& text, long window = 1) {
        const Folder* folder = Jukeboxes.Window(window).JukeBox.FindFolder(nullptr, text);
        EXPECT_NE(folder, nullptr) << text;
        return *folder;
    }

    // Application takes its folder from Machine, and Jukeboxes takes the library from Application,
    // so these members have to keep this order.
    const StartupMachine& Machine;
    App Application{Machine.AppFolder};
    ScriptedDialogs Dialogs;
    RecordingStartupWindows Windows;
    PlainWindows Jukeboxes{Application.Library};
};

// Looks at direct children only and wants the exact text; null means there is no such folder,
// which the tests assert on before using the result where it may be missing.
const Folder* ChildNamed(const Folder& parent, const std::string& text) {
    for (int k = 0; k < parent.ChildCount(); ++k)
        if (parent.Child(k)->Text() == text) return parent.Child(k);
    return nullptr;
}

TEST(Main, TheFirstRunScansTheDrivesAndBuildsTheSampleJukebox) {
    StartupMachine machine;
    machine.AddSong("Music/abba/dancing.mp3", "Abba", "1976", 13);
    // The capital extension is deliberate: the counts of 3 below hold only if .MP3 is taken like
    // .mp3.
    machine.AddSong("Music/beatles/help.MP3", "Beatles", "1965", 17);
    machine.AddSong("Music/untagged.mp3");

    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(run.Dialogs.Messages.empty());
    const std::string& app = machine.AppFolder;
    EXPECT_TRUE(fs::is_directory(GroupingSystemFolderOf(app)));
    EXPECT_TRUE(fs::exists(run.Application.SettingsFilePath));
    EXPECT_TRUE(fs::exists(GroupingFolderOf(app) + "FileLocNames.lmz"));
    EXPECT_TRUE(fs::exists(GroupingSystemFolderOf(app) + "LocOfMainTargetFiles.lmz"));
    EXPECT_EQ(run.Application.Settings.NumerOfRecordsInTheMain(), 3);
    EXPECT_EQ(run.Application.Library.UBoundOfMp3Array(), 3);

    ASSERT_EQ(run.Jukeboxes.Registry.UBound(), 1);
    PlainJukeBoxWindow& sample = run.Jukeboxes.Window(1);
    EXPECT_EQ(sample.WindowCaption, SampleJukeBoxCaption);
    EXPECT_TRUE(sample.Visible);
    EXPECT_TRUE(sample.Dirty);  // so closing it asks the sample question
    EXPECT_EQ(run.FolderNamed("All Songs").SongCount(), 3);
    // New stays empty on a first run, although each song has just been found; on a later run it
    // holds the songs added since.
    EXPECT_EQ(run.FolderNamed("New").SongCount(), 0);
    ASSERT_NE(ChildNamed(run.FolderNamed("Artist"), "Abba"), nullptr);
    EXPECT_EQ(ChildNamed(run.FolderNamed("Artist"), "Abba")->SongCount(), 1);
    EXPECT_NE(ChildNamed(run.FolderNamed("Year"), "1965"), nullptr);
    // The decade comes from the year tag: 1976 goes under 70's and 1965 under 60's.
    EXPECT_EQ(ChildNamed(run.FolderNamed("Decades"), "70's")->SongCount(), 1);
    EXPECT_EQ(ChildNamed(run.FolderNamed("Decades"), "60's")->SongCount(), 1);
    // The two tagged songs carry different genre numbers, 13 and 17, and the untagged one adds no
    // folder.
    EXPECT_EQ(run.FolderNamed("Genre").ChildCount(), 2);
    EXPECT_EQ(sample.JukeBox.selectednode()->Text(), "All Songs");

    // The log is compared whole, so an extra, missing or reordered window event fails the test.
    // The tip comes last, after the progress window has closed.
    EXPECT_EQ(run.Windows.Log, (std::vector<std::string>{"progress shown", "cancel shown", "cancel hidden",
                                                         "cancel shown", "count shown", "cancel hidden", "count hidden",
                                                         "help " + app + "ovhelp.hlp", "progress closed", "tip"}));
    EXPECT_EQ(run.Application.WinampExePath, "");
}

TEST(Main, ALaterRunReopensTheSavedJukeboxAndFilesTheSongsAddedSince) {
    StartupMachine machine;
    machine.AddSong("Music/abba/dancing.mp3", "Abba", "1976", 13);
    {
        // The block ends the first run before the second begins. The jukebox is saved first, then
        // its path is put into the settings and those are written out, because the second run
        // learns of it from the file.
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        const std::string saved = machine.AppFolder + "Grouping/Party Mix.juk";
        ASSERT_TRUE(first.Jukeboxes.Window(1).JukeBox.Save(saved));
        first.Application.Settings.LocOfLastSavedJukeBox(saved);
        first.Application.Settings.Save(first.Application.SettingsFilePath);
    }
    machine.AddSong("Music/abba/waterloo.mp3", "Abba", "1974", 13);
    // The song lies in the abba folder but is tagged Cohen, and it is filed by its tag, as the
    // Artist check below shows.
    machine.AddSong("Music/abba/cohen.mp3", "Cohen", "1988", 20);  // a folder songs were found in

    ProgramRun second(machine);
    ASSERT_TRUE(second.Start());
    EXPECT_TRUE(second.Dialogs.Messages.empty());
    ASSERT_EQ(second.Jukeboxes.Registry.UBound(), 1);
    PlainJukeBoxWindow& window = second.Jukeboxes.Window(1);
    // The caption is the file name in capitals without its extension: Party Mix.juk becomes PARTY
    // MIX.
    EXPECT_EQ(window.WindowCaption, "PARTY MIX");
    EXPECT_EQ(window.WindowTag, "1");
    EXPECT_EQ(window.Location, machine.AppFolder + "Grouping/");
    EXPECT_TRUE(window.Dirty);
    EXPECT_TRUE(window.Visible);
    EXPECT_EQ(window.JukeBox.selectednode()->Text(), "All Songs");
    EXPECT_EQ(window.JukeBox.Columns().size(), 2u);
    // One song came with the saved jukebox and two were added since, which makes 3 here and 2
    // under New.
    EXPECT_EQ(second.FolderNamed("All Songs").SongCount(), 3);
    EXPECT_EQ(second.FolderNamed("New").SongCount(), 2);
    EXPECT_EQ(ChildNamed(second.FolderNamed("Artist"), "Abba")->SongCount(), 2);
    ASSERT_NE(ChildNamed(second.FolderNamed("Artist"), "Cohen"), nullptr);
    EXPECT_EQ(ChildNamed(second.FolderNamed("Decades"), "80's")->SongCount(), 1);
    // A later run lists the known folders again and does not scan the drive.
    EXPECT_EQ(std::count(second.Windows.Log.begin(), second.Windows.Log.end(), "count shown"), 0);
}

TEST(Main, AJukeboxFileGivenTakesThePlaceOfTheSavedOneAndOpensBeforeTheTip) {
    StartupMachine machine;
    machine.AddSong("Music/abba/dancing.mp3", "Abba", "1976", 13);
    const std::string saved = machine.AppFolder + "Grouping/saved.juk";
    {
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        ASSERT_TRUE(first.Jukeboxes.Window(1).JukeBox.Save(saved));
        first.Application.Settings.LocOfLastSavedJukeBox(saved);
        first.Application.Settings.Save(first.Application.SettingsFilePath);
    }
    ProgramRun second(machine);
    StartupParts parts{
        second.Dialogs, second.Windows, second.Jukeboxes.Registry, machine.RuntimeFile(), machine.Drives(), {}, {}};
    parts.JukeBoxFileToOpen = "/given/mix.juk";
    parts.OpenJukeBoxFile = [&](const std::string& path) { second.Windows.Log.push_back("open " + path); };
    ASSERT_TRUE(Main(second.Application, parts));
    EXPECT_EQ(second.Jukeboxes.Registry.UBound(), 0);
    const std::vector<std::string> end(second.Windows.Log.end() - 3, second.Windows.Log.end());
    EXPECT_EQ(end, (std::vector<std::string>{"progress closed", "open /given/mix.juk", "tip"}));
    EXPECT_EQ(second.Application.Settings.LocOfLastSavedJukeBox(), saved);
}

TEST(Main, ARecordCountThatIsNoNumberIsReportedAndTheDrivesAreScannedAgain) {
    StartupMachine machine;
    machine.AddSong("Music/a.mp3", "Abba", "1976", 13);
    fs::create_directories(GroupingSystemFolderOf(machine.AppFolder));
    const std::string settings = GroupingSystemFolderOf(machine.AppFolder) + "TheOrganizer.ini";
    WriteBytes(settings, CrLfLines({"/x/list.lmz", "/x/", "many", "", "", "", "", " 0 ", " 0 ", ""}));

    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    ASSERT_EQ(run.Dialogs.Messages.size(), 1u);
    EXPECT_EQ(run.Dialogs.Messages[0].Text,
              "Ovrane could not read its settings file " + settings +
                  ": a value in the file that should be a number is not one. The file may have been changed by hand "
                  "or damaged; Ovrane goes on without that value. (Error 13: Type mismatch.)");
    EXPECT_EQ(run.Dialogs.Messages[0].Title, "Ovrane");
    EXPECT_EQ(run.Dialogs.Messages[0].Buttons, MessageButtons::OK);
    EXPECT_EQ(run.Application.Library.UBoundOfMp3Array(), 1);
    EXPECT_EQ(run.FolderNamed("All Songs").SongCount(), 1);
}

TEST(Main, APlayerPathWhoseFileIsGoneIsClearedAndSaved) {
    StartupMachine machine;
    {
        ProgramRun first(machine);
        ASSERT_TRUE(first.Start());
        // A path inside the test folder that was never created, so the second run finds a setting
        // without a file behind it.
        first.Application.Settings.LocOfWinAmpExe(machine.Folder.Path() + "gone/ovplayer");
        first.Application.Settings.Save(first.Application.SettingsFilePath);
    }
    ProgramRun second(machine);
    ASSERT_TRUE(second.Start());
    EXPECT_EQ(second.Application.Settings.LocOfWinAmpExe(), "");
    EXPECT_EQ(second.Application.WinampExePath, "");
    // A fresh settings object reads the file again, which shows that the cleared path was written
    // to disk and not just dropped from memory.
    clsINI reread(machine.AppFolder);
    reread.GetandLoadIniInfo(second.Application.SettingsFilePath);
    EXPECT_EQ(reread.LocOfWinAmpExe(), "");
}

TEST(Main, APlayerFoundOnTheDriveBecomesThePlayerOfTheRun) {
    StartupMachine machine;
    fs::create_directories(machine.Drive + "bin");
    WriteProgram(machine.Drive + "bin/ovplayer");
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.Application.WinampExePath, machine.Drive + "bin/ovplayer");
}

// A stored player that others could have changed, or that cannot run, is treated like one
// whose file is gone: the start looks for the player again and takes the one it trusts.
TEST(Main, AStoredPlayerThatMayNotBeTrustedIsLookedForAgain) {
    StartupMachine machine;
    fs::create_directories(machine.Drive + "bin");
    WriteProgram(machine.Drive + "bin/ovplayer");
    const std::string elsewhere = machine.Folder.Path() + "elsewhere/";
    fs::create_directories(elsewhere);
    const std::string everyones = machine.Folder.Path() + "everyones/";
    fs::create_directories(everyones);
    ::chmod(everyones.c_str(), 01777);
    WriteProgram(elsewhere + "group-writable", 0775);
    WriteProgram(elsewhere + "not-executable", 0644);
    WriteProgram(everyones + "ovplayer");
    for (const std::string& stored :
         {elsewhere + "group-writable", elsewhere + "not-executable", everyones + "ovplayer"}) {
        {
            ProgramRun first(machine);
            ASSERT_TRUE(first.Start());
            first.Application.Settings.LocOfWinAmpExe(stored);
            first.Application.Settings.Save(first.Application.SettingsFilePath);
        }
        ProgramRun second(machine);
        ASSERT_TRUE(second.Start());
        EXPECT_EQ(second.Application.WinampExePath, machine.Drive + "bin/ovplayer") << stored;
        EXPECT_EQ(second.Application.Settings.LocOfWinAmpExe(), machine.Drive + "bin/ovplayer") << stored;
    }
}

TEST(Main, AMissingRuntimeFileIsExplainedAndNothingElseHappens) {
    StartupMachine machine;
    fs::remove(machine.SystemFolder + "libmpg123.so.0");
    ProgramRun run(machine);
    EXPECT_FALSE(run.Start());
    ASSERT_EQ(run.Dialogs.Messages.size(), 1u);
    const std::string& text = run.Dialogs.Messages[0].Text;
    // rfind from position 0 can match nowhere but at the start, so this checks how the text
    // begins.
    EXPECT_EQ(text.rfind("You are missing a file Ovrane needs to run correctly.  libmpg123.so.0 is missing.  "
                         "For all operating systems please go to https://example.invalid/",
                         0),
              0u);
    EXPECT_NE(text.find("This information is also in the readme.txt file."), std::string::npos);
    EXPECT_EQ(run.Windows.Log, std::vector<std::string>{"read-me " + machine.AppFolder + "readme.txt"});
    EXPECT_EQ(run.Jukeboxes.Registry.UBound(), 0);
    // The check for the runtime file comes before the data folders are made, so a refused start
    // leaves none behind.
    EXPECT_FALSE(fs::exists(machine.AppFolder + "Grouping"));
}

TEST(Main, AFailingStepIsReportedAndTheStartUpGoesOn) {
    StartupMachine machine;
    // A file where the Grouping folder belongs: neither data folder can be made.
    WriteBytes(machine.AppFolder + "Grouping", "");
    ProgramRun run(machine);
    ASSERT_TRUE(run.Start());
    ASSERT_GE(run.Dialogs.Messages.size(), 2u);
    EXPECT_EQ(run.Dialogs.Messages[0].Text, "Ovrane could not make its data folder " +
                                                GroupingFolderOf(machine.AppFolder) +
                                                ": the file or folder could not be read or written. Check that the "
                                                "disk is not full and that you may read and write there. (Error 75: "
                                                "Path/File access error.)");
    EXPECT_EQ(run.Jukeboxes.Registry.UBound(), 1);
    EXPECT_EQ(run.Windows.Log.back(), "tip");
}

}  // namespace
