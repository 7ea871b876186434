/*
 * Drives the splash and searching windows through their real widgets, then checks the rule that
 * picks the application's data folder. The window tests read label texts and click buttons in
 * code, while the folder tests change one input at a time to show which choice wins. The cancel
 * flag belongs to the test and is passed to the splash, so a click can be seen from outside.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <filesystem>

#include "startup/AppFolderRule.h"
#include "startup/frmSearching.h"
#include "startup/frmSplash.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

TEST(frmSplash, StartUpModeShowsNeitherButtonAndTheThreePictures) {
    bool cancel = false;
    frmSplash splash(cancel);
    splash.LoadWindow();
    splash.show();
    EXPECT_EQ(splash.Label1->text().toStdString(), " The Ovrane of all MP3 organizers");
    // rfind with start position 0 can match only at the beginning, so this tests the prefix and
    // leaves the rest of the version open.
    EXPECT_EQ(splash.lblVersion->text().toStdString().rfind("Version  1.", 0), 0u);
    EXPECT_FALSE(splash.cmdCancel->isVisible());
    EXPECT_FALSE(splash.cmdOK->isVisible());
    EXPECT_EQ(splash.cmdCancel->text().toStdString(), "Cancel Search");
    for (QLabel* picture : splash.Pictures) EXPECT_FALSE(picture->pixmap().isNull());
    EXPECT_TRUE(splash.IsShown());

    // Start-up mode hides the button, so the test shows it before clicking.
    splash.cmdCancel->show();
    splash.cmdCancel->click();
    EXPECT_TRUE(cancel);
    splash.SetCountText("Found 41 Mp3s", 2);
    EXPECT_EQ(splash.lNoOfMP3Found->text().toStdString(), "Found 41 Mp3s");
    // Counts arriving faster than a screen shows them wait; the pause between drives shows
    // the latest one.
    splash.SetCountText("Found 42 Mp3s", 2);
    splash.SetCountText("Found 43 Mp3s", 2);
    splash.ProcessPendingEvents(1999);
    EXPECT_EQ(splash.lNoOfMP3Found->text().toStdString(), "Found 43 Mp3s");
}

TEST(frmSplash, AboutModeShowsOKOnlyAndOKClosesIt) {
    bool cancel = false;
    // Starts as true so that the final check fails if the timer callback never gets to read the
    // button.
    bool cancelSeen = true;
    // Queued before ShowAbout because that call blocks in its modal loop; the callback runs inside
    // the loop, and its click on OK lets the call return.
    QTimer::singleShot(0, [&] {
        auto* about = qobject_cast<frmSplash*>(QApplication::activeModalWidget());
        ASSERT_NE(about, nullptr);
        cancelSeen = about->cmdCancel->isVisible();
        EXPECT_TRUE(about->cmdOK->isVisible());
        about->cmdOK->click();
    });
    frmSplash::ShowAbout(cancel, nullptr);
    EXPECT_FALSE(cancelSeen);
}

TEST(frmSearching, ShowsItsTextAndCloses) {
    frmSearching searching;
    EXPECT_EQ(searching.Label1->text().toStdString(), "Searching to add new songs  . . . ");
    searching.ShowWithLabel("Searching for Winamp  . . . ");
    EXPECT_TRUE(searching.isVisible());
    EXPECT_EQ(searching.Label1->text().toStdString(), "Searching for Winamp  . . . ");
    searching.Close();
    EXPECT_FALSE(searching.isVisible());
}

TEST(AppFolderRule, BesideTheProgramWhenWritableElseInTheUsersDataFolder) {
    AppFolderRule rule{"/opt/ovrane/bin/", true, "/home/u/.data", "/home/u"};
    EXPECT_EQ(rule.AppFolder(), "/opt/ovrane/bin/");
    // From here the program folder is ruled out, so the choice falls to the data folder setting,
    // then to .local/share below the home folder.
    rule.ProgramFolderIsWritable = false;
    EXPECT_EQ(rule.AppFolder(), "/home/u/.data/ovrane/");
    rule.XdgDataHome = "";
    EXPECT_EQ(rule.AppFolder(), "/home/u/.local/share/ovrane/");
    rule.XdgDataHome = "relative/data";  // not absolute: ignored
    EXPECT_EQ(rule.AppFolder(), "/home/u/.local/share/ovrane/");
    // The share folder is a sibling of the program's bin folder and does not depend on the data
    // folder settings changed above.
    EXPECT_EQ(rule.ShareFolder(), "/opt/ovrane/share/ovrane/");
}

TEST(AppFolderRule, ShippedTextsComeFromTheDataFolderFirstThenTheShareFolder) {
    TempFolder temp;
    const std::string bin = temp.Make("prefix/bin");
    const std::string share = temp.Make("prefix/share/ovrane");
    const std::string data = temp.Make("data");
    AppFolderRule rule{bin, false, data, "/nowhere"};
    // With the text in neither place, the answer is the data folder, even before that folder
    // exists.
    EXPECT_EQ(rule.FolderOfShippedText("TIPOFDAY.TXT"), data + "ovrane/");
    std::filesystem::create_directories(data + "ovrane");
    // The data folder now exists but lacks the text, so the share folder wins: the file decides,
    // not the folder, and an empty file is enough.
    WriteBytes(share + "TIPOFDAY.TXT", "");
    EXPECT_EQ(rule.FolderOfShippedText("TIPOFDAY.TXT"), share);
    WriteBytes(data + "ovrane/TIPOFDAY.TXT", "");
    EXPECT_EQ(rule.FolderOfShippedText("TIPOFDAY.TXT"), data + "ovrane/");
}

}  // namespace
