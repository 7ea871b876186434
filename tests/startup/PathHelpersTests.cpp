/*
 * Checks how a file path is split into title and folder, and which paths and starting values a new
 * App derives from its folder.
 */
#include <gtest/gtest.h>

#include "platform/Failure.h"
#include "startup/App.h"
#include "startup/PathHelpers.h"

TEST(GetFileTitle, IsTheNameWithoutItsExtension) {
    EXPECT_EQ(GetFileTitle("/Juke/Rock Mix.juk"), "Rock Mix");
    EXPECT_EQ(GetFileTitle("  /Juke/Rock Mix.juk  "), "Rock Mix");
    EXPECT_EQ(GetFileTitle("Liebe.juk"), "Liebe");
    EXPECT_EQ(GetFileTitle("/a/Grün.juk"), "Grün");
    EXPECT_EQ(GetFileTitle("/a/.juk"), "");
    // A name without an extension raises a failure, whereas ".juk" has one and yields an empty
    // title.
    EXPECT_THROW(GetFileTitle("/Juke/abc"), RaisedFailure);
}

TEST(GetFolderOfPath, TrimsTheCallersTextAndReturnsTheFolder) {
    // Needs a named variable: the function trims the caller's own string as well as returning the
    // folder.
    std::string path = " /Juke/Rock Mix.juk ";
    EXPECT_EQ(GetFolderOfPath(path), "/Juke/");
    EXPECT_EQ(path, "/Juke/Rock Mix.juk");
    std::string bare = "Rock.juk";
    EXPECT_EQ(GetFolderOfPath(bare), "");
}

TEST(App, LaysOutTheDataFoldersBelowTheApplicationFolder) {
    App app("/opt/ovrane/");
    EXPECT_EQ(app.SettingsFilePath, "/opt/ovrane/Grouping/System/TheOrganizer.ini");
    EXPECT_EQ(GroupingFolderOf(app.AppFolder), "/opt/ovrane/Grouping/");
    EXPECT_FALSE(app.CancelSearch);
    EXPECT_EQ(app.Library.UBoundOfMp3Array(), 0);
    EXPECT_EQ(GetSystemFolder().back(), PathSeparator);
}
