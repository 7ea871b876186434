#include "BenchFloors.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

long ReadTagBlocks(const std::string& path, bool firstFrame) {
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return 0;
    struct stat info {};
    char head[4096];
    char tail[128];
    long read = 0;
    if (::fstat(descriptor, &info) == 0) {
        const ssize_t got = ::pread(descriptor, head, sizeof head, 0);
        if (got > 0) read += got;
        if (got >= 10 && head[0] == 'I' && head[1] == 'D' && head[2] == '3') {
            const std::size_t tag = 10 + ((static_cast<std::size_t>(head[6] & 0x7F) << 21) | ((head[7] & 0x7F) << 14) |
                                          ((head[8] & 0x7F) << 7) | (head[9] & 0x7F));
            if (tag > sizeof head) {
                std::string rest(tag - sizeof head, '\0');
                read += std::max<ssize_t>(0, ::pread(descriptor, rest.data(), rest.size(), sizeof head));
            }
            // The header of the first audio frame after the tag, which tells the length.
            if (firstFrame && tag + 4 > static_cast<std::size_t>(got)) {
                char frame[4];
                read += std::max<ssize_t>(0, ::pread(descriptor, frame, sizeof frame, static_cast<off_t>(tag)));
            }
        }
        if (info.st_size > 128 && ::pread(descriptor, tail, sizeof tail, info.st_size - 128) == 128)
            read += sizeof tail;
    }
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
