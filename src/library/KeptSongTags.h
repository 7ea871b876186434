#pragma once

#include <cstdint>
#include <string>

// What the library keeps of a song's tags beside its record, so that the song list can show
// songs rather than file names, and sort and filter them, without opening their files: the
// values the category filing reads (the ID3v2 tag first, the ID3v1 block for what it lacks,
// the genre table's names), and how long the song plays. They live in the record's fields 6
// to 12, which the design left for later; a record that never had them read has them empty.
struct KeptSongTags {
    std::string Title;
    std::string Artist;
    std::string Album;
    int Track = 0;  // the track's number, 0 when the tag gives none
    std::string Year;
    std::string Genre;
    long Seconds = -1;  // how long the song plays, -1 when unknown
    bool operator==(const KeptSongTags&) const = default;
};

// What tells whether a song's file changed since its tags were read: another tagger that
// rewrites the tags changes the file's size or its time of last change, or both.
struct SongFileState {
    std::uint64_t Size = 0;
    std::int64_t ChangedNanoseconds = 0;
    bool operator==(const SongFileState&) const = default;
};

// The record's fields that hold them.
enum KeptTagField : int {
    KeptTitle = 6,
    KeptArtist = 7,
    KeptAlbum = 8,
    KeptTrack = 9,
    KeptYear = 10,
    KeptGenre = 11,
    KeptFileState = 12,  // "<seconds> <size> <nanoseconds of the last change>"; empty: never read
};
