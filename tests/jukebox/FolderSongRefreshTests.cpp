#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "explorer/JukeBoxTree.h"
#include "explorer/RecordingObserver.h"
#include "jukebox/FolderSongRefresh.h"
#include "jukebox/SongLibraryFixture.h"
#include "library/SongRecordQuestions.h"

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

TEST_F(FolderSongRefresh, AToolTipAddsTheTitleArtistAndAlbumTheTagsGive) {
    const long record = AddSong("01 track.mp3");
    SongItem song;
    song.Key = std::to_string(record);
    const std::string place = "01 track.mp3\n" + Library.Mp3Info(Directory, record);
    // clang-format off
    const struct { KeptSongTags Tags; std::string Tip; } cases[] = {
        {{"Jóga", "Björk", "Homogenic"}, place + "\nTitle: Jóga\nArtist: Björk\nAlbum: Homogenic"},
        {{"", "Björk", ""},               place + "\nArtist: Björk"},
        {{"", "", "", 3, "1997"},         place},  // nothing the tip shows
    };
    // clang-format on
    for (const auto& [tags, tip] : cases) {
        Library.KeepTags(record, tags, SongFileState{1, 1});
        EXPECT_EQ(SongToolTip(song, Library), tip);
    }
}

TEST_F(FolderSongRefresh, AnyListBecomesWhatTheRuleGivesAndAListAlreadySoIsLeftAlone) {
    // Songs present, missing, unavailable and of odd ranks; lists of keys good and bad, in
    // every state: as read from a file, refreshed, refreshed and then changed here and there.
    // The refresh gives what the rule says, item for item; a list that is already that is
    // not replaced (no reset for the views), and any other is replaced once.
    std::mt19937 random(19);
    for (int k = 1; k <= 40; ++k) {
        const char* presence[] = {"1", "1", "1", "0", ""};
        const char* ranks[] = {"2", "5", "7", "x", " 6"};
        AddSong("Song " + std::to_string(k) + ".mp3", std::nullopt, presence[random() % 5], ranks[random() % 5]);
        if (random() % 7 == 0) Library.Mp3Info(Present, k, "0");  // its disk is not there
    }
    const auto expected = [&](const std::vector<SongItem>& songs) {
        std::vector<std::string> items;
        for (const SongItem& song : songs) {
            const auto number = RecordOfKey(song.Key, Library);
            if (!number || (!IsRecordPresent(Library, *number) && !IsRecordUnavailable(Library, *number))) continue;
            const int rank = RankOfRecord(Library, *number);
            items.push_back(std::to_string(items.size() + 1) + ".  " + Library.Mp3Info(FileName, *number) + " /" +
                            std::to_string(rank) + std::to_string(rank) + (song.Selected ? " selected" : "") +
                            (IsRecordUnavailable(Library, *number) ? " greyed" : "") + " key " + song.Key);
        }
        return items;
    };
    const auto itemsOf = [](const Folder& folder) {
        std::vector<std::string> items;
        for (const SongItem& song : folder.Songs())
            items.push_back(song.Text + " /" + std::to_string(song.Image) + std::to_string(song.SelectedImage) +
                            (song.Selected ? " selected" : "") + (song.Unavailable ? " greyed" : "") + " key " +
                            song.Key);
        return items;
    };
    for (int round = 0; round < 300; ++round) {
        JukeBoxTree tree;
        Folder& folder = tree.AddRoot("Mine");
        std::vector<SongItem> songs(random() % 30);
        for (SongItem& song : songs) {
            const long key = static_cast<long>(random() % 45);
            song.Key = random() % 20 == 0 ? "x" : std::to_string(key);
            song.Text = song.Key;
            song.Selected = random() % 5 == 0;
        }
        tree.AppendSongs(folder, std::move(songs));
        if (round % 3 != 0) {
            RefreshFolderSongs(tree, &folder, Library);
            // Here and there an item as it would not be after a refresh.
            for (int position = 0; position < folder.SongCount(); ++position) {
                if (round % 3 == 2 && random() % 9 == 0) tree.SetSongText(folder, position, "stale");
                if (round % 3 == 2 && random() % 9 == 0) tree.SetSongImages(folder, position, 3, 3);
            }
            // A disk gone or back: the same texts, another greying.
            const long record = 1 + static_cast<long>(random() % 40);
            if (round % 3 == 1 && Library.Mp3Info(Directory, record) != "0")
                Library.Mp3Info(Present, record, Library.Mp3Info(Present, record) == "1" ? "0" : "1");
        }
        const std::vector<std::string> before = itemsOf(folder);
        const std::vector<std::string> wanted = expected(folder.Songs());
        RecordingObserver seen;
        tree.AddObserver(seen);
        RefreshFolderSongs(tree, &folder, Library);
        ASSERT_EQ(itemsOf(folder), wanted) << "round " << round;
        const std::vector<std::string> resets{"reset? Mine", "reset Mine"};
        ASSERT_EQ(seen.Calls, before == wanted ? std::vector<std::string>{} : resets) << "round " << round;
        ASSERT_EQ(folder.SelectedSongCount(), std::count_if(folder.Songs().begin(), folder.Songs().end(),
                                                            [](const SongItem& s) { return s.Selected; }));
        tree.RemoveObserver(seen);
    }
}
