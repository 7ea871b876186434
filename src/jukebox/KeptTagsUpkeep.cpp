#include "jukebox/KeptTagsUpkeep.h"

#include <string>

#include "explorer/JukeBoxTree.h"
#include "jukebox/CategoryGrouping.h"
#include "library/SongRecordQuestions.h"
#include "library/SongRecord.h"
#include "library/clsMain.h"
#include "platform/FileTail.h"
#include "tags/SongTagReader.h"

KeptSongTags KeptTagsOfSong(const SongTags& tags) {
    KeptSongTags kept;
    kept.Title = CleanTagText(tags.Title);
    kept.Artist = CleanTagText(tags.Artist);
    kept.Album = CleanTagText(tags.Album);
    kept.Track = tags.Track;
    kept.Year = CleanTagText(tags.Year);
    kept.Genre = CleanTagText(tags.Genre);
    kept.Seconds = tags.Seconds;
    return kept;
}

SongFileState FileStateOfSong(const SongTags& tags) { return {tags.FileSize, tags.ChangedNanoseconds}; }

namespace {

enum class Which { Changed, NeverRead };

std::string PathOfRow(const clsMain& library, long row) {
    std::string path(library.Mp3Text(Directory, row));
    path.append(library.Mp3Text(FileName, row));
    return path;
}

// Reads the song of `row` when it is one `which` names; true when its tags were kept.
bool ReadWhereWanted(clsMain& library, long row, Which which, SongTagReader& reader, SongTags& tags) {
    if (row < 1 || row > library.UBoundOfMp3Array() || library.Mp3Text(Present, row) != "1") return false;
    const bool kept = library.HasKeptTags(row);
    if (kept != (which == Which::Changed)) return false;
    const std::string path = PathOfRow(library, row);
    if (kept) {
        const auto now = SizeAndChangeOfFile(path);
        if (!now || SongFileState{now->Size, now->ChangedNanoseconds} == library.KeptTagsFileState(row)) return false;
    }
    if (!reader.Read(path, tags)) return false;
    library.KeepTags(row, KeptTagsOfSong(tags), FileStateOfSong(tags));
    return true;
}

template <typename Rows>
long ReadSongs(clsMain& library, const Rows& rows, Which which) {
    SongTagReader reader(std::size_t{64} << 10, true, true);
    SongTags tags;
    long read = 0;
    rows([&](long row) {
        if (ReadWhereWanted(library, row, which, reader, tags)) ++read;
    });
    if (read > 0) library.Save();
    return read;
}

long ReadAllSongs(clsMain& library, Which which) {
    return ReadSongs(
        library,
        [&](auto each) {
            for (long row = 1; row <= library.UBoundOfMp3Array(); ++row) each(row);
        },
        which);
}

}  // namespace

long ReadTagsOfChangedSongs(clsMain& library) { return ReadAllSongs(library, Which::Changed); }

long ReadTagsOfChangedSongs(clsMain& library, const std::vector<long>& rows) {
    return ReadSongs(
        library,
        [&](auto each) {
            for (const long row : rows) each(row);
        },
        Which::Changed);
}

std::vector<long> LiveRecordsOf(const Folder& folder, const clsMain& library) {
    std::vector<long> rows;
    rows.reserve(static_cast<std::size_t>(folder.SongCount()));
    for (const SongItem& song : folder.Songs()) {
        if (const auto row = LiveRecordOfKey(song.Key, library)) rows.push_back(*row);
    }
    return rows;
}

long ReadTagsOfSongsNeverRead(clsMain& library) { return ReadAllSongs(library, Which::NeverRead); }
