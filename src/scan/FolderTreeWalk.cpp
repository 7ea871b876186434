#include "scan/FolderTreeWalk.h"

#include "platform/FolderListing.h"
#include "platform/PathHelpers.h"
#include "scan/ScanHelpers.h"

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
                // ever opened (see FolderDevice).
                FileSystemId device = 0;
                if (entry.FolderDevice(device) && !OtherFileSystem(below, startDevice, device))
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
