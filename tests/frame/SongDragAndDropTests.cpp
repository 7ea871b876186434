#include <gtest/gtest.h>

#include <filesystem>

#include "frame/SongFileDrop.h"
#include "jukebox/JukeBoxWindowFixture.h"
#include "jukebox/JukeBoxWindowRegistry.h"
#include "library/clsINI.h"
#include "support/FileManagerDrop.h"

namespace {

// The jukebox window of the fixture as the registry sees it, so a drop files new songs into
// it as into every open jukebox.
struct WindowInRegistry : JukeBoxWindow {
    explicit WindowInRegistry(frmMain& window) : Window(window) {}
    JukeBoxTree& Tree() override { return Window.Tree(); }
    std::string Caption() const override { return Window.windowTitle().toStdString(); }
    void Caption(const std::string&) override {}
    std::string FileLocation() const override { return ""; }
    void FileLocation(const std::string&) override {}
    bool& IsFormDirty() override { return Window.Rules().IsFormDirty; }
    void Tag(const std::string&) override {}
    bool IsVisible() const override { return true; }
    void ShowWindow() override {}
    frmMain& Window;
};

// The sample jukebox in a real window with a user folder "Mine"; files dropped on it are
// brought in by the program's own drop.
struct SongDragAndDrop : JukeBoxWindowFixture {
    JukeBoxWindowRegistry Registry{Library, [this](long) { return std::make_unique<WindowInRegistry>(*Window); }};
    std::unique_ptr<SongFileDrop> Drop;
    std::string Dropped;

    void SetUp() override {
        JukeBoxWindowFixture::SetUp();
        Library.Save();
        Registry.AddWindow();
        Drop = std::make_unique<SongFileDrop>(Library, Registry);
        DropSongFiles = [this](frmMain& window, Folder& folder, const std::vector<std::string>& paths) {
            Drop->DropOnFolder({"", window.Rules().IsFormDirty, window.Tree()}, folder, paths);
        };
        Tree().AddRoot("Mine");
        Dropped = Temp.Make("Von Überall");
    }

    bool DropOn(const Folder* folder, const QMimeData& data) { return DropOnFolderPane(Explorer(), folder, data); }

    std::vector<std::string> FileNamesIn(const Folder& folder) {
        std::vector<std::string> names;
        for (const SongItem& song : folder.Songs()) names.push_back(Library.Mp3Info(FileName, std::stol(song.Key)));
        return names;
    }
};

TEST_F(SongDragAndDrop, FilesFromAFileManagerDroppedOnAFolderComeInAndIntoThatFolder) {
    WriteBytes(Dropped + "Über den Wolken.mp3", std::string(400, '\xFF'));
    std::filesystem::create_directories(Dropped + "CD 2");
    WriteBytes(Dropped + "CD 2/Rosanna.mp3", std::string(400, '\xFF'));
    WriteBytes(Dropped + "CD 2/front.jpg", "picture");
    const long songsBefore = Library.UBoundOfMp3Array();
    Window->IsFormDirty(false);

    const auto data = FileManagerDragData({Dropped + "Über den Wolken.mp3", Dropped + "CD 2", Music + "Hotel.mp3"});
    // Below the folders there is no folder to take them.
    EXPECT_FALSE(DropOn(nullptr, *data));
    EXPECT_EQ(Library.UBoundOfMp3Array(), songsBefore);

    ASSERT_TRUE(DropOn(&FolderNamed("Mine"), *data));
    EXPECT_EQ(Library.UBoundOfMp3Array(), songsBefore + 2);
    EXPECT_EQ(FileNamesIn(FolderNamed("Mine")),
              (std::vector<std::string>{"Über den Wolken.mp3", "Rosanna.mp3", "Hotel.mp3"}));
    EXPECT_EQ(FolderNamed("All Songs").SongCount(), songsBefore + 2);
    EXPECT_EQ(FolderNamed("New").SongCount(), 2);
    EXPECT_TRUE(Window->IsFormDirty());
    EXPECT_EQ(Application.Settings.NumerOfRecordsInTheMain(), songsBefore + 2);
}

TEST_F(SongDragAndDrop, SongsDraggedOutOfTheListGiveTheirFilesAndDropOnAFolderLikeAFileManagersDo) {
    EXPECT_TRUE(SongPane().dragEnabled());
    ClickFolder(FolderNamed("All Songs"));
    ASSERT_GE(Explorer().SongModel()->rowCount(), 3);
    EXPECT_TRUE(Explorer().SongModel()->flags(Explorer().SongModel()->index(0, 0)) & Qt::ItemIsDragEnabled);
    ClickSong(0);
    ClickSong(1, Qt::ControlModifier);
    ClickSong(2, Qt::ControlModifier);
    // The third song's file went away since the last check: it has nothing to give.
    const Folder& all = FolderNamed("All Songs");
    const std::string gone = Library.Mp3Info(FileName, std::stol(all.Song(2).Key));
    std::filesystem::remove(Music + gone);

    const std::unique_ptr<QMimeData> data(Explorer().SelectedSongsDragData());
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(data->hasFormat("text/uri-list"));
    QList<QUrl> expected;
    for (int row : {0, 1})
        expected << QUrl::fromLocalFile(
            QString::fromStdString(Music + Library.Mp3Info(FileName, std::stol(all.Song(row).Key))));
    EXPECT_EQ(data->urls(), expected);

    // The same songs dropped on a folder of the window are added to it, nothing new made.
    const long songsBefore = Library.UBoundOfMp3Array();
    ASSERT_TRUE(DropOn(&FolderNamed("Mine"), *data));
    EXPECT_EQ(FolderNamed("Mine").SongCount(), 2);
    EXPECT_EQ(Library.UBoundOfMp3Array(), songsBefore);
}

}  // namespace
