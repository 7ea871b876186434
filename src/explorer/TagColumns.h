#pragma once

#include <string>
#include <string_view>

struct KeptSongTags;

// The list pane's columns beside the design's name column: what the library keeps of each
// song's tags (KeptSongTags.h). They follow the tree's own columns ("Name ...", the hidden
// "Key") in the list's model, in this order; the tree and the jukebox file know nothing of
// them.
enum class TagColumn { Title, Artist, Album, Track, Year, Genre, Length };
inline constexpr int TagColumnCount = 7;

// The header text, which is also the column's name in the per-user column settings.
const char* TagColumnHeader(TagColumn column);
// The column whose header text is `name`, exactly; false when none is.
bool TagColumnNamed(std::string_view name, TagColumn& column);
// Artist, Album and Length show until the user chooses otherwise.
bool TagColumnShownByDefault(TagColumn column);
int TagColumnDefaultWidth(TagColumn column);
// Numbers line up on the right (the design's format value 1), texts on the left (0).
int TagColumnFormatValue(TagColumn column);

// What the column shows of the tags: the text as kept, the track without a leading zero,
// the length as minutes and seconds ("3:07", "62:05"); "" for a value the tags lack (a
// track of 0, a length that is unknown).
std::string TagColumnText(const KeptSongTags& tags, TagColumn column);
std::string LengthText(long seconds);
