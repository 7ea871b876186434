// Start-ups over collections as people have them: albums whose songs share their names,
// copies of songs in backup folders, a disk that is not always plugged in.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "explorer/JukeBoxTree.h"
#include "jukebox/FolderSongRefresh.h"
#include "library/SongRecord.h"
#include "library/SongRecordQuestions.h"
#include "support/ProgramRun.h"
#include "support/PlainJukeBoxWindow.h"
#include "support/StartupFixture.h"

namespace {

namespace fs = std::filesystem;

// One start of the program over the machine, with its own App, windows and dialogs.
struct Start {
    explicit Start(const StartupMachine& machine, std::shared_ptr<const DriveListSource> drives = nullptr)
        : Machine(machine), Drives(drives ? std::move(drives) : machine.Drives()) {
        StartupParts parts{Dialogs, Windows, Jukeboxes.Registry, Machine.RuntimeFile(), Drives, {}, {}};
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

namespace {

// The machine's own mount table, kept to the drives mounted below one folder: the drive list
// follows the real mounts and unmounts of a test's disk without the machine's other disks.
class MountTableBelow : public DriveListSource {
public:
    explicit MountTableBelow(std::string folder) : Folder(std::move(folder)) {}
    bool ReadDrives(std::vector<MountedDrive>& drives) const override {
        std::vector<MountedDrive> all;
        if (!Table.ReadDrives(all)) return false;
        drives.clear();
        for (MountedDrive& drive : all) {
            if (drive.Root.starts_with(Folder) && drive.Root != Folder) drives.push_back(std::move(drive));
        }
        return true;
    }
    bool DeviceIsRemovable(const std::string& device) const override { return Table.DeviceIsRemovable(device); }

private:
    std::string Folder;
    MountTableDriveSource Table{{"/proc/self/mounts"}};
};

// A real second disk: an ext4 file system in an image file, mounted through a loop device
// over a folder, unmounted and mounted again as a person plugs a disk out and in.
class LoopDisk {
public:
    LoopDisk() {
        WriteBytes(Image, "");
        fs::resize_file(Image, 16 << 20);
        Made = RunProgram({"/usr/sbin/mkfs.ext4", "-q", "-F", Image}, 60'000) == 0;
    }
    ~LoopDisk() {
        if (IsMounted) Unmount();
    }
    bool Mount() {
        return IsMounted = Made && RunProgram({"/usr/bin/mount", "-o", "loop", Image, MountPoint}, 60'000) == 0;
    }
    bool Unmount() {
        IsMounted = RunProgram({"/usr/bin/umount", MountPoint}, 60'000) != 0;
        return !IsMounted;
    }
    const std::string& Root() const { return MountPoint; }  // ends with the separator
    const std::string& Folder() const { return Holder.Path(); }

private:
    TempFolder Holder;
    std::string Image = Holder.Path() + "disk.img";
    std::string MountPoint = Holder.Make("disk");
    bool Made = false;
    bool IsMounted = false;
};

long RowOf(const clsMain& library, const std::string& fileName) {
    for (long row = 1; row <= library.UBoundOfMp3Array(); ++row) {
        if (library.Mp3Info(FileName, row) == fileName) return row;
    }
    return 0;
}

std::string Keys(const Folder& folder) {
    std::string keys;
    for (const SongItem& song : folder.Songs()) keys += (keys.empty() ? "" : " ") + song.Key;
    return keys;
}

}  // namespace

// A disk that is not there at a start costs no song its record, rank or places: its songs
// are unavailable, and present again when the disk is back. A folder deleted on a disk that
// is there takes its songs with it, as ever.
TEST(RealCollection, SongsOfADiskThatIsNotThereKeepTheirRecordsRanksAndPlaces) {
    LoopDisk disk;
    if (!disk.Mount()) GTEST_SKIP() << "an ext4 image cannot be loop-mounted here (needs root and a loop device)";
    MakeSong(disk.Root() + "Music/Album/a.mp3", 1.0, "Band");
    MakeSong(disk.Root() + "Music/Album/b.mp3", 1.5, "Band");
    MakeSong(disk.Root() + "Other/c.mp3", 2.0, "Other Band");
    StartupMachine machine;
    const auto drives = std::make_shared<MountTableBelow>(disk.Folder());
    long a = 0, b = 0, c = 0;
    {
        Start first(machine, drives);
        ASSERT_TRUE(first.Started);
        clsMain& library = first.Application.Library;
        ASSERT_EQ(library.UBoundOfMp3Array(), 3);
        a = RowOf(library, "a.mp3"), b = RowOf(library, "b.mp3"), c = RowOf(library, "c.mp3");
        library.Mp3Info(Rank, a, "7");
        library.Mp3Info(Rank, c, "5");
        ASSERT_TRUE(library.Save());
        Folder& party = first.JukeBox().AddRoot("Party");
        for (long song : {b, a}) first.JukeBox().AddSong(party, std::to_string(song), 2, 2, std::to_string(song));
        first.SaveJukeBox();
    }

    ASSERT_TRUE(disk.Unmount());
    {
        Start unplugged(machine, drives);
        ASSERT_TRUE(unplugged.Started);
        EXPECT_TRUE(unplugged.Dialogs.Messages.empty());
        clsMain& library = unplugged.Application.Library;
        ASSERT_EQ(library.UBoundOfMp3Array(), 3);
        for (long song : {a, b, c}) {
            EXPECT_TRUE(IsRecordUnavailable(library, song)) << song;
            EXPECT_EQ(library.Mp3Info(Present, song), "0");
            EXPECT_NE(library.Mp3Info(Directory, song), "0");
        }
        EXPECT_EQ(library.Mp3Info(Rank, a), "7");
        EXPECT_EQ(unplugged.Root("All Songs").SongCount(), 3);
        EXPECT_EQ(unplugged.Root("New").SongCount(), 0);
        Folder& party = unplugged.Root("Party");
        RefreshFolderSongs(unplugged.JukeBox(), &party, library);
        EXPECT_EQ(Keys(party), std::to_string(b) + " " + std::to_string(a));
        EXPECT_TRUE(party.Song(0).Unavailable);
        // Saved while the disk is away, the library keeps the unavailable songs' paths.
        ASSERT_TRUE(library.Save());
        unplugged.SaveJukeBox();
    }

    ASSERT_TRUE(disk.Mount());
    fs::remove_all(disk.Root() + "Other");
    Start back(machine, drives);
    ASSERT_TRUE(back.Started);
    EXPECT_TRUE(back.Dialogs.Messages.empty());
    clsMain& library = back.Application.Library;
    ASSERT_EQ(library.UBoundOfMp3Array(), 3);  // nothing came in twice
    EXPECT_EQ(RowOf(library, "a.mp3"), a);
    EXPECT_EQ(RowOf(library, "b.mp3"), b);
    EXPECT_TRUE(IsRecordPresent(library, a));
    EXPECT_EQ(library.Mp3Info(Rank, a), "7");
    EXPECT_EQ(library.Mp3Info(Directory, c), "0");  // its folder went while the disk was there
    EXPECT_EQ(library.Mp3Info(Rank, c), "5");
    EXPECT_EQ(back.Root("New").SongCount(), 0);
    EXPECT_EQ(back.Root("All Songs").SongCount(), 2);
    Folder& party = back.Root("Party");
    RefreshFolderSongs(back.JukeBox(), &party, library);
    EXPECT_EQ(Keys(party), std::to_string(b) + " " + std::to_string(a));
    EXPECT_FALSE(party.Song(0).Unavailable);
}
