#include "platform/FileTail.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

namespace {

// The errno that OpenRegularFile leaves for a file that is there but is no regular file.
constexpr int NotRegularError = EINVAL;

// O_NONBLOCK keeps the open of a named pipe from waiting; on a regular file it changes
// nothing. -1 with errno set when the file cannot be opened or is no regular file.
std::int64_t ChangedNanosecondsOf(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

int OpenRegularFile(const std::string& path, int access, std::uint64_t& size, std::int64_t* changed = nullptr) {
    const int descriptor = ::open(path.c_str(), access | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return -1;
    struct stat info {};
    const bool regular = ::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode);
    if (!regular) {
        ::close(descriptor);
        errno = NotRegularError;
        return -1;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    if (changed != nullptr) *changed = ChangedNanosecondsOf(info);
    return descriptor;
}

// A name that holds no regular file, as opposed to one that cannot be opened for writing.
bool NoSuchRegularFile(int error) {
    return error == ENOENT || error == ENOTDIR || error == EISDIR || error == NotRegularError;
}

bool ReadAllAt(int descriptor, char* data, std::size_t count, std::uint64_t offset) {
    while (count > 0) {
        const ssize_t got = ::pread(descriptor, data, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        data += got;
        count -= static_cast<std::size_t>(got);
        offset += static_cast<std::uint64_t>(got);
    }
    return true;
}

bool WriteAllAt(int descriptor, std::string_view bytes, std::uint64_t offset) {
    while (!bytes.empty()) {
        const ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
        offset += static_cast<std::uint64_t>(written);
    }
    return true;
}

thread_local std::uint64_t BytesReadAtOffsets = 0;
thread_local std::uint64_t OpensAtOffsets = 0;

}  // namespace

FileReadAtOffsets::FileReadAtOffsets(const std::string& path) {
    ++OpensAtOffsets;
    Descriptor = OpenRegularFile(path, O_RDONLY, FileSize, &Changed);
}

std::uint64_t FileReadAtOffsets::OpensOnThisThread() { return OpensAtOffsets; }

std::optional<FileSizeAndChange> SizeAndChangeOfFile(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    return FileSizeAndChange{static_cast<std::uint64_t>(info.st_size), ChangedNanosecondsOf(info)};
}

FileReadAtOffsets::~FileReadAtOffsets() {
    if (Descriptor >= 0) ::close(Descriptor);
}

bool FileReadAtOffsets::ReadAt(std::uint64_t offset, std::span<char> bytes) {
    if (Descriptor < 0) return false;
    BytesReadAtOffsets += bytes.size();
    return ReadAllAt(Descriptor, bytes.data(), bytes.size(), offset);
}

std::uint64_t FileReadAtOffsets::BytesReadOnThisThread() { return BytesReadAtOffsets; }

std::optional<std::uint64_t> ReadFileTail(const std::string& path, std::span<char> tail) {
    std::uint64_t size = 0;
    const int descriptor = OpenRegularFile(path, O_RDONLY, size);
    if (descriptor < 0) return std::nullopt;
    const bool read = size <= tail.size() || ReadAllAt(descriptor, tail.data(), tail.size(), size - tail.size());
    ::close(descriptor);
    if (!read) return std::nullopt;
    return size;
}

TailBlockWrite WriteTailBlock(const std::string& path, std::string_view block, std::string_view replacedMarker) {
    std::uint64_t size = 0;
    const int descriptor = OpenRegularFile(path, O_RDWR, size);
    if (descriptor < 0) return NoSuchRegularFile(errno) ? TailBlockWrite::NotARegularFile : TailBlockWrite::Failed;

    std::string oldTail;
    if (!replacedMarker.empty() && size > block.size()) {
        oldTail.resize(block.size());
        if (!ReadAllAt(descriptor, oldTail.data(), oldTail.size(), size - block.size())) {
            ::close(descriptor);
            return TailBlockWrite::Failed;
        }
        if (!oldTail.starts_with(replacedMarker)) oldTail.clear();
    }
    const bool replaces = !oldTail.empty();
    const std::uint64_t offset = replaces ? size - block.size() : size;

    const bool written = WriteAllAt(descriptor, block, offset) && ::fsync(descriptor) == 0;
    if (!written) {
        // A full disk stops an appended block part way; the old end comes back either way.
        if (replaces) {
            WriteAllAt(descriptor, oldTail, offset);
        } else if (::ftruncate(descriptor, static_cast<off_t>(size)) != 0) {
            // Nothing more can be done: the failure is reported below all the same.
        }
        ::fsync(descriptor);
    }
    const bool closed = ::close(descriptor) == 0;
    return written && closed ? TailBlockWrite::Written : TailBlockWrite::Failed;
}
