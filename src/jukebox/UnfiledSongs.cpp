/*
 * Flags every row first, then clears the rows of absent songs and of songs the folder holds.
 */
#include "jukebox/UnfiledSongs.h"

#include "explorer/Folder.h"
#include "library/SongRecordQuestions.h"
#include "library/clsMain.h"

std::vector<bool> MarkUnfiledSongs(const Folder& folder, const clsMain& library) {
    const long count = library.UBoundOfMp3Array();
    std::vector<bool> flags(static_cast<std::size_t>(count) + 1, true);
    flags[0] = false;
    for (long row = 1; row <= count; ++row) {
        if (!IsRecordPresent(library, row)) flags[static_cast<std::size_t>(row)] = false;
    }
    for (const SongItem& song : folder.Songs()) {
        // Two items with the same record clear the same flag twice, which changes nothing.
        if (const auto record = RecordOfKey(song.Key, library)) flags[static_cast<std::size_t>(*record)] = false;
    }
    return flags;
}
