#include "platform/ShownFile.h"

#include <sys/stat.h>

#include <utility>

#include "platform/AtomicFile.h"

bool IsFileToShow(const std::string& path, std::uint64_t maxBytes) {
    struct stat info {};
    return !path.empty() && ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           static_cast<std::uint64_t>(info.st_size) <= maxBytes;
}

bool ReadFileToShow(const std::string& path, std::uint64_t maxBytes, std::string& content) {
    // The reader refuses what is no regular file before opening it and reads no further than
    // the size the file had when it was opened: the size is checked on what was opened.
    RegularFileReader file(path);
    if (!file.IsOpen() || file.Size() > maxBytes) return false;
    std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
    std::size_t got = 0;
    while (got < bytes.size()) {
        const long read = file.Read(bytes.data() + got, bytes.size() - got);
        if (read < 0) return false;
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    bytes.resize(got);
    content = std::move(bytes);
    return true;
}
