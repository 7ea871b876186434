#pragma once

#include <optional>
#include <string_view>

class clsMain;

// How the jukebox reads the text fields of a song record.

// A song is missing when its Present field reads as the number 0. Any other text (also an
// empty one, which the missing-file check turns into "0" or "1" before any grouping) keeps
// the song, so no song item is ever dropped on a guess.
bool IsMarkedMissing(std::string_view present);

// The rank as the number of its icon; a rank that is not a whole number shows as the worst
// rank, 2, which is also the rank every new song starts with.
int RankNumber(std::string_view rank);

// The library record a song item with this key stands for, when the item lives: its key is
// a record number of the library and that song is not marked missing. None for a dead item,
// which the next display of its folder drops.
std::optional<long> LiveRecordOfKey(std::string_view key, const clsMain& library);
