#include "platform/AtomicFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

bool WriteAll(int descriptor, std::string_view content) {
    const char* data = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(descriptor, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

std::string ResolvedTarget(const std::string& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (::realpath(path.c_str(), resolved) != nullptr) return resolved;
    }
    return path;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

constexpr std::string_view TemporaryMark = ".ovrane-";
constexpr std::size_t TemporaryLetters = 6;  // the XXXXXX that mkostemp fills in

bool IsTemporaryNameOf(std::string_view entry, std::string_view target) {
    if (entry.size() != target.size() + TemporaryMark.size() + TemporaryLetters) return false;
    if (entry.substr(0, target.size()) != target || entry.substr(target.size(), TemporaryMark.size()) != TemporaryMark)
        return false;
    for (const char c : entry.substr(target.size() + TemporaryMark.size())) {
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

// True while `path` still names the file open as `descriptor`.
bool StillNamedBy(int descriptor, const std::string& path) {
    struct stat open {
    }, named{};
    return ::fstat(descriptor, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && open.st_dev == named.st_dev &&
           open.st_ino == named.st_ino;
}

// A temporary file of this target that nobody holds locked was left by a save that was
// killed: no running save could have taken its lock, since a save locks its file before
// writing a byte and keeps it locked until the file is renamed or removed.
void RemoveStaleTemporaryFilesOf(const std::string& folder, const std::vector<std::string>& names) {
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr) return;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view entryName = entry->d_name;
        const std::size_t suffix = TemporaryMark.size() + TemporaryLetters;
        if (entryName.size() <= suffix) continue;
        const std::string_view target = entryName.substr(0, entryName.size() - suffix);
        if (std::find(names.begin(), names.end(), target) == names.end() || !IsTemporaryNameOf(entryName, target))
            continue;
        const std::string path = folder + "/" + entry->d_name;
        const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (descriptor < 0) continue;
        struct stat info {};
        if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
            StillNamedBy(descriptor, path)) {
            ::unlink(path.c_str());
        }
        ::close(descriptor);
    }
    ::closedir(listing);
}

void RemoveStaleTemporaryFiles(const std::string& target) {
    RemoveStaleTemporaryFilesOf(FolderOf(target), {NameOf(target)});
}

// Makes the temporary file and locks it. A cleaner of another save may take a file in the
// instant between its making and its locking; the name then no longer leads to it, and
// another is made. Where the file system has no advisory locks the save goes on unlocked,
// and no cleaner can take its file either, as none can lock it.
int MakeLockedTemporaryFile(const std::string& target, std::string& temporary) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        temporary = target + std::string(TemporaryMark) + std::string(TemporaryLetters, 'X');
        const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (descriptor < 0) return -1;
        while (::flock(descriptor, LOCK_EX) != 0 && errno == EINTR) {}
        if (StillNamedBy(descriptor, temporary)) return descriptor;
        ::close(descriptor);
    }
    return -1;
}

