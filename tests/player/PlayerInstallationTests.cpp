#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <thread>

#include "player/PlayerInstallation.h"
#include "startup/App.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

const char* const InstallQuestion =
    "WinAmp is not installed on your system.  You need Winamp to play music.  Would you like to have a free copy of "
    "WinAmp installed on you system now?";
const char* const InstallNotice =
    "WinAmp will now be installed on your system.  After WinAmp is installed, close down both WinAmp and Ovrane.  "
    "Then just open Ovrane.  When you request to play songs WinAmp will then automatically open.";

class PlayerInstallationTest : public ::testing::Test {
protected:
    // The callbacks capture the fixture, not copies of its members, so a test may set PlayerToFind
    // after building the installation. An empty PlayerToFind makes the search fail: it is still
    // recorded, but the path stays unset.
    PlayerInstallation MakeInstallation() {
        return PlayerInstallation(
            Application.AppFolder, Application.Settings, Application.PlayerSearchPending, Dialogs,
            [this] {
                Events.push_back("search");
                if (!PlayerToFind.empty()) Application.Settings.LocOfWinAmpExe(PlayerToFind);
            },
            [this](bool enabled) { Events.push_back(enabled ? "enable" : "disable"); });
    }

    TempFolder Folder;
    App Application{Folder.Path()};
    ScriptedDialogs Dialogs;
    std::vector<std::string> Events;
    std::string PlayerToFind;
};

TEST_F(PlayerInstallationTest, AKnownPlayerAsksAndSearchesNothing) {
    Application.Settings.LocOfWinAmpExe("/opt/player/ovplayer");
    EXPECT_TRUE(MakeInstallation().CheckPlayerInstalled());
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_TRUE(Events.empty());
}

TEST_F(PlayerInstallationTest, NoAndCancelChangeNothing) {
    for (const MessageAnswer answer : {MessageAnswer::No, MessageAnswer::Cancel}) {
        Dialogs.Messages.clear();
        // Cancel has to behave exactly like No: one question, no pending search and no path
        // stored.
        Dialogs.Answers = {answer};
        EXPECT_FALSE(MakeInstallation().CheckPlayerInstalled());
        ASSERT_EQ(Dialogs.Messages.size(), 1u);
        EXPECT_EQ(Dialogs.Messages[0].Text, InstallQuestion);
        EXPECT_EQ(Dialogs.Messages[0].Buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(Dialogs.Messages[0].Title, "Ovrane");
        EXPECT_FALSE(Application.PlayerSearchPending);
        EXPECT_EQ(Application.Settings.LocOfWinAmpExe(), "");
    }
    EXPECT_TRUE(Events.empty());
}

TEST_F(PlayerInstallationTest, YesWithoutAnInstallerLeavesAPendingSearchForTheNextRequest) {
    PlayerInstallation installation = MakeInstallation();
    Dialogs.Answers = {MessageAnswer::Yes};
    EXPECT_FALSE(installation.CheckPlayerInstalled());
    // The question comes first and the notice second. Without an installer file the check still
    // returns false, yet the flag is set and no search has run so far.
    ASSERT_EQ(Dialogs.Messages.size(), 2u);
    EXPECT_EQ(Dialogs.Messages[1].Text, InstallNotice);
    EXPECT_EQ(Dialogs.Messages[1].Buttons, MessageButtons::OK);
    EXPECT_TRUE(Application.PlayerSearchPending);
    EXPECT_TRUE(Events.empty());

    // The next request searches first, with the frame off, and finds the player.
    PlayerToFind = "/opt/player/ovplayer";
    Dialogs.Messages.clear();
    EXPECT_TRUE(installation.CheckPlayerInstalled());
    EXPECT_EQ(Events, (std::vector<std::string>{"disable", "search", "enable"}));
    EXPECT_TRUE(Dialogs.Messages.empty());
    EXPECT_FALSE(Application.PlayerSearchPending);
}

TEST_F(PlayerInstallationTest, ThePendingSearchRunsOnceEvenWhenItFindsNothing) {
    PlayerInstallation installation = MakeInstallation();
    Application.PlayerSearchPending = true;
    Dialogs.Answers = {MessageAnswer::No, MessageAnswer::No};
    EXPECT_FALSE(installation.CheckPlayerInstalled());
    EXPECT_FALSE(installation.CheckPlayerInstalled());
    // Two checks leave a single search in the record: the first clears the flag even though it
    // found nothing, so the second goes straight to the question.
    EXPECT_EQ(Events, (std::vector<std::string>{"disable", "search", "enable"}));
    EXPECT_EQ(Dialogs.Messages.size(), 2u);  // the question, asked again
}

TEST_F(PlayerInstallationTest, AnInstallerInTheApplicationFolderIsStarted) {
    const std::string installer = Folder.Path() + PlayerInstallation::InstallerFileName;
    const std::string marker = Folder.Path() + "installer-ran";
    WriteBytes(installer, "#!/bin/sh\ntouch '" + marker + "'\n");
    ::chmod(installer.c_str(), 0700);

    EXPECT_TRUE(MakeInstallation().InstallWinamp());
    EXPECT_TRUE(Application.PlayerSearchPending);
    // Started on its own: it runs when the machine gets to it.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!std::filesystem::exists(marker) && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(marker));

    std::filesystem::remove(installer);
    Application.PlayerSearchPending = false;
    EXPECT_FALSE(MakeInstallation().InstallWinamp());
    EXPECT_TRUE(Application.PlayerSearchPending);
}

}  // namespace
