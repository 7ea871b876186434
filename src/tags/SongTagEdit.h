#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The tags a person edits of a song, as UTF-8: what the song's ID3v2 tag says, or its
// ID3v1 block where the ID3v2 tag lacks a field (as the filing reads them).
struct EditableSongTags {
    std::string Title, Artist, Album, Track, Year, Genre, Comment;
    bool operator==(const EditableSongTags&) const = default;
};

// What an edit writes: only the fields given; the others stay as each song has them. An
// empty text clears its field.
struct SongTagChanges {
    std::optional<std::string> Title, Artist, Album, Track, Year, Genre, Comment;
    // The rating of the song's popularimeter of the e-mail "ovrane": 0 removes that frame.
    std::optional<int> Rating;
    bool Empty() const { return !Title && !Artist && !Album && !Track && !Year && !Genre && !Comment && !Rating; }
};

// The editable tags of the song at `path`. False, with empty values, when the file cannot
// be read or holds no MP3 audio.
bool ReadEditableSongTags(const std::string& path, EditableSongTags& tags);
// The same of a song's bytes.
bool EditableSongTagsOf(std::string_view song, EditableSongTags& tags);

// The rating of the song's popularimeter (POPM) frame, the one of the e-mail "ovrane" first,
// else the first; none without such a frame.
std::optional<int> PopularimeterRatingOf(std::string_view song);

// The whole song with `changes` made to both its tags, or none when the bytes are no MP3
// that TagLib takes (the song then stays as it is). The ID3v2 tag keeps its version (2.3
// or 2.4; 2.2, which nothing writes any more, becomes 2.4) and every frame not edited; a
// song without one gets a 2.4 tag in UTF-8. The ID3v1 block, where the song has one, takes
// the same values as far as it holds them (30 Windows-1252 bytes a field, the genre's
// number); a song without one gets none. The audio between the tags is not touched.
std::optional<std::string> SongWithChanges(std::string_view song, const SongTagChanges& changes);

// The save of an edit into the song's file. The file is read whole, made anew with the
// changes and put in place of the old one through a new file and a rename
// (ReplaceFileAtomically), never written into: a crash, a kill or a full disk leaves the
// old song or the new one, whole. The new file keeps the old one's mode, owner and times
// where the user may (FileOwnerAndTimes.h). Reason says, in words for a message, why a
// song was not saved.
struct SongTagSave {
    bool Saved = false;
    std::string Reason;
};
SongTagSave SaveSongTagChanges(const std::string& path, const SongTagChanges& changes);
// The same save of many songs, a few dozen at a time sharing one flush of the disk
// (AtomicReplaceBatch): each song is still the old one or the new one, whole, at any
// instant. The results in the order of `paths`.
std::vector<SongTagSave> SaveSongTagChangesOfSongs(const std::vector<std::string>& paths,
                                                   const SongTagChanges& changes);
