#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileSystemId.h"

// A walk of the folder tree of one drive. Each folder is listed once; from that one
// listing come both its sub-folders and its wanted files. A folder's own files are handed
// out before any of its sub-folders is entered, and sub-folders are entered depth first in
// listing order.
//
// The walk stays on the file system where it started (another mount point is a drive of
// its own, told from its entry in the parent's listing so that it is never even opened;
// the mount table read as the walk begins names the folders worth that question)
// and never enters a folder through a symbolic link, so it always ends. It keeps
// one folder open at a time and its own list of folders still to visit, so neither a deep
// tree nor the limit on open files stops it. A folder that cannot be listed is passed over
// with everything below it.
class FolderTreeWalk {
public:
    // Whether `folder`, met during a walk that started on `startDevice`, lies on another
    // file system. The program compares the devices; tests name a folder that plays a mount
    // point.
    using OtherFileSystemTest =
        std::function<bool(const std::string& folder, FileSystemId startDevice, FileSystemId folderDevice)>;
    static bool OnOtherDevice(const std::string& folder, FileSystemId startDevice, FileSystemId folderDevice);

    // Whether a file of this name is wanted. Asked for every file, so it should be cheap.
    using FileNameTest = std::function<bool(std::string_view name)>;

    // Called once for every folder listed, with the folder (ending with the separator) and
    // the names of its wanted files in listing order (the visitor may move them out).
    // Returning false ends the walk.
    using FolderVisitor = std::function<bool(const std::string& folder, std::vector<std::string>& files)>;

    FolderTreeWalk(FileNameTest wantedFile, OtherFileSystemTest otherFileSystem);

    // Walks the tree below `start` (a separator is added when it has none). False when the
    // visitor ended the walk.
    bool Walk(const std::string& start, const FolderVisitor& visit) const;

private:
    FileNameTest WantedFile;
    OtherFileSystemTest OtherFileSystem;
};
