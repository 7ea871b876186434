#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "explorer/TagColumns.h"

// Which columns of the song list show, in what order and how wide: the user's choice, kept
// per user and the same for every jukebox window. The design's name column is always there
// (it can move and be made narrower, never hidden); the hidden "Key" column is no part of it.
struct SongColumnLayout {
    struct Entry {
        bool IsName = false;
        TagColumn Tag = TagColumn::Title;  // when not the name column
        bool Shown = true;
        int Width = 0;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> Entries;  // every column once, left to right
    bool operator==(const SongColumnLayout&) const = default;
};

inline constexpr const char* NameColumnSettingName = "Name";
inline constexpr int NameColumnDefaultWidth = 260;
// A width outside these is no width a person gave a column.
inline constexpr int SmallestColumnWidth = 16;
inline constexpr int LargestColumnWidth = 4000;

// The name column, then Title, Artist, Album, Track, Year, Genre, Length, the default ones
// shown, each at its default width.
SongColumnLayout DefaultSongColumnLayout();

// The layout as the settings keep it: the columns left to right, separated by ";", each as
// its header name, its width and "shown" or "hidden" ("Name 260 shown;Title 180 hidden;...").
std::string SongColumnLayoutText(const SongColumnLayout& layout);

// The layout a settings text describes, read so that no damage loses the rest: an entry of
// an unknown name, or of a name already read, is passed over; a width that is no whole
// number between SmallestColumnWidth and LargestColumnWidth is the column's default width;
// a word other than "shown" or "hidden" is the column's default; the name column shows
// whatever the text says. Columns the text does not name (an empty or unreadable text
// names none) follow, in the default order, as the default layout has them.
SongColumnLayout ReadSongColumnLayout(std::string_view text);
