/*
 * Turns a chosen name, or a window's folder and caption, into the path a jukebox is written to.
 * SaveAsFileName and SavePathOf work on text alone; ExistingFileNamedLike then reads the folder,
 * so it has to come last, on the finished name.
 */
#include "frame/JukeBoxFileNames.h"

#include "platform/FolderListing.h"
#include "platform/PathHelpers.h"
#include "platform/TextCase.h"

namespace {

constexpr std::string_view Extension = ".juk";

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string SaveAsFileName(const std::string& chosen) {
    std::string name = TrimBlanks(chosen);
    const std::size_t separator = name.find_last_of(PathSeparator);
    const std::size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    name = name.substr(0, nameStart) + LowerCaseForm(std::string_view(name).substr(nameStart));
    // Tested after lowering, so "Rock.JUK" counts as having its extension and only a name like
    // "Rock" gains one.
    if (!EndsWith(name, Extension)) name += Extension;
    while (name.find(".juk.juk") != std::string::npos) name.resize(name.size() - Extension.size());
    return name;
}

std::string SavePathOf(const std::string& fileLocation, const std::string& caption) {
    return fileLocation + LowerCaseForm(caption) + std::string(Extension);
}

std::string ExistingFileNamedLike(const std::string& path) {
    const std::size_t separator = path.find_last_of(PathSeparator);
    const std::string folder = separator == std::string::npos ? std::string(".") : path.substr(0, separator + 1);
    const std::string name = separator == std::string::npos ? path : path.substr(separator + 1);
    const std::string wanted = LowerCaseForm(name);
    std::string found;
    bool exact = false;
    ListFolderEntries(
        folder, FolderLinkRule::Follow, [](const auto&) { return true; },
        [&](const ListedFolderEntry& entry) {
            if (entry.Name == name) {
                exact = true;  // the exact name is there: it wins over any other spelling
                return false;
            }
            // The first other spelling is kept, but the listing goes on, as the exact name may
            // still follow.
            if (found.empty() && LowerCaseForm(entry.Name) == wanted && entry.IsFile()) found = entry.Name;
            return true;
        });
    if (exact) return path;
    if (found.empty()) return path;
    // The folder part stays as given: "/m/rock.juk" loses its last 8 characters and "/m/" is
    // joined to "Rock.juk".
    return path.substr(0, path.size() - name.size()) + found;
}
