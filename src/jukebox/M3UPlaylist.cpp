#include "jukebox/M3UPlaylist.h"

#include <algorithm>

#include "jukebox/CategoryGrouping.h"
#include "jukebox/FolderSongFiles.h"
#include "platform/AtomicFile.h"
#include "tags/MP3TagEditor.h"
#include "tags/Mp3Duration.h"

namespace {

std::string NameWithoutExtension(const std::string& path) {
    std::string name = path.substr(path.find_last_of('/') + 1);
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) name.erase(dot);
    return name;
}

std::string TitleOf(MP3TagEditor& tags, const std::string& path) {
    std::string title;
    if (tags.LoadMP3(path) && tags.TagExists()) title = CleanTagText(tags.Title());
    if (title.empty()) title = NameWithoutExtension(path);
    std::replace_if(
        title.begin(), title.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    return title;
}

}  // namespace

std::string M3UPlaylistText(const Folder& folder, const clsMain& library) {
    std::string text = "#EXTM3U\n";
    MP3TagEditor tags;
    for (const SongFile& song : FolderSongFiles(folder, library, false)) {
        if (song.Path.find_first_of("\r\n") != std::string::npos) continue;
        const auto duration = ReadMp3Duration(song.Path);
        text +=
            "#EXTINF:" + std::to_string(duration ? duration->Seconds() : -1L) + "," + TitleOf(tags, song.Path) + "\n";
        text += song.Path + "\n";
    }
    return text;
}

bool ExportFolderPlaylist(const Folder& folder, const clsMain& library, const std::string& path) {
    return ReplaceFileAtomically(path, M3UPlaylistText(folder, library));
}
