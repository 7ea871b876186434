#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tags/SongTagEdit.h"

class clsMain;

// A song's rank kept in its file, for a person who keeps ranks across programs: the
// popularimeter (POPM) frame of its ID3v2 tag. The ratings 1..255 map onto the ranks 3..7,
// a song without a rating (no frame, or 0) is rank 2; rank 2 is written as no frame of ours.

// The rank of a rating: 1-31 3, 32-95 4, 96-159 5, 160-223 6, 224-255 7; none or 0 2.
int RankOfRating(std::optional<int> rating);
// The rating written for a rank: 2 none (0), 3 1, 4 64, 5 128, 6 196, 7 255.
int RatingOfRank(int rank);

// The rank a song that enters the library takes from its file: its rating's, 2 without
// one. Only the ID3v2 tag is read, and taken apart only when it holds a popularimeter.
int RankOfSongFile(const std::string& path);

// Writes the ranks of the songs of `rows` into their files (the tag save), the e-mail of the
// frame "ovrane". The songs that could not be written, with their reasons, in the order met.
std::vector<std::pair<long, std::string>> WriteRanksIntoSongFiles(const clsMain& library, const std::vector<long>& rows,
                                                                  int rank);
