#pragma once

#include <string>
#include <string_view>
#include <vector>

class Folder;
class clsMain;

// The filter of a song list: the words typed, each in its search form (SearchForm.h), split
// at blanks. No words (an empty text, or only blanks) let every song through.
std::vector<std::string> FilterWords(std::string_view typed);

// The positions, in folder order, of the songs whose file name, title, artist or album hold
// every word (each word in any one of them). A song item whose key names no record holds
// nothing and is left out when there are words. The folder itself is not touched.
std::vector<int> SongPositionsMatching(const Folder& folder, const clsMain& library,
                                       const std::vector<std::string>& words);
