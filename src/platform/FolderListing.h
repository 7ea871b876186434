#pragma once

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <string_view>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileSystemId.h"

// One listing of one folder, the platform's wildcard listing with file attributes: the
// walk of a drive and the re-listing of the known song folders both read each folder
// exactly once and take what they need from that single pass.

// One entry of a listing. The file system's type byte answers almost every question
// without a further system call; only an entry whose type the file system does not report,
// or a symbolic link whose target matters, costs one stat.
class ListedFolderEntry {
public:
    ListedFolderEntry(int folderDescriptor, const dirent64& entry)
        : Name(entry.d_name), FolderDescriptor(folderDescriptor), Entry(entry) {}

    std::string_view Name;

    // A real folder. A symbolic link to a folder is not one: following such links is how
    // a walk loops for ever.
    bool IsFolder() const {
        if (Entry.d_type == DT_DIR) return true;
        if (Entry.d_type != DT_UNKNOWN) return false;
        struct stat info {};
        return ::fstatat(FolderDescriptor, Entry.d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISDIR(info.st_mode);
    }

    // The device of a folder entry, read without entering the folder: opening a folder
    // that an automounter watches mounts its share, and a share whose server is down
    // blocks the opening for minutes. False when it cannot be read.
    bool FolderDevice(FileSystemId& device) const {
        struct stat info {};
        if (::fstatat(FolderDescriptor, Entry.d_name, &info, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT) != 0) return false;
        device = static_cast<FileSystemId>(info.st_dev);
        return true;
    }

    // A regular file, or a symbolic link to one. Devices, pipes and sockets are no songs.
    bool IsFile() const {
        unsigned char type = Entry.d_type;
        if (type == DT_UNKNOWN) {
            struct stat info {};
            if (::fstatat(FolderDescriptor, Entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0) return false;
            if (S_ISREG(info.st_mode)) return true;
            if (!S_ISLNK(info.st_mode)) return false;
            type = DT_LNK;
        }
        if (type == DT_REG) return true;
        if (type != DT_LNK) return false;
        struct stat target {};
        return ::fstatat(FolderDescriptor, Entry.d_name, &target, 0) == 0 && S_ISREG(target.st_mode);
    }

private:
    int FolderDescriptor;
    const dirent64& Entry;
};

enum class FolderLinkRule {
    Follow,  // the folder text may name a symbolic link to a folder
    Refuse,  // a symbolic link in the last place of the folder text is not listed
};

// Calls `each(entry)` for every entry of the open folder `descriptor` except "." and "..",
// in the order the file system returns them, until `each` returns false; closes it.
template <typename EachEntry>
bool ListOpenFolderEntries(int descriptor, EachEntry&& each) {
    // The entries are read in blocks straight from the descriptor: a directory stream over
    // it would first ask the descriptor's mode and set its close-on-exec flag again, two
    // system calls for every folder of a walk that asks nothing else of most folders.
    alignas(dirent64) char block[32 * 1024];
    for (bool first = true;; first = false) {
        const ssize_t got = ::getdents64(descriptor, block, sizeof block);
        // What a directory stream refuses to be made over is no listing; any later failure
        // ends the listing like its end, as a stream's reading does.
        if (got < 0 && first && (errno == EBADF || errno == ENOTDIR)) {
            ::close(descriptor);
            return false;
        }
        if (got <= 0) break;
        for (ssize_t at = 0; at < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(block + at);
            at += entry->d_reclen;
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            if (!each(ListedFolderEntry(descriptor, *entry))) {
                ::close(descriptor);
                return true;
            }
        }
    }
    ::close(descriptor);
    return true;
}

inline int OpenFolderForListing(const std::string& folder, FolderLinkRule links) {
    return ::open(folder.c_str(),
                  O_RDONLY | O_DIRECTORY | O_CLOEXEC | (links == FolderLinkRule::Refuse ? O_NOFOLLOW : 0));
}

// Opens `folder`, asks `accept(fileSystem)` with the folder's own file system whether to list it, then
// calls `each(entry)` for every entry except "." and ".." in the order the file system
// returns them, until `each` returns false. False when the folder cannot be opened or was
// not accepted; a read error part way through ends the listing like its end.
template <typename AcceptFolder, typename EachEntry>
bool ListFolderEntries(const std::string& folder, FolderLinkRule links, AcceptFolder&& accept, EachEntry&& each) {
    const int descriptor = OpenFolderForListing(folder, links);
    if (descriptor < 0) return false;
    struct stat info {};
    if (::fstat(descriptor, &info) != 0 || !accept(static_cast<FileSystemId>(info.st_dev))) {
        ::close(descriptor);
        return false;
    }
    return ListOpenFolderEntries(descriptor, std::forward<EachEntry>(each));
}

// The same listing of every folder that can be opened, without asking for the folder's
// own file system: one stat less per folder.
template <typename EachEntry>
bool ListFolderEntries(const std::string& folder, FolderLinkRule links, EachEntry&& each) {
    const int descriptor = OpenFolderForListing(folder, links);
    if (descriptor < 0) return false;
    return ListOpenFolderEntries(descriptor, std::forward<EachEntry>(each));
}

// The song pattern "*.mp3", without regard to case as the listing of the desktop platform
// compares it. No lower-case form of a character outside ASCII is "m", "p" or "3", so a
// byte comparison of the last four bytes is exact, and it allocates nothing.
inline bool MatchesSongPattern(std::string_view name) {
    if (name.size() < 4) return false;
    const char* end = name.data() + name.size() - 4;
    return end[0] == '.' && (end[1] | 0x20) == 'm' && (end[2] | 0x20) == 'p' && end[3] == '3';
}
