#include "platform/TrustedProgram.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool OnlyItsOwnerMayChange(const struct stat& info) {
    return (info.st_uid == ::geteuid() || info.st_uid == 0) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

bool FolderOnlyItsOwnerMayChange(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && OnlyItsOwnerMayChange(info);
}

}  // namespace

bool IsTrustedProgram(const std::string& path) {
    if (path.empty() || path.front() != '/') return false;
    char resolved[PATH_MAX];
    if (::realpath(path.c_str(), resolved) == nullptr) return false;
    struct stat info {};
    if (::stat(resolved, &info) != 0 || !S_ISREG(info.st_mode) || !OnlyItsOwnerMayChange(info)) return false;
    // For root any execute bit will do, as the system would run it.
    if (::access(resolved, X_OK) != 0) return false;
    return FolderOnlyItsOwnerMayChange(resolved) && FolderOnlyItsOwnerMayChange(path);
}
