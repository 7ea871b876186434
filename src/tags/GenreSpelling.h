#pragma once

#include <string>
#include <string_view>

// How the genre of a song's tag is spelled as a folder name: one name for each genre the
// table knows, whichever way a tagger wrote it.
namespace GenreSpelling {

// The genre an ID3v2 genre value names, read as the taggers of today read it:
// - a number, "(17)" or "17", names the genre of that number (FiledGenreName: the table's
//   name, or for 148..191 today's); "RX" and "(RX)" are "Remix", "CR" and "(CR)" "Cover";
// - of several codes and a text ("(RX)(17)Rock"), the first code with a name wins, and the
//   text counts only when none has one;
// - a text that begins with a bracket is written with two ("((Weird))" is "(Weird))");
// - a text that is a spelling of a known genre (by the letters without regard to case,
//   blanks and hyphens: "hip-hop", "R&B", "Thrash Metal") gives that genre's name ("Hip
//   Hop", "Rhythm and Blues", "Trash Metal"); any other text is a genre of its own, as
//   written.
// A number without a name, and a value that holds nothing, give ""; 255 gives "None".
std::string GenreOfText(std::string_view value);

// The name a genre number (an ID3v1 genre byte) files under; "" for a number without one.
const std::string& NameOfGenreNumber(int number);

// True when `name` is the name a known genre files under (a table name, one of 148..191,
// or "None"), spelled exactly so; false for a genre of its own.
bool IsKnownGenre(std::string_view name);

}  // namespace GenreSpelling
