#include "jukebox/FolderSongFiles.h"

#include "explorer/Folder.h"
#include "library/SongRecordQuestions.h"
#include "platform/AtomicFile.h"

std::vector<SongFile> FolderSongFiles(const Folder& folder, const clsMain& library, bool selectedOnly) {
    std::vector<SongFile> files;
    for (const SongItem& song : folder.Songs()) {
        if (selectedOnly && !song.Selected) continue;
        const auto record = LiveRecordOfKey(song.Key, library);
        // An unavailable song stays in its folder but its disk is not there to play from.
        if (!record || IsRecordUnavailable(library, *record)) continue;
        std::string path = SongPathOfRecord(library, *record);
        // A NUL would cut the path short and name some other file.
        if (path.find('\0') != std::string::npos || !FileExists(path)) continue;
        files.push_back({*record, std::move(path)});
    }
    return files;
}
