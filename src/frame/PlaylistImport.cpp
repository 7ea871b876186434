#include "frame/PlaylistImport.h"

#include <filesystem>

#include "explorer/JukeBoxTree.h"
#include "frame/SongFileDrop.h"
#include "jukebox/PlaylistEntries.h"
#include "library/SongRecordQuestions.h"
#include "library/clsMain.h"
#include "platform/AtomicFile.h"
#include "platform/TextCase.h"
#include "platform/FolderListing.h"
#include "platform/PathHelpers.h"

namespace {

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "%20" and the like undone; a "%" that starts no escape stays.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (text[at] == '%' && at + 2 < text.size()) {
            const int high = HexValue(text[at + 1]), low = HexValue(text[at + 2]);
            if (high >= 0 && low >= 0) {
                out += static_cast<char>(high * 16 + low);
                at += 2;
                continue;
            }
        }
        out += text[at];
    }
    return out;
}

// "http://...", "file:///...": a scheme is two or more letters, digits, "+", "-" or "." before
// a colon, the first a letter (a drive letter is one letter alone).
std::size_t SchemeLength(std::string_view entry) {
    const auto schemeCharacter = [](char c) {
        return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
    };
    if (entry.empty() || !IsAsciiLetter(entry.front())) return 0;
    std::size_t at = 1;
    while (at < entry.size() && schemeCharacter(entry[at])) ++at;
    return at >= 2 && entry.substr(at, 1) == ":" ? at : 0;
}

// A path of the Windows computer the list was made on: a drive letter or a share.
bool IsForeignAbsolutePath(std::string_view path) {
    return (path.size() >= 3 && IsAsciiLetter(path[0]) && path[1] == ':' && path[2] == '/') || path.rfind("//", 0) == 0;
}

// The last folder's name and the file name of a path, "" for either that it lacks.
std::pair<std::string, std::string> LastFolderAndName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return {"", path};
    const std::string name = path.substr(slash + 1);
    const std::size_t before = slash == 0 ? std::string::npos : path.find_last_of('/', slash - 1);
    const std::string folder = path.substr(before == std::string::npos ? 0 : before + 1,
                                           slash - (before == std::string::npos ? 0 : before + 1));
    return {folder, name};
}

std::string NameKey(const std::string& name) { return LowerCaseForm(name); }
std::string FolderAndNameKey(const std::string& folder, const std::string& name) {
    return LowerCaseForm(folder) + "/" + LowerCaseForm(name);
}

}  // namespace

PlaylistSongFinder::PlaylistSongFinder(const clsMain& library) : Library(library) {
    for (long row = 1; row <= library.UBoundOfMp3Array(); ++row) {
        if (!IsRecordPresent(library, row)) continue;
        const auto [folder, name] = LastFolderAndName(SongPathOfRecord(library, row));
        if (name.empty()) continue;
        ByFolderAndName.emplace(FolderAndNameKey(folder, name), row);
        const auto [place, added] = ByName.emplace(NameKey(name), row);
        if (!added) place->second = 0;
    }
}

std::string PlaylistSongFinder::PathOfEntry(std::string_view entry, const std::string& listFolder) {
    std::string path;
    const std::size_t scheme = SchemeLength(entry);
    if (scheme > 0) {
        std::string_view rest = entry.substr(scheme + 1);
        if (LowerCaseForm(entry.substr(0, scheme)) != "file") return "";
        // file:///music/a.mp3, file://localhost/music/a.mp3, file:/music/a.mp3
        if (rest.rfind("//", 0) == 0) {
            rest.remove_prefix(2);
            const std::size_t slash = rest.find('/');
            const std::string_view host = rest.substr(0, slash);
            if (!host.empty() && host != "localhost") return "";
            rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
        }
        path = PercentDecoded(rest);
        // A Windows drive in a URL: file:///C:/Music/a.mp3.
        if (path.size() >= 3 && path[0] == '/' && IsAsciiLetter(path[1]) && path[2] == ':') path.erase(0, 1);
    } else {
        path = std::string(entry);
    }
    // A list from a Windows computer separates with backslashes; a backslash is seldom part
    // of a file name here, and never of one such a list names.
    for (char& c : path)
        if (c == '\\') c = '/';
    if (path.empty()) return "";
    if (path.front() != '/' && !IsForeignAbsolutePath(path)) path = listFolder + path;
    if (IsForeignAbsolutePath(path)) return path;
    return std::filesystem::path(path).lexically_normal().string();
}

