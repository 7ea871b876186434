#pragma once

#include <string>
#include <string_view>

// How the genre of a song's tag is spelled as a folder name: one name for each genre the
// table knows, whichever way a tagger wrote it.
namespace GenreSpelling {

// The genre an ID3v2 genre value names: "(17)", "17", "Rock" and "(17)Rock" all name the
// genre of the table ("Rock"); a name is matched without regard to case and spelled as
// the table spells it. A number the table has no name for, and a value that holds
// nothing, give ""; any other text is a genre of its own, taken as written.
std::string GenreOfText(std::string_view value);

// The name a genre number (an ID3v1 genre byte) files under; "" for a number without one.
const std::string& NameOfGenreNumber(int number);

}  // namespace GenreSpelling
