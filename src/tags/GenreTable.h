#pragma once

#include <string>

// The genre number of an ID3v1 tag turned into the name the user sees: 0..147 and 255
// ("None"); every other number gives "".
std::string GenreName(int number);

// The numbers that have a name, in table order: 0..147, then 255.
inline constexpr int NamedGenreCount = 149;
int NamedGenreNumber(int position);  // position 0 .. NamedGenreCount - 1
