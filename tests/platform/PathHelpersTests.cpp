#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/Failure.h"
#include "platform/PathHelpers.h"
#include "platform/TrustedProgram.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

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

// Only a program no one but its owner (the user or root) can have changed is run: the file
// and the folder holding it both free of group and other write bits, and the file
// executable. A link is judged by where it leads and where it lies.
TEST(IsTrustedProgram, TakesOnlyAnExecutableOnlyItsOwnerMayChange) {
    TempFolder temp;
    const std::string good = temp.Make("good");
    const std::string groupWritable = temp.Make("group-writable");
    const std::string sticky = temp.Make("sticky");
    ::chmod(good.c_str(), 0755);
    ::chmod(groupWritable.c_str(), 0775);
    ::chmod(sticky.c_str(), 01777);
    WriteProgram(good + "player");
    WriteProgram(good + "group-may-write", 0775);
    WriteProgram(good + "others-may-write", 0757);
    WriteProgram(good + "not-executable", 0644);
    WriteProgram(groupWritable + "player");
    WriteProgram(sticky + "player");
    ::symlink((good + "player").c_str(), (good + "link").c_str());
    ::symlink((good + "player").c_str(), (sticky + "link").c_str());
    ::symlink((sticky + "player").c_str(), (good + "link-to-sticky").c_str());

    const std::vector<std::pair<std::string, bool>> cases{{good + "player", true},
                                                          {good + "link", true},
                                                          {good + "group-may-write", false},
                                                          {good + "others-may-write", false},
                                                          {good + "not-executable", false},
                                                          {groupWritable + "player", false},
                                                          {sticky + "player", false},
                                                          {sticky + "link", false},
                                                          {good + "link-to-sticky", false},
                                                          {good + "missing", false},
                                                          {good, false},
                                                          {"player", false},
                                                          {"", false}};
    for (const auto& [path, trusted] : cases) EXPECT_EQ(IsTrustedProgram(path), trusted) << path;

    if (::geteuid() == 0) {  // only root can give a file to someone else
        WriteProgram(good + "someone-elses");
        ASSERT_EQ(::chown((good + "someone-elses").c_str(), 65534, 65534), 0);
        const std::string theirs = temp.Make("theirs");
        WriteProgram(theirs + "player");
        ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(IsTrustedProgram(good + "someone-elses"));
        EXPECT_FALSE(IsTrustedProgram(theirs + "player"));
    }
}
