#include "platform/FileOwnerAndTimes.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::optional<FileOwnerAndTimes> OwnerAndTimesOf(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return std::nullopt;
    FileOwnerAndTimes found;
    found.Owner = info.st_uid;
    found.Group = info.st_gid;
    found.ReadSeconds = info.st_atim.tv_sec;
    found.ReadNanoseconds = info.st_atim.tv_nsec;
    found.ModifiedSeconds = info.st_mtim.tv_sec;
    found.ModifiedNanoseconds = info.st_mtim.tv_nsec;
    return found;
}

void GiveOwnerAndTimes(const std::string& path, const FileOwnerAndTimes& wanted) {
    // Each step may be refused (not the administrator, not in the group): the file is then
    // whole, only less like the old one, which is no reason to call the save failed.
    if (::chown(path.c_str(), wanted.Owner, wanted.Group) != 0) {
        if (::chown(path.c_str(), static_cast<uid_t>(-1), wanted.Group) != 0) {}
    }
    const timespec times[2] = {
        {static_cast<time_t>(wanted.ReadSeconds), static_cast<long>(wanted.ReadNanoseconds)},
        {static_cast<time_t>(wanted.ModifiedSeconds), static_cast<long>(wanted.ModifiedNanoseconds)}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) {}
}

std::string WhyFileCannotBeReplaced(const std::string& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return errno == ENOENT || errno == ENOTDIR ? "the file is missing" : "the file cannot be looked at";
    if (!S_ISREG(info.st_mode)) return "it is no regular file";
    if ((info.st_mode & S_IWUSR) == 0) return "the file is read-only";
    if (::access(path.c_str(), W_OK) != 0) return "you may not write the file";
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    if (::access(folder.c_str(), W_OK | X_OK) != 0) return "its folder takes no new file";
    return "";
}
