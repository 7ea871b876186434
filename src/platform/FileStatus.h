#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Questions to the file system about a path, answered without opening it.

// What asking about a path found. A path is missing when it or a folder on its way is not
// there, or the drive or medium it lies on is gone; any other error is a failure the user
// should hear about, with the system's own number and text.
struct PathStatus {
    enum class Outcome { Exists, Missing, Failed };
    Outcome What = Outcome::Missing;
    int ErrorNumber = 0;    // when Failed
    std::string ErrorText;  // when Failed
};

PathStatus LookUpPath(const std::string& path);

// The kernel's number of the block device at `path` as "major:minor" (as the kernel names
// its folder of that device, "8:1"); "" when the path names no block device.
std::string BlockDeviceNumber(const std::string& path);

// The size in bytes of the regular file at `path` (a symbolic link is followed); nothing
// when there is none or it cannot be asked about.
std::optional<std::uint64_t> RegularFileSize(const std::string& path);

// What tells one state of a file from another without reading it: the file it is (device and
// number), its size and the time of its last change, to the nanosecond the file system keeps.
struct FileChangeStamp {
    std::uint64_t Device = 0;
    std::uint64_t Number = 0;
    std::uint64_t Size = 0;
    std::int64_t ChangedSeconds = 0;
    std::int64_t ChangedNanoseconds = 0;
    bool operator==(const FileChangeStamp&) const = default;
};

// The stamp of the regular file at `path` (a symbolic link is followed); nothing when there
// is none or it cannot be asked about.
std::optional<FileChangeStamp> RegularFileChangeStamp(const std::string& path);

// True when `path` is a socket file (not a link to one) owned by this process's user.
bool IsOwnSocketFile(const std::string& path);
