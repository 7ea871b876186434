/*
 * Takes drive lists apart, completes folder paths and decides by text alone which folders are
 * skipped and which names match. A search asks ListStillNamesADrive before each PopNextDrive.
 */
#include "scan/ScanHelpers.h"

#include <algorithm>

#include "platform/TextCase.h"
#include "platform/PathHelpers.h"

std::string PopNextDrive(std::string& list) {
    const std::size_t nul = list.find('\0');
    if (nul == std::string::npos) return {};
    std::string root = list.substr(0, nul);
    // "/\0/home/\0\0" shrinks to "/home/\0\0" and then to the lone closing NUL, which ends the
    // search.
    list.erase(0, nul + 1);
    return root;
}

bool ListStillNamesADrive(const std::string& list) {
    // The one-NUL string is built by length, because the literal "\0" would compare as an empty
    // text.
    return list.find('\0') != std::string::npos && list != std::string(1, '\0');
}

std::string WithTrailingBackslash(const std::string& path) {
    if (!path.empty() && path.back() == PathSeparator) return path;
    return path + PathSeparator;
}

std::string TrimAtNul(std::string_view text) { return std::string(text.substr(0, text.find('\0'))); }

namespace {

bool IsTrashFolderPart(std::string_view part) {
    if (part == ".Trash") return true;
    constexpr std::string_view userTrash = ".Trash-";
    // A bare ".Trash-" must fail here, since all_of accepts an empty user id. ".Trash-1000"
    // passes, ".Trash-old" does not.
    if (part.size() <= userTrash.size() || part.substr(0, userTrash.size()) != userTrash) return false;
    const std::string_view userId = part.substr(userTrash.size());
    return std::all_of(userId.begin(), userId.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool IsInTrash(const std::string& folder) {
    const std::string homeTrash =
        std::string(1, PathSeparator) + ".local" + PathSeparator + "share" + PathSeparator + "Trash" + PathSeparator;
    if (folder.find(homeTrash) != std::string::npos) return true;
    std::size_t start = 0;
    while (start < folder.size()) {
        std::size_t end = folder.find(PathSeparator, start);
        if (end == std::string::npos) end = folder.size();
        // Whole parts are compared, so "/mnt/my.Trash/" is no trash folder.
        if (IsTrashFolderPart(std::string_view(folder).substr(start, end - start))) return true;
        start = end + 1;
    }
    return false;
}

bool IsAscii(std::string_view text) {
    // Where char is signed, bytes from 0x80 up are negative and would pass without the cast.
    return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace

bool IsExcludedSongFolder(const std::string& folder) {
    return LowerCaseForm(folder).find("incomplete") != std::string::npos || IsInTrash(folder);
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    // Most names are plain ASCII: compare them in place instead of making two lower-case
    // copies for every entry of every folder.
    if (IsAscii(a) && IsAscii(b)) {
        // The sizes must be compared first: std::equal reads as many characters of `b` as `a` has.
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   return AsciiLowerCase(x) == AsciiLowerCase(y);
               });
    }
    return LowerCaseForm(a) == LowerCaseForm(b);
}
