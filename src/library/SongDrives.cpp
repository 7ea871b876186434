#include "library/SongDrives.h"

#include <algorithm>
#include <string_view>

#include "platform/AtomicFile.h"
#include "platform/PathHelpers.h"

namespace {

const std::string NoDrive;

void SortedOnce(std::vector<std::string>& roots) {
    std::sort(roots.begin(), roots.end());
    roots.erase(std::unique(roots.begin(), roots.end()), roots.end());
}

bool IsRoot(std::string_view text) {
    return !text.empty() && text.front() == PathSeparator && text.back() == PathSeparator &&
           text.find('\0') == std::string_view::npos;
}

}  // namespace

SongDrives::SongDrives(std::vector<std::string> mounted, std::vector<std::string> known) : Mounted(std::move(mounted)) {
    SortedOnce(Mounted);
    Roots = Mounted;
    Roots.insert(Roots.end(), known.begin(), known.end());
    SortedOnce(Roots);
    std::stable_sort(Roots.begin(), Roots.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

const std::string& SongDrives::DriveOf(std::string_view folder) const {
    for (const std::string& root : Roots) {
        if (folder.starts_with(root)) return root;
    }
    return NoDrive;
}

bool SongDrives::IsMounted(const std::string& root) const {
    return std::binary_search(Mounted.begin(), Mounted.end(), root);
}

std::vector<std::string> SongDrives::ReadKnown(const std::string& path) {
    std::vector<std::string> roots;
    std::string content;
    if (!ReadRegularFile(path, content)) return roots;
    const std::string_view text(content);
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        if (IsRoot(line)) roots.emplace_back(line);
        start = end + 2;
    }
    return roots;
}

bool SongDrives::WriteKnown(const std::string& path, std::vector<std::string> roots) {
    SortedOnce(roots);
    std::string lines;
    for (const std::string& root : roots) {
        // A root whose name holds a line break cannot be a line; its songs are then taken
        // for gone when their disk is not there, as they always were.
        if (IsRoot(root) && root.find_first_of("\r\n") == std::string::npos) lines.append(root).append("\r\n");
    }
    return ReplaceFileAtomically(path, lines);
}
