#include "jukebox/UnfiledSongs.h"

#include "explorer/Folder.h"
#include "jukebox/LibrarySongFields.h"
#include "library/clsMain.h"
#include "platform/NumberText.h"

std::vector<bool> MarkUnfiledSongs(const Folder& folder, const clsMain& library) {
    const long count = library.UBoundOfMp3Array();
    std::vector<bool> flags(static_cast<std::size_t>(count) + 1, true);
    flags[0] = false;
    for (long row = 1; row <= count; ++row) {
        if (IsMarkedMissing(library.Mp3Info(Present, row))) flags[static_cast<std::size_t>(row)] = false;
    }
    for (const SongItem& song : folder.Songs()) {
        const auto number = ReadWholeNumber(song.Key);
        if (number && *number >= 1 && *number <= count) flags[static_cast<std::size_t>(*number)] = false;
    }
    return flags;
}
