#include "jukebox/KeptTagsUpkeep.h"

#include <algorithm>
#include <string>
#include <thread>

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

// Whether the song of `row` is one `which` names: present, and with kept tags read from a
// file that changed since (Changed: one stat), or without any (NeverRead).
bool IsWanted(const clsMain& library, long row, Which which) {
    if (row < 1 || row > library.UBoundOfMp3Array() || library.Mp3Text(Present, row) != "1") return false;
    const bool kept = library.HasKeptTags(row);
    if (kept != (which == Which::Changed)) return false;
    if (!kept) return true;
    const auto now = SizeAndChangeOfFile(PathOfRow(library, row));
    return now && !(SongFileState{now->Size, now->ChangedNanoseconds} == library.KeptTagsFileState(row));
}

// The rows of `rows` (every row when none) that `which` names, in their order. The stats
// of a large library are asked on a few threads at once, which only read the library: each
// waits on the file system far more than it computes, and one after another 100,000 of them
// would be most of a later start.
std::vector<long> WantedRows(const clsMain& library, const std::vector<long>* rows, Which which) {
    const std::size_t count = rows != nullptr ? rows->size() : static_cast<std::size_t>(library.UBoundOfMp3Array());
    const auto rowAt = [&](std::size_t k) { return rows != nullptr ? (*rows)[k] : static_cast<long>(k) + 1; };
    constexpr std::size_t RowsForAThread = 4096;
    const std::size_t threads =
        which == Which::Changed
            ? std::clamp<std::size_t>(count / RowsForAThread, 1, std::max(1u, std::thread::hardware_concurrency()))
            : 1;
    std::vector<std::vector<long>> found(std::min<std::size_t>(threads, 8));
    const auto look = [&](std::size_t part) {
        const std::size_t from = count * part / found.size(), to = count * (part + 1) / found.size();
        for (std::size_t k = from; k < to; ++k) {
            if (IsWanted(library, rowAt(k), which)) found[part].push_back(rowAt(k));
        }
    };
    std::vector<std::thread> others;
    for (std::size_t part = 1; part < found.size(); ++part) others.emplace_back(look, part);
    look(0);
    for (std::thread& other : others) other.join();
    std::vector<long> wanted;
    for (const std::vector<long>& part : found) wanted.insert(wanted.end(), part.begin(), part.end());
    return wanted;
}

long ReadSongs(clsMain& library, const std::vector<long>* rows, Which which) {
    SongTagReader reader(std::size_t{64} << 10, true, true);
    SongTags tags;
    long read = 0;
    for (const long row : WantedRows(library, rows, which)) {
        if (!reader.Read(PathOfRow(library, row), tags)) continue;
        library.KeepTags(row, KeptTagsOfSong(tags), FileStateOfSong(tags));
        ++read;
    }
    if (read > 0) library.Save();
    return read;
}

long ReadAllSongs(clsMain& library, Which which) { return ReadSongs(library, nullptr, which); }

}  // namespace

long ReadTagsOfChangedSongs(clsMain& library) { return ReadAllSongs(library, Which::Changed); }

long ReadTagsOfChangedSongs(clsMain& library, const std::vector<long>& rows) {
    return ReadSongs(library, &rows, Which::Changed);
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
