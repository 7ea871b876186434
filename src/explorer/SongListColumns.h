#pragma once

class JukeBoxTree;

// The list pane's two columns, as every jukebox window has them: the song name (the header
// text changes with sorting) and the hidden "Key" column with the record number.
inline constexpr const char* NameColumnHeader = "Name    --        (click to sort)";
inline constexpr const char* KeyColumnHeader = "Key";

void AddSongListColumns(JukeBoxTree& tree);
