#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>

#include "platform/AtomicFile.h"
#include "support/NonRegularFiles.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

TEST(ReplaceFileAtomically, WritesNewAndReplacesOldLeavingNoTemporaryFile) {
    TempFolder temp;
    const std::string path = temp.Path() + "a.ini";
    ASSERT_TRUE(ReplaceFileAtomically(path, "first"));
    // The length is given because the text holds a zero byte: 6 letters, the zero and "x" make 8.
    // Without it the string would end after "second".
    ASSERT_TRUE(ReplaceFileAtomically(path, std::string("second\0x", 8)));
    EXPECT_EQ(ReadBytes(path), std::string("second\0x", 8));
    // A default iterator marks the end of the listing, so this counts the folder's entries;
    // anything above 1 is a leftover.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
}

TEST(ReplaceFileAtomically, KeepsPermissionsAndFollowsSymbolicLinks) {
    TempFolder temp;
    const std::string target = temp.Path() + "song.mp3";
    const std::string link = temp.Path() + "link.mp3";
    WriteBytes(target, "old");
    ::chmod(target.c_str(), 0640);
    ::symlink(target.c_str(), link.c_str());
    // Saving through the link must change the file it points to; a rename onto the link's own path
    // would put a plain file in its place.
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
    // The last character, the separator, is cut off so that the path names the folder itself as a
    // file would be named.
    EXPECT_FALSE(ReplaceFileAtomically(folder.substr(0, folder.size() - 1), "y"));
    // The one entry is the folder "taken": none of the failed saves left a temporary file.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp.Path()), {}), 1);
}

// A link may lead the save to a regular file elsewhere, but nothing that is no regular file
// is ever replaced, whether named directly or through a link: a device stays a device, a
// FIFO a FIFO, and the save fails, leaving no temporary file behind.
TEST(ReplaceFileAtomically, NeverReplacesATargetThatIsNoRegularFile) {
    TempFolder temp;
    const SaveTargetsThatAreNoFiles targets(temp.Path());
    const std::string link = temp.Path() + "link.lmz";
    for (const auto& [target, kind] : targets.Paths()) {
        ::remove(link.c_str());
        ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
        for (const std::string& path : {link, target}) {
            errno = 0;
            EXPECT_FALSE(ReplaceFileAtomically(path, "new")) << path;
            EXPECT_EQ(errno, kind == S_IFDIR ? EISDIR : EINVAL) << path;
            EXPECT_EQ(SaveTargetsThatAreNoFiles::KindOf(target), kind) << path;
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link));
    }
    for (const auto& entry : std::filesystem::directory_iterator(temp.Path()))
        EXPECT_EQ(entry.path().filename().string().find(".ovrane-"), std::string::npos) << entry.path();
    EXPECT_EQ(SaveTargetsThatAreNoFiles::KindOf("/dev/null"), S_IFCHR);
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

namespace {

std::set<std::string> NamesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

}  // namespace

// A file the user made read-only is one the program may not change: the save fails as a
// write into it would, whoever runs the program (root passes every permission check, so
// the owner's write bit decides).
TEST(ReplaceFileAtomically, LeavesAReadOnlyFileAsItWas) {
    TempFolder temp;
    const std::string path = temp.Path() + "mix.juk";
    const std::string link = temp.Path() + "link.juk";
    ::symlink(path.c_str(), link.c_str());
    for (const mode_t mode : {0444, 0400, 0555, 0077}) {
        WriteBytes(path, "old");
        ::chmod(path.c_str(), mode);
        EXPECT_FALSE(ReplaceFileAtomically(path, "new")) << std::oct << mode;
        EXPECT_FALSE(ReplaceFileAtomically(link, "new")) << std::oct << mode;
        struct stat info {};
        ::stat(path.c_str(), &info);
        EXPECT_EQ(info.st_mode & 07777, mode);
        EXPECT_EQ(NamesIn(temp.Path()), (std::set<std::string>{"mix.juk", "link.juk"}));
        // Read back once the owner may read again: of mode 0077 only root could.
        ::chmod(path.c_str(), 0600);
        EXPECT_EQ(ReadBytes(path), "old") << std::oct << mode;
    }
}

