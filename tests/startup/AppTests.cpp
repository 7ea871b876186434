/*
 * Checks that a new App derives its settings path from the given folder and starts with an empty
 * library.
 */
#include <gtest/gtest.h>

#include "library/DataFolders.h"
#include "startup/App.h"

TEST(App, LaysOutTheDataFoldersBelowTheApplicationFolder) {
    App app("/opt/ovrane/");
    EXPECT_EQ(app.SettingsFilePath, "/opt/ovrane/Grouping/System/TheOrganizer.ini");
    EXPECT_EQ(GroupingFolderOf(app.AppFolder), "/opt/ovrane/Grouping/");
    EXPECT_FALSE(app.CancelSearch);
    EXPECT_EQ(app.Library.UBoundOfMp3Array(), 0);
}
