// Start-ups over collections as people have them: albums whose songs share their names,
// copies of songs in backup folders.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "explorer/JukeBoxTree.h"
#include "library/SongRecord.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/StartupFixture.h"

namespace {

namespace fs = std::filesystem;

// One start of the program over the machine, with its own App, windows and dialogs.
struct Start {
    explicit Start(const StartupMachine& machine, std::shared_ptr<const DriveListSource> drives = nullptr)
        : Machine(machine), Drives(drives ? std::move(drives) : machine.Drives()) {
        StartupParts parts{Dialogs, Windows, Jukeboxes.Registry, Machine.RuntimeFile(), Drives, {}};
        Started = Main(Application, parts);
    }

    JukeBoxTree& JukeBox() { return Jukeboxes.Window(1).JukeBox; }
    Folder& Root(const std::string& text) { return *JukeBox().FindFolder(nullptr, text); }
    // The texts of a root folder's children in ascending order (the walk of the disk
    // decides the order they were made in), with the count of songs each holds.
    std::string ChildTexts(const std::string& root) {
        std::vector<std::string> children;
        const Folder& parent = Root(root);
        for (int k = 0; k < parent.ChildCount(); ++k)
            children.push_back(parent.Child(k)->Text() + " " + std::to_string(parent.Child(k)->SongCount()));
        std::sort(children.begin(), children.end());
        std::string texts;
        for (const std::string& child : children) texts += (texts.empty() ? "" : "|") + child;
        return texts;
    }
    // Saves the jukebox as the one the next start reopens.
    void SaveJukeBox() {
        const std::string saved = Machine.AppFolder + "Grouping/Mine.juk";
        ASSERT_TRUE(JukeBox().Save(saved));
        Application.Settings.LocOfLastSavedJukeBox(saved);
        ASSERT_TRUE(Application.Settings.Save(Application.SettingsFilePath));
    }

    const StartupMachine& Machine;
    std::shared_ptr<const DriveListSource> Drives;
    App Application{Machine.AppFolder};
    ScriptedDialogs Dialogs;
    RecordingStartupWindows Windows;
    PlainWindows Jukeboxes{Application.Library};
    bool Started = false;
};

// A song of `seconds` of silence at `path` with an ID3v1 tag of its artist.
void MakeSong(const std::string& path, double seconds, const std::string& artist) {
    fs::create_directories(fs::path(path).parent_path());
    WriteSilentMp3(path, seconds);
    MP3TagEditor editor;
    editor.filename(path);
    editor.Artist(artist);
    editor.SaveMP3();
}

}  // namespace

// Three albums each begin with their own "01 - Intro.mp3": three songs. The same file copied
// into a backup folder is one song, and a later start that lists the known folders again
// adds none of them twice.
TEST(RealCollection, SongsOfTheSameNameAreKeptUnlessTheyAreCopies) {
    StartupMachine machine;
    MakeSong(machine.Drive + "Music/First Album/01 - Intro.mp3", 1.0, "First Band");
    MakeSong(machine.Drive + "Music/Second Album/01 - Intro.mp3", 1.5, "Second Band");
    MakeSong(machine.Drive + "Music/Third Album/01 - Intro.mp3", 2.0, "Third Band");
    fs::create_directories(machine.Drive + "Backup/First Album");
    fs::copy_file(machine.Drive + "Music/First Album/01 - Intro.mp3",
                  machine.Drive + "Backup/First Album/01 - Intro.mp3");

    {
        Start first(machine);
        ASSERT_TRUE(first.Started);
        EXPECT_TRUE(first.Dialogs.Messages.empty());
        EXPECT_EQ(first.Application.Library.UBoundOfMp3Array(), 3);
        EXPECT_EQ(first.Root("All Songs").SongCount(), 3);
        EXPECT_EQ(first.ChildTexts("Artist"), "First Band 1|Second Band 1|Third Band 1");
        first.SaveJukeBox();
    }
    Start later(machine);
    ASSERT_TRUE(later.Started);
    EXPECT_EQ(later.Jukeboxes.Window(1).WindowCaption, "MINE");
    EXPECT_EQ(later.Application.Library.UBoundOfMp3Array(), 3);
    EXPECT_EQ(later.Root("All Songs").SongCount(), 3);
    EXPECT_EQ(later.Root("New").SongCount(), 0);
    EXPECT_EQ(later.ChildTexts("Artist"), "First Band 1|Second Band 1|Third Band 1");
}
