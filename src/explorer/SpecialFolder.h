#pragma once

#include <array>
#include <string_view>

class Folder;

// The category folders the grouping fills: the six root folders, and the nine decades
// directly under a root folder "Decades". They may be copied but not cut, deleted, renamed
// or moved. Names compare exactly, letter case included.
inline constexpr std::string_view AllSongsFolderName = "All Songs";
inline constexpr std::string_view ArtistFolderName = "Artist";
inline constexpr std::string_view GenreFolderName = "Genre";
inline constexpr std::string_view DecadesFolderName = "Decades";
inline constexpr std::string_view YearFolderName = "Year";
inline constexpr std::string_view NewSongsFolderName = "New";
inline constexpr std::array<std::string_view, 6> SpecialRootFolderNames = {
    AllSongsFolderName, ArtistFolderName, GenreFolderName, DecadesFolderName, YearFolderName, NewSongsFolderName};
inline constexpr std::array<std::string_view, 9> DecadeFolderNames = {"00's", "20's", "30's", "40's", "50's",
                                                                      "60's", "70's", "80's", "90's"};

bool IsSpecialRootFolderName(std::string_view text);
bool IsDecadeFolderName(std::string_view text);

// True for a special folder: a root folder with one of the six names, or a folder at level 1
// under a folder "Decades" with one of the nine decade names.
bool SpecialFolder(const Folder& folder);
