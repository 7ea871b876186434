#include <gtest/gtest.h>

#include "library/DataFolders.h"
#include "startup/App.h"
#include "startup/AppFolderRule.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

TEST(App, LaysOutTheDataFoldersBelowTheApplicationFolder) {
    App app("/opt/ovrane/");
    EXPECT_EQ(app.SettingsFilePath, "/opt/ovrane/Grouping/System/TheOrganizer.ini");
    EXPECT_EQ(GroupingFolderOf(app.AppFolder), "/opt/ovrane/Grouping/");
    EXPECT_FALSE(app.CancelSearch);
    EXPECT_EQ(app.Library.UBoundOfMp3Array(), 0);
}

// An install is told apart from a build folder by what the install lays out: the program in
// <prefix>/bin/ with <prefix>/share/ovrane/ beside it. Installed, the data goes to the
// user's data folder even when the program's folder is writable (as /usr/local/bin/ is to
// root); anywhere else a writable program folder keeps it.
TEST(AppFolderRule, AnInstalledProgramKeepsItsDataInTheUsersDataFolderWhoeverRunsIt) {
    TempFolder temp;
    const std::string installed = temp.Make("prefix/bin");
    temp.Make("prefix/share/ovrane");
    const std::string built = temp.Make("build/bin");
    const std::string oddlyNamed = temp.Make("other/xbin");
    temp.Make("other/share/ovrane");
    const std::string data = temp.Path() + "data";
    const std::string home = temp.Path() + "home";

    const AppFolderRule install = AppFolderRule::ForProgramIn(installed, data, home);
    ASSERT_TRUE(install.ProgramFolderIsWritable);
    EXPECT_TRUE(install.ProgramIsInstalled);
    EXPECT_EQ(install.AppFolder(), data + "/ovrane/");
    EXPECT_EQ(AppFolderRule::ForProgramIn(installed, "", home).AppFolder(), home + "/.local/share/ovrane/");
    WriteBytes(temp.Path() + "prefix/share/ovrane/TIPOFDAY.TXT", "");
    EXPECT_EQ(install.FolderOfShippedText("TIPOFDAY.TXT"), temp.Path() + "prefix/share/ovrane/");

    for (const std::string& folder : {built, oddlyNamed}) {
        const AppFolderRule rule = AppFolderRule::ForProgramIn(folder, data, home);
        EXPECT_FALSE(rule.ProgramIsInstalled) << folder;
        EXPECT_EQ(rule.AppFolder(), folder) << folder;
    }
}
