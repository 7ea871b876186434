#include "scan/FolderTreeWalk.h"

#include <optional>
#include <unordered_set>

#include "platform/AtomicFile.h"
#include "platform/FolderListing.h"
#include "platform/PathHelpers.h"
#include "scan/MountTableDriveSource.h"
#include "scan/ScanHelpers.h"

namespace {

// The mount points below `start` (ending with the separator), as paths that begin with it.
// Nothing when the mount table or the start's real path cannot be read. A folder that is
// not one of them lies on the start's own file system, which saves asking each sub-folder
// for its device; the start's real path is looked for in the table, since the start may be
// named through a symbolic link (a dropped folder).
std::optional<std::unordered_set<std::string>> MountPointsBelow(const std::string& start) {
    std::string table;
    if (!ReadWholeFile("/proc/self/mounts", table)) return std::nullopt;
    const std::string real = CanonicalPath(start);
    if (real.empty()) return std::nullopt;
    const std::string realStart = WithTrailingBackslash(real);
    std::unordered_set<std::string> below;
    for (const MountedDrive& drive : MountTableDriveSource::DrivesOfMountTable(table)) {
        if (drive.Root.size() > realStart.size() && drive.Root.starts_with(realStart))
            below.insert(start + drive.Root.substr(realStart.size()));
    }
    return below;
}

}  // namespace

bool FolderTreeWalk::OnOtherDevice(const std::string&, FileSystemId startDevice, FileSystemId folderDevice) {
    return startDevice != folderDevice;
}

FolderTreeWalk::FolderTreeWalk(FileNameTest wantedFile, OtherFileSystemTest otherFileSystem)
    : WantedFile(std::move(wantedFile)),
      OtherFileSystem(otherFileSystem ? std::move(otherFileSystem) : OnOtherDevice) {}

bool FolderTreeWalk::Walk(const std::string& start, const FolderVisitor& visit) const {
    // Folders still to visit, the next one last: popping from the back and pushing a
    // folder's sub-folders in reverse gives the depth-first order of a recursive walk.
    std::vector<std::string> pending{WithTrailingBackslash(start)};
    std::vector<std::string> files;
    std::vector<std::string> folders;  // the sub-folders to enter, as full folder texts
    bool atStart = true;
    FileSystemId startDevice = 0;
    const std::optional<std::unordered_set<std::string>> mountPoints = MountPointsBelow(pending.front());

    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        files.clear();
        folders.clear();

        const auto accept = [&](FileSystemId fileSystem) {
            if (atStart) startDevice = fileSystem;
            return true;
        };
        const auto take = [&](const ListedFolderEntry& entry) {
            if (entry.IsFolder()) {
                std::string below;
                below.reserve(folder.size() + entry.Name.size() + 1);
                below.append(folder).append(entry.Name).push_back(PathSeparator);
                // Another file system is told by the entry itself, before the folder is
                // ever opened (see FolderDevice); only a mount point needs the asking.
                FileSystemId device = startDevice;
                const bool mountPoint = !mountPoints || mountPoints->contains(below);
                if ((!mountPoint || entry.FolderDevice(device)) && !OtherFileSystem(below, startDevice, device))
                    folders.push_back(std::move(below));
            } else if (WantedFile(entry.Name) && entry.IsFile()) {
                files.emplace_back(entry.Name);
            }
            return true;
        };
        // The start is the drive root as the drive list names it; below it no link is followed.
        const FolderLinkRule links = atStart ? FolderLinkRule::Follow : FolderLinkRule::Refuse;
        // Only the start's own file system is asked for: below it, each folder's device was
        // read from its entry in the parent's listing.
        const bool listed =
            atStart ? ListFolderEntries(folder, links, accept, take) : ListFolderEntries(folder, links, take);
        atStart = false;
        if (!listed) continue;

        if (!visit(folder, files)) return false;
        for (auto below = folders.rbegin(); below != folders.rend(); ++below) pending.push_back(std::move(*below));
    }
    return true;
}
