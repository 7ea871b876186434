#include "BenchFloors.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <string_view>

long DirectoryTypeWalk(const std::string& root,
                       const std::function<void(const std::string& folder, const char* name)>& eachFile) {
    std::vector<std::string> pending{root};
    long listed = 0;
    while (!pending.empty()) {
        const std::string folder = std::move(pending.back());
        pending.pop_back();
        DIR* listing = ::opendir(folder.c_str());
        if (listing == nullptr) continue;
        ++listed;
        while (const dirent* entry = ::readdir(listing)) {
            const char* name = entry->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'))) continue;
            if (entry->d_type == DT_DIR) {
                pending.push_back(folder + name + "/");
            } else if (eachFile) {
                eachFile(folder, name);
            }
        }
        ::closedir(listing);
    }
    return listed;
}

long ReadTagBlocks(const std::string& path) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return 0;
    long read = 0;
    unsigned char header[10];
    if (::pread(descriptor, header, sizeof header, 0) == static_cast<ssize_t>(sizeof header)) {
        read += sizeof header;
        if (header[0] == 'I' && header[1] == 'D' && header[2] == '3') {
            const std::size_t size =
                (header[6] & 0x7Fu) << 21 | (header[7] & 0x7Fu) << 14 | (header[8] & 0x7Fu) << 7 | (header[9] & 0x7Fu);
            std::vector<char> tag(size);
            read += ::pread(descriptor, tag.data(), size, sizeof header);
        }
    }
    const off_t end = ::lseek(descriptor, 0, SEEK_END);
    char last[128];
    if (end >= 128) read += ::pread(descriptor, last, sizeof last, end - 128);
    ::close(descriptor);
    return read;
}

long ListFoldersOfList(const std::string& folderList) {
    long entries = 0;
    std::string_view text(folderList);
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string folder(text.substr(start, end - start));
        if (DIR* listing = ::opendir(folder.c_str())) {
            while (::readdir(listing) != nullptr) ++entries;
            ::closedir(listing);
        }
        start = end + 2;
    }
    return entries;
}
