#include "jukebox/M3UPlaylist.h"

#include <algorithm>
#include <filesystem>

#include "jukebox/CategoryGrouping.h"
#include "jukebox/FolderSongFiles.h"
#include "library/clsMain.h"
#include "platform/AtomicFile.h"
#include "platform/PathHelpers.h"
#include "tags/MP3TagEditor.h"
#include "tags/Mp3Duration.h"

namespace {

// The song's title: the one the library keeps of it, else the one its tag holds.
std::string TitleOf(MP3TagEditor& tags, const clsMain& library, const SongFile& song) {
    std::string title;
    if (library.HasKeptTags(song.Record))
        title = library.Mp3Text(KeptTitle, song.Record);
    else if (tags.LoadMP3(song.Path) && tags.TagExists())
        title = CleanTagText(tags.Title());
    if (title.empty()) title = NameWithoutExtension(song.Path);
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
        // The length the library keeps, else the file's frames walked.
        long seconds = -1;
        if (library.HasKeptTags(song.Record)) {
            seconds = library.KeptTagsOf(song.Record).Seconds;
        } else if (const auto duration = ReadMp3Duration(song.Path)) {
            seconds = duration->Seconds();
        }
        text += "#EXTINF:" + std::to_string(seconds) + "," + TitleOf(tags, library, song) + "\n";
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
