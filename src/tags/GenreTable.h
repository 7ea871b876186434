#pragma once

#include <string>

// The genre number of an ID3v1 tag turned into the name the user sees: 0..147 and 255
// ("None"); every other number gives "".
std::string GenreName(int number);

// The name a song of the genre number is filed under: the table's name, and for 148..191
// the name the taggers of today give the number ("Abstract" .. "Psybient"); "" for the
// numbers without a name.
std::string FiledGenreName(int number);
inline constexpr int FiledGenreCount = 192;  // 0 .. 191 are named

// The numbers that have a name, in table order: 0..147, then 255.
inline constexpr int NamedGenreCount = 149;
int NamedGenreNumber(int position);  // position 0 .. NamedGenreCount - 1
