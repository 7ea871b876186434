#pragma once

#include <string>
#include <vector>

// Song files as taggers of today leave them, for the benchmarks: an ID3v2.3 tag at the
// start (title, artist, album, year, genre and track, with the padding taggers leave),
// some audio, and an ID3v1 tag at the end.

// The bytes of a song with both tags; `audioBytes` of audio between them.
std::string SongWithBothTags(const std::string& title, const std::string& artist, const std::string& year, int genre,
                             std::size_t audioBytes);

// Gives every song of a tree laid out by MakeScanTree (without tags) both tags, 500 artists
// among them; songs of the same name in different top folders differ in length, as the songs
// of different albums do. Returns the songs' paths.
std::vector<std::string> GiveTheTreeBothTags(const std::string& root);
