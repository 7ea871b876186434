#include <gtest/gtest.h>

#include <filesystem>

#include "explorer/JukeBoxTree.h"
#include "frame/ExportPlaylistCommand.h"
#include "frame/ImportPlaylistCommand.h"
#include "frame/SongFileDrop.h"
#include "jukebox/SongLibraryFixture.h"
#include "library/clsINI.h"
#include "library/SongRecordQuestions.h"
#include "support/NonRegularFiles.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedFileDialogs.h"
#include "support/SilentMp3.h"

namespace {

// A sample jukebox over a library of real songs in "music/<album>/", and lists written as
// other players write them, in a folder of their own.
struct PlaylistImportTest : SongLibraryFixture {
    PlainWindows Windows{Library};
    SongFileDrop Drop{Library, Windows.Registry};
    ScriptedFileDialogs Files;
    ScriptedDialogs Dialogs;
    ImportPlaylistCommand Command{Library, Drop, Files, Dialogs, "/home/someone"};
    PlainJukeBoxWindow* Sample = nullptr;
    std::string Lists = Temp.Make("lists");

    void SetUp() override {
        Temp.Make("Grouping/System");
        Application.Settings.CreateNewIniFile(Application.SettingsFilePath);
        for (const char* song :
             {"Arrival/01 - Intro.mp3", "Arrival/02 - Money.mp3", "Voulez-Vous/01 - Intro.mp3", "Björk/Jóga.mp3"})
            Known(song);
        Library.Save();
        Windows.Registry.BuildInitialJukeBox();
        Sample = &Windows.Window(1);
        Sample->Dirty = false;
    }

    long Known(const std::string& relativePath) {
        const std::string path = Song(relativePath);
        const std::size_t slash = path.find_last_of('/') + 1;
        return AppendLibraryRow(
            Library, {path.substr(0, slash), path.substr(slash), "1", std::to_string(Library.UBoundOfMp3Array() + 1)});
    }
    // Each song a length of its own: two files of one name and size are copies of one song.
    std::string Song(const std::string& relativePath) {
        const std::string path = Music + relativePath;
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        WriteSilentMp3(path, 0.1 * static_cast<double>(++Songs));
        return path;
    }
    int Songs = 0;
    std::string List(const std::string& name, const std::string& text) {
        WriteBytes(Lists + name, text);
        return Lists + name;
    }
    JukeBoxWindowEntry Entry() { return {Sample->WindowCaption, Sample->Dirty, Sample->JukeBox}; }

    // The songs of a folder as paths relative to the music folder, in its order.
    std::vector<std::string> SongsOf(const Folder& folder) const {
        std::vector<std::string> songs;
        for (const SongItem& song : folder.Songs())
            songs.push_back(SongPathOfRecord(Library, std::stol(song.Key)).substr(Music.size()));
        return songs;
    }
    Folder& Root(const std::string& name) {
        Folder* folder = Sample->JukeBox.FindFolder(nullptr, name);
        EXPECT_NE(folder, nullptr) << name;
        return *folder;
    }
};

}  // namespace

// Lists made by other players and on other computers: every way they name a song finds it,
// in the list's order, a song listed twice in both its places.
TEST_F(PlaylistImportTest, EveryWayAListNamesASongFindsIt) {
    const std::vector<std::string> expected{"Arrival/01 - Intro.mp3", "Arrival/02 - Money.mp3",
                                            "Voulez-Vous/01 - Intro.mp3", "Björk/Jóga.mp3", "Arrival/01 - Intro.mp3"};
    const std::string relative = "../music/";
    struct Case {
        const char* Name;
        std::string File;
        std::string Text;
    };
    const std::vector<Case> cases{
        {"absolute paths", "Absolute.m3u8",
         "#EXTM3U\n" + Music + expected[0] + "\n" + Music + expected[1] + "\n" + Music + expected[2] + "\n" + Music +
             expected[3] + "\n" + Music + expected[0] + "\n"},
        {"paths relative to the list", "Relative.m3u",
         relative + expected[0] + "\n" + relative + expected[1] + "\n" + relative + expected[2] + "\n./" + relative +
             expected[3] + "\n" + relative + expected[0] + "\n"},
        {"file URLs, percent-encoded", "Urls.m3u8",
         "file://" + Music + "Arrival/01%20-%20Intro.mp3\nfile://localhost" + Music +
             "Arrival/02 - Money.mp3\nfile:" + Music + "Voulez-Vous/01%20-%20Intro.mp3\nfile://" + Music +
             "Bj%C3%B6rk/J%C3%B3ga.mp3\nFILE://" + Music + "Arrival/01 - Intro.mp3\n"},
        {"Windows paths of another computer, Windows-1252", "Windows.m3u",
         "C:\\Music\\ABBA\\Arrival\\01 - Intro.mp3\r\nD:\\Arrival\\02 - MONEY.mp3\r\n"
         "\\\\server\\share\\Voulez-Vous\\01 - Intro.mp3\r\nE:\\Stuff\\J\xF3ga.mp3\r\n..\\music\\Arrival\\01 - "
         "Intro.mp3\r\n"},
        {"PLS", "Pls.pls",
         "[playlist]\nFile1=" + Music + expected[0] + "\nFile3=" + relative + expected[2] + "\nFile2=file://" + Music +
             "Arrival/02%20-%20Money.mp3\nFile4=" + Music + expected[3] + "\nFile5=" + Music + expected[0] +
             "\nNumberOfEntries=5\nVersion=2\n"},
        {"XSPF", "Xspf.xspf",
         "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">"
         "<trackList><track><location>file://" +
             Music +
             "Arrival/01%20-%20Intro.mp3</location></track>"
             "<track><location>" +
             Music + expected[1] + "</location></track><track><location>" + relative + expected[2] +
             "</location></track><track><location>file://" + Music +
             "Bj&#xF6;rk/J%C3%B3ga.mp3</location></track><track><location>" + Music + expected[0] +
             "</location></track></trackList></playlist>"},
    };
    for (const Case& c : cases) {
        Folder& folder = Sample->JukeBox.AddRoot(c.Name);
        const PlaylistImportResult result =
            PlaylistImport(Library, Drop).ImportInto(Entry(), folder, List(c.File, c.Text));
        EXPECT_TRUE(result.Read) << c.Name;
        EXPECT_EQ(result.Listed, 5) << c.Name;
        EXPECT_EQ(result.NotFound, std::vector<std::string>{}) << c.Name;
        EXPECT_EQ(SongsOf(folder), expected) << c.Name;
    }
    EXPECT_TRUE(Sample->Dirty);
    EXPECT_EQ(Library.UBoundOfMp3Array(), 4);  // every song was the library's already
}