// A target that is there and is no regular file (a device, a FIFO, a folder, a socket) is
// never replaced: renaming a file over it would turn a device node into a plain file, or
// leave the user's FIFO or socket gone. Sets errno to say why.
bool IsThereAndNoRegularFile(const std::string& target) {
    struct stat info {};
    if (::lstat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return false;
    // A link left here is one that leads nowhere: the link itself is replaced, as before.
    if (S_ISLNK(info.st_mode)) return false;
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return true;
}

bool OwnerMayNotWrite(const std::string& target) {
    struct stat info {};
    return ::stat(target.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) == 0;
}

void SyncFolderOf(const std::string& path) {
    const std::string folder = FolderOf(path);
    const int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

}  // namespace

bool ReplaceFileAtomically(const std::string& path, std::string_view content) {
    return ReplaceFileAtomicallyInPieces(path, [content](const ContentPieceWriter& write) { return write(content); });
}

namespace {

// Whether the file at `path` may be replaced: its target (a link followed) is a regular file
// or nothing yet, and its owner may write it; `target` gets that target.
bool MayBeReplaced(const std::string& path, std::string& target) {
    if (path.empty()) return false;
    target = ResolvedTarget(path);
    if (IsThereAndNoRegularFile(target)) return false;
    if (OwnerMayNotWrite(target)) {
        errno = EACCES;
        return false;
    }
    return true;
}

// The mode the new content gets: the old file's, or what the umask gives a new file.
mode_t ModeOfReplacement(const std::string& target) {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) return old.st_mode & 07777;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

bool ReplaceFileAtomicallyInPieces(const std::string& path,
                                   const std::function<bool(const ContentPieceWriter& write)>& produce) {
    std::string target;
    if (!MayBeReplaced(path, target)) return false;
    RemoveStaleTemporaryFiles(target);
    std::string temporary;
    const int descriptor = MakeLockedTemporaryFile(target, temporary);
    if (descriptor < 0) return false;

    const mode_t mode = ModeOfReplacement(target);

    bool piecesWritten = true;
    const ContentPieceWriter write = [&](std::string_view piece) {
        return piecesWritten = piecesWritten && WriteAll(descriptor, piece);
    };
    const bool written = produce(write) && piecesWritten && ::fchmod(descriptor, mode) == 0 && ::fsync(descriptor) == 0;
    const bool closed = ::close(descriptor) == 0;
    // Looked at again: the target may have been given to something else while the content
    // was written.
    if (!written || !closed || IsThereAndNoRegularFile(target) || ::rename(temporary.c_str(), target.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        errno = error;
        return false;
    }
    SyncFolderOf(target);
    return true;
}

AtomicReplaceBatch::~AtomicReplaceBatch() {
    for (Pending& file : Files) {
        ::unlink(file.Temporary.c_str());
        ::close(file.Descriptor);
    }
}

void AtomicReplaceBatch::RemoveLeftovers(const std::vector<std::string>& paths) {
    std::vector<std::pair<std::string, std::vector<std::string>>> namesByFolder;
    for (const std::string& path : paths) {
        const std::string target = ResolvedTarget(path);
        const std::string folder = FolderOf(target);
        auto at = std::find_if(namesByFolder.begin(), namesByFolder.end(),
                               [&folder](const auto& entry) { return entry.first == folder; });
        if (at == namesByFolder.end()) at = namesByFolder.insert(namesByFolder.end(), {folder, {}});
        at->second.push_back(NameOf(target));
    }
    for (const auto& [folder, names] : namesByFolder) RemoveStaleTemporaryFilesOf(folder, names);
}

bool AtomicReplaceBatch::Add(const std::string& path, std::string_view content) {
    std::string target;
    if (!MayBeReplaced(path, target)) return false;
    std::string temporary;
    const int descriptor = MakeLockedTemporaryFile(target, temporary);
    if (descriptor < 0) return false;
    const mode_t mode = ModeOfReplacement(target);
    if (!WriteAll(descriptor, content) || ::fchmod(descriptor, mode) != 0) {
        const int error = errno;
        ::unlink(temporary.c_str());
        ::close(descriptor);
        errno = error;
        return false;
    }
    Files.push_back({target, temporary, descriptor});
    return true;
}

std::vector<bool> AtomicReplaceBatch::Commit() {
    std::vector<bool> replaced(Files.size(), false);
    // One flush of each file system that holds a new file.
    std::vector<dev_t> flushed;
    bool allFlushed = true;
    int error = 0;
    for (const Pending& file : Files) {
        struct stat info {};
        if (::fstat(file.Descriptor, &info) != 0) {
            allFlushed = false;
            error = errno;
            continue;
        }
        if (std::find(flushed.begin(), flushed.end(), info.st_dev) != flushed.end()) continue;
        if (::syncfs(file.Descriptor) != 0) {
            allFlushed = false;
            error = errno;
        }
        flushed.push_back(info.st_dev);
    }
    std::vector<std::string> folders;
    for (std::size_t k = 0; k < Files.size(); ++k) {
        Pending& file = Files[k];
        const bool closed = ::close(file.Descriptor) == 0;
        if (!closed) error = errno;
        // Looked at again: the target may have been given to something else meanwhile.
        if (allFlushed && closed && !IsThereAndNoRegularFile(file.Target) &&
            ::rename(file.Temporary.c_str(), file.Target.c_str()) == 0) {
            replaced[k] = true;
            const std::string folder = FolderOf(file.Target);
            if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
        } else {
            if (error == 0) error = errno;
            ::unlink(file.Temporary.c_str());
        }
    }
    Files.clear();
    for (const std::string& folder : folders) SyncFolderOf(folder + "/x");
    if (error != 0) errno = error;
    return replaced;
}

RegularFileReader::RegularFileReader(const std::string& path) {
    struct stat info {};
    // Not even opened unless it is a regular file: opening a FIFO waits for a writer, and
    // opening a device can act on the device.
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return;
    Descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (Descriptor < 0) {
        Error = errno;
        return;
    }
    // The name may have been given to something else between the look and the opening.
    if (::fstat(Descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(Descriptor);
        Descriptor = -1;
        return;
    }
    FileSize = Left = static_cast<std::uint64_t>(info.st_size);
}

RegularFileReader::~RegularFileReader() {
    if (Descriptor >= 0) ::close(Descriptor);
}

long RegularFileReader::Read(char* bytes, std::size_t count) {
    if (Descriptor < 0) return -1;
    for (;;) {
        const ssize_t got = ::read(Descriptor, bytes, static_cast<std::size_t>(std::min<std::uint64_t>(count, Left)));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) Error = errno;
        if (got > 0) Left -= static_cast<std::uint64_t>(got);
        return static_cast<long>(got);
    }
}

bool ReadRegularFile(const std::string& path, std::string& content) {
    RegularFileReader file(path);
    if (!file.IsOpen()) return false;
    std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const long read = file.Read(bytes.data() + got, bytes.size() - got);
        if (read < 0) return false;
        if (read == 0) break;  // a file cut short meanwhile ends here
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    content = std::move(bytes);
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& content) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return false;
    content.clear();
    struct stat info {};
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode))
        content.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[1 << 16];
    bool ok = true;
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, sizeof buffer);
        if (got < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (got == 0) break;
        content.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(descriptor);
    return ok;
}

bool FileExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(const std::string& path) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}
