#include <gtest/gtest.h>

#include <filesystem>

#include "jukebox/SongFileCheck.h"
#include "platform/OpenWindows.h"
#include "player/PlayRequests.h"
#include "player/PlayerInstallation.h"
#include "player/PlayerWindowHost.h"
#include "startup/App.h"
#include "support/LibraryRows.h"
#include "support/ScriptedDialogs.h"
#include "support/SilentMp3.h"
#include "support/TempFolder.h"

namespace {

struct ListedWindows : OpenWindows {
    bool IsWindowOpen(const std::string& name) const override { return PlayerWindowOpen && name == "frmMainWinamp"; }
    bool PlayerWindowOpen = false;
};

struct RecordingHost : PlayerWindowHost {
    void ShowPlayerWindow() override { Calls.push_back("show"); }
    void PlaystuffInPlayerWindow() override { Calls.push_back("playstuff"); }
    void FrameTakesFocus() override { Calls.push_back("focus"); }
    std::vector<std::string> Calls;
};

// Items count from 1, so the loop includes Count() itself.
std::vector<long> Entries(const SongPlayList& list) {
    std::vector<long> entries;
    for (long k = 1; k <= list.Count(); ++k) entries.push_back(list.Item(k));
    return entries;
}

class PlayRequestsTest : public ::testing::Test {
protected:
    PlayRequestsTest() {
        Application.Settings.LocOfWinAmpExe("/opt/player/ovplayer");
        Application.Library.SetSongFileCheck(MpegAudioSongFileCheck());
        for (int k = 1; k <= 7; ++k) Song(std::to_string(k) + ".mp3");
    }

    // A library record for Music/<name>, a short silent MP3 unless `bytes` are given.
    long Song(const std::string& name, const std::string& bytes = SilentMp3Bytes(0.1)) {
        const std::string music = Folder.Make("Music");
        WriteBytes(music + name, bytes);
        return AppendLibraryRow(Application.Library,
                                {music, name, "1", std::to_string(Application.Library.UBoundOfMp3Array() + 1)});
    }

    TempFolder Folder;
    App Application{Folder.Path()};
    ScriptedDialogs Dialogs;
    PlayerInstallation Installation{Application.AppFolder, Application.Settings, Application.PlayerSearchPending,
                                    Dialogs, [] {}};
    ListedWindows Windows;
    RecordingHost Host;
    PlayRequests Requests{Application.PlayList, Application.Library, Installation, Windows, Host, Dialogs};
};

TEST_F(PlayRequestsTest, EachRequestReplacesThePlayListAndPlaysIt) {
    Requests.PlayOneSong("6");
    EXPECT_EQ(Entries(Application.PlayList), std::vector<long>{6});
    EXPECT_EQ(Host.Calls, std::vector<std::string>{"show"});

    Windows.PlayerWindowOpen = true;
    Host.Calls.clear();
    Requests.PlaySelectedSongs({"3", "1", "2"});
    EXPECT_EQ(Entries(Application.PlayList), (std::vector<long>{3, 1, 2}));
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"playstuff", "focus"}));

    Host.Calls.clear();
    Requests.PlayAllSongsInFolder({"7", "not a number"});
    EXPECT_EQ(Entries(Application.PlayList), (std::vector<long>{7}));
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"playstuff", "focus"}));
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text, "Song 0 cannot be played: the file is not there");
}

// The songs that can play play, in their order; the others are named once for the request,
// after the music started.
TEST_F(PlayRequestsTest, SongsThatCannotPlayAreToldOfOnceAndTheOthersStillPlay) {
    const long text = Song("notes.mp3", "not audio");
    const long gone = Song("gone.mp3");
    std::filesystem::remove(Folder.Path() + "Music/gone.mp3");
    Requests.PlaySelectedSongs({std::to_string(gone), "2", std::to_string(text), "1"});
    EXPECT_EQ(Entries(Application.PlayList), (std::vector<long>{2, 1}));
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"show", "focus"}));
    ASSERT_EQ(Dialogs.Messages.size(), 1u);
    EXPECT_EQ(Dialogs.Messages[0].Text,
              "gone.mp3 cannot be played: the file is not there, and 1 other song cannot be played either");
    EXPECT_EQ(Dialogs.Messages[0].Title, "Ovrane");
    EXPECT_EQ(Dialogs.Messages[0].Icon, MessageIcon::Exclamation);

    // When none can play, the player is left as it is, playing the list it had.
    Host.Calls.clear();
    Requests.PlayOneSong(std::to_string(text));
    Requests.PlayAllSongsInFolder({std::to_string(gone), std::to_string(text)});
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_EQ(Entries(Application.PlayList), (std::vector<long>{2, 1}));
    ASSERT_EQ(Dialogs.Messages.size(), 3u);
    EXPECT_EQ(Dialogs.Messages[1].Text, "notes.mp3 cannot be played: the file holds no MP3 audio");
    EXPECT_EQ(Dialogs.Messages[2].Text,
              "gone.mp3 cannot be played: the file is not there, and 1 other song cannot be played either");
}

TEST_F(PlayRequestsTest, NoSongsOrNoPlayerMeansNothingHappens) {
    Application.PlayList.Replace({4});
    Requests.PlaySelectedSongs({});
    Requests.PlayAllSongsInFolder({});
    EXPECT_TRUE(Host.Calls.empty());

    Application.Settings.LocOfWinAmpExe("");
    // One answer for each of the three requests; Cancel refuses just as No does. The 4 stored at
    // the start must survive these and the two empty requests above.
    Dialogs.Answers = {MessageAnswer::No, MessageAnswer::Cancel, MessageAnswer::No};
    Requests.PlayOneSong("5");
    Requests.PlaySelectedSongs({"5"});
    Requests.PlayAllSongsInFolder({"5"});
    EXPECT_TRUE(Host.Calls.empty());
    EXPECT_EQ(Dialogs.Messages.size(), 3u);
    EXPECT_EQ(Entries(Application.PlayList), std::vector<long>{4});
}

}  // namespace