// A save killed half-way leaves its temporary file behind; the next save of the same file
// clears it away, but never the temporary file of a save still running, nor a file of the
// user's that merely looks similar.
TEST(ReplaceFileAtomically, TheNextSaveRemovesTheTemporaryFilesOfInterruptedSaves) {
    TempFolder temp;
    const std::string path = temp.Path() + "mix.juk";
    ASSERT_TRUE(ReplaceFileAtomically(path, "old"));
    const std::set<std::string> theUsers{"mix.juk.backup", "mix.juk.ABCDEF", "mix.juk~", "other.juk"};
    for (const std::string& name : theUsers) WriteBytes(temp.Path() + name, "the user's");
    std::set<std::string> expected = theUsers;
    expected.insert("mix.juk");

    const std::string big(64 << 20, 'x');
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        for (;;) ReplaceFileAtomically(path, big);
    }
    // Stop the saver while it is writing its temporary file.
    std::string temporary;
    for (int tries = 0; temporary.empty() && tries < 100000; ++tries) {
        ::kill(saver, SIGSTOP);
        ::waitpid(saver, nullptr, WUNTRACED);
        for (const std::string& name : NamesIn(temp.Path())) {
            struct stat info {};
            if (!expected.count(name) && ::stat((temp.Path() + name).c_str(), &info) == 0 && info.st_size > 0)
                temporary = name;
        }
        if (temporary.empty()) {
            ::kill(saver, SIGCONT);
            ::usleep(200);
        }
    }
    ASSERT_FALSE(temporary.empty());

    EXPECT_TRUE(ReplaceFileAtomically(path, "while another save runs"));
    EXPECT_TRUE(NamesIn(temp.Path()).count(temporary)) << "the running save's file was taken";

    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    ASSERT_TRUE(NamesIn(temp.Path()).count(temporary));
    EXPECT_TRUE(ReplaceFileAtomically(path, "after"));
    EXPECT_EQ(NamesIn(temp.Path()), expected);
    EXPECT_EQ(ReadBytes(path), "after");
    for (const std::string& name : theUsers) EXPECT_EQ(ReadBytes(temp.Path() + name), "the user's");
}

TEST(ReadRegularFile, ReadsAFileWholeAndRefusesWhatIsNoRegularFile) {
    TempFolder temp;
    const std::string path = temp.Path() + "a.lmz";
    // 200,007 bytes with a zero byte among them: reading must stop neither at the zero nor after a
    // first chunk.
    const std::string bytes = std::string("one\0two", 7) + std::string(200000, 'z');
    WriteBytes(path, bytes);
    // Old content that the read must replace, not append to.
    std::string content = "stale";
    ASSERT_TRUE(ReadRegularFile(path, content));
    EXPECT_EQ(content, bytes);
    WriteBytes(path, "");
    EXPECT_TRUE(ReadRegularFile(path, content));
    EXPECT_EQ(content, "");

    NonRegularFiles others(temp.Path());
    const std::string link = temp.Path() + "link.lmz";
    // Each path is tried directly and through a link. The link is removed first, since symlink
    // fails on a name already taken.
    for (std::string refused : others.Paths()) {
        EXPECT_FALSE(ReadRegularFile(refused, content)) << refused;
        ::remove(link.c_str());
        ::symlink(refused.c_str(), link.c_str());
        EXPECT_FALSE(ReadRegularFile(link, content)) << refused;
    }
    EXPECT_FALSE(ReadRegularFile(temp.Path() + "missing", content));
    EXPECT_FALSE(ReadRegularFile("", content));
    EXPECT_FALSE(others.SomeoneWaitedOnTheFifo());
}
