#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/AtomicFile.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

TEST(ReplaceFileAtomically, WritesNewAndReplacesOldLeavingNoTemporaryFile) {
    TempFolder temp;
    const std::string path = temp.Path() + "a.ini";
    ASSERT_TRUE(ReplaceFileAtomically(path, "first"));
    ASSERT_TRUE(ReplaceFileAtomically(path, std::string("second\0x", 8)));
    EXPECT_EQ(ReadBytes(path), std::string("second\0x", 8));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
}

TEST(ReplaceFileAtomically, KeepsPermissionsAndFollowsSymbolicLinks) {
    TempFolder temp;
    const std::string target = temp.Path() + "song.mp3";
    const std::string link = temp.Path() + "link.mp3";
    WriteBytes(target, "old");
    ::chmod(target.c_str(), 0640);
    ::symlink(target.c_str(), link.c_str());
    ASSERT_TRUE(ReplaceFileAtomically(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(target), "new");
    struct stat info {};
    ::stat(target.c_str(), &info);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(ReplaceFileAtomically, FailureLeavesTheOldFileWhole) {
    TempFolder temp;
    EXPECT_FALSE(ReplaceFileAtomically(temp.Path() + "no/such/folder/x", "y"));
    EXPECT_FALSE(ReplaceFileAtomically("", "y"));
    // A folder in the file's place cannot be replaced by a file.
    const std::string folder = temp.Make("taken");
    EXPECT_FALSE(ReplaceFileAtomically(folder.substr(0, folder.size() - 1), "y"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
}

TEST(FileExists, IsTrueOnlyForFiles) {
    TempFolder temp;
    WriteBytes(temp.Path() + "f", "");
    EXPECT_TRUE(FileExists(temp.Path() + "f"));
    EXPECT_FALSE(FileExists(temp.Path()));
    EXPECT_TRUE(FolderExists(temp.Path()));
    EXPECT_FALSE(FileExists(temp.Path() + "missing"));
    EXPECT_FALSE(FileExists(""));
}