std::string PlaylistSongFinder::FileOfEntry(std::string_view entry, const std::string& listFolder) const {
    const std::string path = PathOfEntry(entry, listFolder);
    if (path.empty()) return "";
    const auto [folder, name] = LastFolderAndName(path);
    if (name.empty() || !MatchesSongPattern(name)) return "";
    if (!IsForeignAbsolutePath(path) && FileExists(path)) return path;
    const auto inFolder = ByFolderAndName.find(FolderAndNameKey(folder, name));
    if (inFolder != ByFolderAndName.end()) return SongPathOfRecord(Library, inFolder->second);
    const auto named = ByName.find(NameKey(name));
    if (named != ByName.end() && named->second != 0) return SongPathOfRecord(Library, named->second);
    return "";
}

PlaylistImport::PlaylistImport(clsMain& library, SongFileDrop& drop) : Library(library), Drop(drop) {}

PlaylistImportResult PlaylistImport::ImportInto(const JukeBoxWindowEntry& window, Folder& folder,
                                                const std::string& listPath) {
    PlaylistImportResult result;
    const PlaylistRead list = ReadPlaylistFile(listPath);
    if (!list.Read) return result;
    result.Read = true;
    result.Listed = static_cast<int>(list.Entries.size());
    const std::string listFolder = listPath.substr(0, listPath.find_last_of('/') + 1);
    const PlaylistSongFinder finder(Library);
    std::vector<std::string> files;
    files.reserve(list.Entries.size());
    for (const std::string& entry : list.Entries) files.push_back(finder.FileOfEntry(entry, listFolder));

    std::vector<std::string> newFiles;
    for (const std::string& file : files)
        if (!file.empty()) newFiles.push_back(file);
    const std::unordered_map<std::string, long> recordOf = Drop.RecordsOfSongFiles(newFiles);
    std::vector<long> records;
    for (std::size_t k = 0; k < files.size(); ++k) {
        const auto record = files[k].empty() ? recordOf.end() : recordOf.find(files[k]);
        if (record == recordOf.end() || !IsRecordPresent(Library, record->second)) {
            result.NotFound.push_back(list.Entries[k]);
            continue;
        }
        records.push_back(record->second);
    }
    result.Added = Drop.AddSongsToFolder(window, folder, records, true);
    return result;
}

std::string PlaylistFolderName(const JukeBoxTree& tree, const std::string& listPath) {
    std::string base = NameWithoutExtension(listPath);
    if (base.empty()) base = "Playlist";
    const auto taken = [&](const std::string& name) {
        for (int k = 0; k < tree.RootCount(); ++k)
            if (tree.Root(k)->Text() == name) return true;
        return false;
    };
    std::string name = base;
    for (int number = 2; taken(name); ++number) name = base + " " + std::to_string(number);
    return name;
}

std::string SongsNotFoundMessage(const PlaylistImportResult& result, const std::string& listName) {
    if (result.NotFound.empty()) return "";
    std::string message = std::to_string(result.NotFound.size()) + " of " + std::to_string(result.Listed) +
                          (result.Listed == 1 ? " song of " : " songs of ") + listName +
                          (result.NotFound.size() == 1 ? " was not found: " : " were not found: ");
    constexpr std::size_t Named = 10;
    for (std::size_t k = 0; k < result.NotFound.size() && k < Named; ++k) {
        std::string entry = result.NotFound[k];
        if (entry.size() > 200) entry = entry.substr(0, 200) + "...";
        message += (k == 0 ? "" : ", ") + entry;
    }
    if (result.NotFound.size() > Named) message += " and " + std::to_string(result.NotFound.size() - Named) + " more";
    return message + ".";
}

std::string PlaylistNotReadMessage(const std::string& listPath) {
    return "The playlist " + listPath + " could not be read: it is not there, it is no file, or it is larger than " +
           std::to_string(MaxPlaylistFileBytes >> 20) + " MB.";
}
