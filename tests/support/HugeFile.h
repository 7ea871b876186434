#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <string>

// A file of `size` bytes that takes no room on the disk: all of it a hole, which reads as
// zero bytes (so it is one line of NULs, as far as the program can tell). False when it
// could not be made.
inline bool MakeHugeFile(const std::string& path, std::uint64_t size) {
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (descriptor < 0) return false;
    const bool sized = ::ftruncate(descriptor, static_cast<off_t>(size)) == 0;
    return ::close(descriptor) == 0 && sized;
}
