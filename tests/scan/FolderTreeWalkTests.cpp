// The walk of one drive over a real mount point below its start: the mount table tells the
// walk which sub-folders to ask for their device, so a start named through a symbolic link
// must still find the mount points below it.
#include <gtest/gtest.h>

#include <sys/mount.h>
#include <unistd.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/FolderListing.h"
#include "scan/FolderTreeWalk.h"
#include "support/TempFolder.h"
#include "support/TestFiles.h"

namespace {

// A small memory file system mounted over a folder while the object lives; mounting needs root.
class MountedOver {
public:
    explicit MountedOver(std::string folder) : Folder(std::move(folder)) {
        Mounted = ::mount("ovrane-test", Folder.c_str(), "tmpfs", 0, "size=64k,mode=0700") == 0;
    }
    ~MountedOver() {
        if (Mounted) ::umount2(Folder.c_str(), MNT_DETACH);
    }
    MountedOver(const MountedOver&) = delete;
    MountedOver& operator=(const MountedOver&) = delete;
    bool Mounted = false;

private:
    std::string Folder;
};

TEST(FolderTreeWalk, AMountPointBelowTheStartIsPassedOverHoweverTheStartIsNamed) {
    const TempFolder temp;
    const std::string tree = temp.Make("tree");
    WriteBytes(tree + "a.mp3", "");
    WriteBytes(temp.Make("tree/Sub") + "b.mp3", "");
    const std::string mountPoint = temp.Make("tree/Sub/mnt");
    const MountedOver mounted(mountPoint.substr(0, mountPoint.size() - 1));
    if (!mounted.Mounted) GTEST_SKIP() << "a file system cannot be mounted here (needs root)";
    WriteBytes(mountPoint + "m.mp3", "");
    ASSERT_EQ(::symlink(tree.c_str(), (temp.Path() + "link").c_str()), 0);

    for (const std::string& start : {tree, temp.Path() + "link/"}) {
        std::vector<std::string> found;
        const FolderTreeWalk walk(MatchesSongPattern, {});
        walk.Walk(start, [&](const std::string& folder, std::vector<std::string>& files) {
            for (const std::string& file : files) found.push_back(folder.substr(start.size()) + file);
            return true;
        });
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, (std::vector<std::string>{"Sub/b.mp3", "a.mp3"})) << start;
    }
}

}  // namespace
