/*
 * Checks how play requests turn song numbers given as text into play list entries and calls on the
 * player window. A request must pass the installation check before it touches the list. It then
 * shows the player window if that is closed, or makes the open one play and take the focus. The
 * fakes record the host calls and script the dialog answers, so the tests compare only those and
 * the shared play list.
 */
#include <gtest/gtest.h>

#include "platform/OpenWindows.h"
#include "player/PlayRequests.h"
#include "player/PlayerInstallation.h"
#include "player/PlayerWindowHost.h"
#include "startup/App.h"
#include "support/ScriptedDialogs.h"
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
    // With a player path set, requests pass the installation check without a question, until a
    // test clears it.
    PlayRequestsTest() { Application.Settings.LocOfWinAmpExe("/opt/player/ovplayer"); }

    TempFolder Folder;
    App Application{Folder.Path()};
    ScriptedDialogs Dialogs;
    PlayerInstallation Installation{Application.AppFolder, Application.Settings, Application.PlayerSearchPending,
                                    Dialogs, [] {}};
    ListedWindows Windows;
    RecordingHost Host;
    PlayRequests Requests{Application.PlayList, Installation, Windows, Host};
};

TEST_F(PlayRequestsTest, EachRequestReplacesThePlayListAndPlaysIt) {
    Requests.PlayOneSong("12");
    EXPECT_EQ(Entries(Application.PlayList), std::vector<long>{12});
    EXPECT_EQ(Host.Calls, std::vector<std::string>{"show"});

    Windows.PlayerWindowOpen = true;
    Host.Calls.clear();
    Requests.PlaySelectedSongs({"3", "1", "2"});
    EXPECT_EQ(Entries(Application.PlayList), (std::vector<long>{3, 1, 2}));
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"playstuff", "focus"}));

    Host.Calls.clear();
    // Text that is no number still takes its place in the list, as entry 0.
    Requests.PlayAllSongsInFolder({"7", "not a number"});
    EXPECT_EQ(Entries(Application.PlayList), (std::vector<long>{7, 0}));
    EXPECT_EQ(Host.Calls, (std::vector<std::string>{"playstuff", "focus"}));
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