TEST_F(PlaylistImportTest, TheMenuCommandMakesAFolderNamedAfterTheListAndNamesWhatWasNotFound) {
    // A song not in the library yet comes in as a dropped one; one that is nowhere is named.
    const std::string newSong = Song("New Album/fresh.mp3");
    const std::string list = List("Road Trip.m3u", Music + "Arrival/02 - Money.mp3\n" + newSong +
                                                       "\n/nowhere/gone.mp3\nhttp://radio.example/stream.mp3\n" +
                                                       Lists + "Road Trip.m3u\nC:\\Music\\01 - Intro.mp3\n");
    Files.Answers = {list, list, ""};
    Command.ImportIntoNewFolder(Entry());
    EXPECT_EQ(Files.Opened[0].InitialFolder, "/home/someone");
    EXPECT_EQ(Files.Opened[0].Filter, ImportPlaylistFilter);
    EXPECT_EQ(SongsOf(Root("Road Trip")), (std::vector<std::string>{"Arrival/02 - Money.mp3", "New Album/fresh.mp3"}));
    EXPECT_EQ(Library.UBoundOfMp3Array(), 5);
    EXPECT_EQ(SongsOf(Root("All Songs")).back(), "New Album/fresh.mp3");
    EXPECT_TRUE(Sample->Dirty);
    // "01 - Intro.mp3" is in two albums: a path without its album finds neither.
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text,
              "4 of 6 songs of Road Trip were not found: /nowhere/gone.mp3, http://radio.example/stream.mp3, " + Lists +
                  "Road Trip.m3u, C:\\Music\\01 - Intro.mp3.");

    // The same list again gets a name of its own; the dialog opens where the list was.
    Command.ImportIntoNewFolder(Entry());
    EXPECT_EQ(Files.Opened[1].InitialFolder, Lists);
    EXPECT_EQ(SongsOf(Root("Road Trip 2")).size(), 2u);
    // A cancelled dialog does nothing.
    Command.ImportIntoNewFolder(Entry());
    EXPECT_EQ(Sample->JukeBox.FindFolder(nullptr, "Road Trip 3"), nullptr);
}

// A list that cannot be read leaves no folder; a list dropped on a folder adds to it.
TEST_F(PlaylistImportTest, ListsThatCannotBeReadChangeNothing) {
    NonRegularFiles odd(Lists);
    const int roots = Sample->JukeBox.RootCount();
    for (const std::string& path : odd.Paths()) {
        Files.Answers = {path};
        Dialogs.Messages.clear();
        Command.ImportIntoNewFolder(Entry());
        ASSERT_EQ(Dialogs.Messages.size(), 1u) << path;
        EXPECT_EQ(Dialogs.Messages[0].Text, PlaylistNotReadMessage(path));
    }
    EXPECT_EQ(Sample->JukeBox.RootCount(), roots);
    EXPECT_FALSE(Sample->Dirty);
    EXPECT_FALSE(odd.SomeoneWaitedOnTheFifo());

    Folder& mine = Sample->JukeBox.AddRoot("Mine");
    Command.ImportIntoFolder(Entry(), mine, List("nul.m3u", std::string("a\0b.mp3\n", 8) + Music + "Björk/Jóga.mp3\n"));
    EXPECT_EQ(SongsOf(mine), std::vector<std::string>{"Björk/Jóga.mp3"});
}

// A list exported with paths relative to its folder, copied with its songs, brings the
// same folder back.
TEST_F(PlaylistImportTest, AListExportedWithRelativePathsComesBackAsTheSameFolder) {
    Folder& mix = Sample->JukeBox.AddRoot("Mix");
    for (long record : {3L, 1L, 4L}) Sample->JukeBox.AddSong(mix, "", 2, 2, std::to_string(record));
    ExportPlaylistCommand exporting(Library, Files, Dialogs, Lists);
    Files.Answers = {Lists + "Mix.m3u"};
    Files.ChosenFilters = {1};
    exporting.ExportFolder(mix);
    ASSERT_EQ(Files.Offered.size(), 1u);
    EXPECT_EQ(Files.Offered[0], (std::vector<std::string>{PlaylistFilter, RelativePlaylistFilter}));
    const std::string text = ReadBytes(Lists + "Mix.m3u");
    EXPECT_NE(text.find("\n../music/Voulez-Vous/01 - Intro.mp3\n"), std::string::npos) << text;
    EXPECT_EQ(text.find(Music), std::string::npos) << text;

    Folder& back = Sample->JukeBox.AddRoot("Back");
    Command.ImportIntoFolder(Entry(), back, Lists + "Mix.m3u");
    EXPECT_EQ(SongsOf(back), SongsOf(mix));
    EXPECT_TRUE(Dialogs.Messages.empty());
}
