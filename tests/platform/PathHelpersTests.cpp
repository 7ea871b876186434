/*
 * Checks how paths are split into title and folder, including blanks around them and names without
 * an extension.
 */
#include <gtest/gtest.h>

#include "platform/Failure.h"
#include "platform/PathHelpers.h"

TEST(GetFileTitle, IsTheNameWithoutItsExtension) {
    EXPECT_EQ(GetFileTitle("/Juke/Rock Mix.juk"), "Rock Mix");
    EXPECT_EQ(GetFileTitle("  /Juke/Rock Mix.juk  "), "Rock Mix");
    EXPECT_EQ(GetFileTitle("Liebe.juk"), "Liebe");
    EXPECT_EQ(GetFileTitle("/a/Grün.juk"), "Grün");
    EXPECT_EQ(GetFileTitle("/a/.juk"), "");
    EXPECT_THROW(GetFileTitle("/Juke/abc"), RaisedFailure);
}

TEST(GetFolderOfPath, TrimsTheCallersTextAndReturnsTheFolder) {
    std::string path = " /Juke/Rock Mix.juk ";
    // The argument is trimmed in place, as the next check shows, while the returned folder keeps
    // its closing separator.
    EXPECT_EQ(GetFolderOfPath(path), "/Juke/");
    EXPECT_EQ(path, "/Juke/Rock Mix.juk");
    std::string bare = "Rock.juk";
    EXPECT_EQ(GetFolderOfPath(bare), "");
}

TEST(GetSystemFolder, EndsWithTheSeparator) { EXPECT_EQ(GetSystemFolder().back(), PathSeparator); }
