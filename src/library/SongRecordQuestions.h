#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class clsMain;

// What the rest of the program asks about a song record, answered in one place so that the
// jukebox, the player and the library's own maintenance read the text fields alike. A
// record number outside 1..UBoundOfMp3Array() names no record.

// Directory followed by FileName of the record; "" for a number outside the library.
std::string SongPathOfRecord(const clsMain& library, long recordNumber);

// A song is missing when its Present field reads as the number 0. Any other text (also an
// empty one, which the missing-file check turns into "0" or "1" before any grouping) keeps
// the song, so no song item is ever dropped on a guess. Precondition: the record exists.
bool IsRecordPresent(const clsMain& library, long recordNumber);

// A song is unavailable when its file was not found because the disk or share it lies on
// was not there: its Present reads 0 while it keeps its path, which a missing song (Directory
// "0") never does. It keeps its places in every folder, is shown as unavailable, is not
// played, and is never a duplicate; it is present again when its disk is back. A song
// that is present, or missing, is not unavailable. Precondition: the record exists.
bool IsRecordUnavailable(const clsMain& library, long recordNumber);

// The rank as the number of its icon; a rank that is not a whole number shows as the worst
// rank, 2, which is also the rank every new song starts with. Precondition: the record
// exists.
int RankOfRecord(const clsMain& library, long recordNumber);

// The record number that a song item's "Key" text holds, whether or not the library has such
// a record; none for a text that is no number.
std::optional<long> RecordNumberOfKey(std::string_view key);

// The record numbers that the keys hold, in their order; a key that is no number gives 0,
// which names no record.
std::vector<long> RecordNumbersOfKeys(const std::vector<std::string>& keys);

// The record a key names when the library has it (present or not).
std::optional<long> RecordOfKey(std::string_view key, const clsMain& library);

// The library record a song item with this key stands for, when the item lives: its key is
// a record number of the library and that song is not marked missing (it is present, or
// unavailable). None for a dead item, which the next display of its folder drops.
std::optional<long> LiveRecordOfKey(std::string_view key, const clsMain& library);
