#include <gtest/gtest.h>

#include "explorer/JukeBoxTree.h"
#include "explorer/RecordingObserver.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/SongLibraryFixture.h"

using FolderSongRefresh = SongLibraryFixture;

TEST_F(FolderSongRefresh, DeadItemsGoAndTheOthersShowPositionAndFileName) {
    AddSong("Take It Easy.mp3", std::nullopt, "1", "5");  // 1
    AddSong("Gone.mp3", std::nullopt, "0");               // 2: missing
    AddSong("Hotel.mp3", std::nullopt, "1", "7");         // 3
    AddSong("Unknown.mp3", std::nullopt, "");             // 4: presence not known yet
    AddSong("Odd rank.mp3", std::nullopt, "1", "high");   // 5
    AddSong("Away.mp3", std::nullopt, "1", "6");          // 6: its disk is not there
    Library.Mp3Info(Present, 6, "0");

    JukeBoxTree tree;
    Folder& folder = tree.AddRoot("Mine");
    for (const char* key : {"2", "2", "1", "9", "0", "3", "x", "3", "4", "5", "6"})
        tree.AddSong(folder, key, 2, 2, key);
    tree.SetSongSelected(folder, 7, true);
    RecordingObserver seen;
    tree.AddObserver(seen);

    RefreshFolderSongs(tree, &folder, Library);
    std::vector<std::string> texts;
    for (const SongItem& song : folder.Songs())
        texts.push_back(song.Text + " /" + std::to_string(song.Image) + std::to_string(song.SelectedImage));
    EXPECT_EQ(texts, (std::vector<std::string>{"1.  Take It Easy.mp3 /55", "2.  Hotel.mp3 /77", "3.  Hotel.mp3 /77",
                                               "4.  Unknown.mp3 /22", "5.  Odd rank.mp3 /22", "6.  Away.mp3 /66"}));
    // The unavailable song keeps its place and is shown greyed; no other is.
    for (int k = 0; k < folder.SongCount(); ++k) EXPECT_EQ(folder.Song(k).Unavailable, k == 5) << k;
    EXPECT_TRUE(folder.Song(2).Selected);
    EXPECT_EQ(folder.Song(2).Key, "3");
    // One reset for the whole list, and a change of the jukebox since items went.
    EXPECT_EQ(seen.Calls, (std::vector<std::string>{"reset? Mine", "reset Mine"}));
    EXPECT_EQ(seen.ContentChanges, 1);

    // Refreshing again only renews the texts: no change of the jukebox.
    RefreshFolderSongs(tree, &folder, Library);
    EXPECT_EQ(seen.ContentChanges, 1);
    RefreshFolderSongs(tree, nullptr, Library);
}

TEST_F(FolderSongRefresh, AToolTipShowsTheWholeFileNameAndItsFolder) {
    const std::string name(160, 'n');
    const long record = AddSong(name + ".mp3");
    SongItem song;
    song.Key = std::to_string(record);
    song.Text = "1.  " + name.substr(0, 20);
    EXPECT_EQ(SongToolTip(song, Library), name + ".mp3\n" + Library.Mp3Info(Directory, record));
    song.Key = "99";
    EXPECT_EQ(SongToolTip(song, Library), "");
}
