#pragma once

#include <array>
#include <string>
#include <vector>

#include "library/KeptSongTags.h"
#include "tags/SongTagEdit.h"

class JukeBoxTree;
class clsMain;
struct JukeBoxWindowEntry;

// The edit of the tags of songs chosen in a jukebox, without its window: the values the
// dialog shows, the save of what the person changed, the message on the songs that could not
// be changed, and the library's kept tags afterwards.

// The fields of the dialog, in its order.
enum class TagEditField : int { Title, Artist, Album, Track, Year, Genre, Comment };
inline constexpr int TagEditFieldCount = 7;

std::string& FieldOf(EditableSongTags& tags, TagEditField field);
void SetChange(SongTagChanges& changes, TagEditField field, std::string value);

// What the dialog shows of several songs: a field's value where every song has it alike,
// else an empty text with Differs set ("(different values)").
struct SharedSongTags {
    EditableSongTags Values;
    std::array<bool, TagEditFieldCount> Differs{};
    std::vector<long> Rows;  // the songs that can be edited, in their order
};

// The tags of the songs of `rows` as their files hold them now. A song whose file changed
// since the library kept its tags (its size or time differs from KeptTagsFileState) is read
// again, and the library keeps what was read. A missing or unavailable song, or one whose
// file cannot be read, takes no part in the shown values.
SharedSongTags SharedTagsOfSongs(clsMain& library, const std::vector<long>& rows);

// The state the library keeps beside a song's tags, of its file now; none read: all 0.
SongFileState SongFileStateOf(const std::string& path);

struct TagEditOutcome {
    struct Song {
        long Row = 0;
        KeptSongTags Before, After;  // the kept tags before the edit and after it
    };
    std::vector<Song> Changed;
    // The songs left out, each with its reason in words.
    std::vector<std::pair<long, std::string>> LeftOut;
    long Asked = 0;
    // "2 of 14 songs could not be changed: a.mp3 (the file is read-only); b.mp3 (the file is
    // missing)"; "" when every song was changed.
    std::string Message(const clsMain& library) const;
};

// Writes `changes` into every song of `rows` that can be written: missing and unavailable
// songs, and files the user may not write, are left out with their reason. Every changed
// song's kept tags take the new values and its file's new state (KeepTags).
TagEditOutcome ApplyTagEdit(clsMain& library, const std::vector<long>& rows, const SongTagChanges& changes);

// The library rows of the songs selected in the jukebox's selected folder, in list order,
// each once; none without a selected folder or song.
std::vector<long> SelectedSongRows(const JukeBoxTree& tree, const clsMain& library);

// What follows an edit in every open jukebox: a changed song whose artist, year or genre
// changed moves between the category folders (CategoryRefiling), the shown folder is
// refreshed, and each jukebox that holds a changed song is marked changed.
void FollowTagEditInJukeBoxes(clsMain& library, const std::vector<JukeBoxWindowEntry>& jukeboxes,
                              const TagEditOutcome& outcome);
