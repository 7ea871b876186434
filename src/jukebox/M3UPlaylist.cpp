#include "jukebox/M3UPlaylist.h"

#include <algorithm>
#include <filesystem>

#include "jukebox/CategoryGrouping.h"
#include "jukebox/FolderSongFiles.h"
#include "platform/AtomicFile.h"
#include "platform/PathHelpers.h"
#include "tags/MP3TagEditor.h"
#include "tags/Mp3Duration.h"

namespace {

std::string TitleOf(MP3TagEditor& tags, const std::string& path) {
    std::string title;
    if (tags.LoadMP3(path) && tags.TagExists()) title = CleanTagText(tags.Title());
    if (title.empty()) title = NameWithoutExtension(path);
    std::replace_if(
        title.begin(), title.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return title;
}

}  // namespace

std::string M3UPlaylistText(const Folder& folder, const clsMain& library, const std::string& relativeTo) {
    std::string text = "#EXTM3U\n";
    MP3TagEditor tags;
    for (const SongFile& song : FolderSongFiles(folder, library, false)) {
        if (song.Path.find_first_of("\r\n") != std::string::npos) continue;
        const auto duration = ReadMp3Duration(song.Path);
        text +=
            "#EXTINF:" + std::to_string(duration ? duration->Seconds() : -1L) + "," + TitleOf(tags, song.Path) + "\n";
        text +=
            relativeTo.empty() ? song.Path : std::filesystem::path(song.Path).lexically_relative(relativeTo).string();
        text += "\n";
    }
    return text;
}

bool ExportFolderPlaylist(const Folder& folder, const clsMain& library, const std::string& path, bool relativePaths) {
    const std::string listFolder = relativePaths ? path.substr(0, path.find_last_of('/') + 1) : "";
    return ReplaceFileAtomically(path, M3UPlaylistText(folder, library, listFolder));
}
