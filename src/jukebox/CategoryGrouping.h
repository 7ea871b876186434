#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "jukebox/JukeBoxWindowEntry.h"

class clsMain;

// Files the songs that are new to a jukebox (present in the library, not yet in its root
// folder "All Songs") into its category folders: every one into "All Songs", into "New"
// unless `newSwitch` is 1, and by its tags (SongTagReader: the ID3v2 field where the file's
// ID3v2 tag has it, the ID3v1 field otherwise) under "Artist" and "Year" (first child whose
// text begins the name, without regard to case; a new child otherwise), into the decade
// folder under "Decades" and under "Genre" (child of exactly that name). Songs without a
// tag go only into "All Songs" and "New". A year files only when it is a whole number other
// than 0 and does not start with NUL; its third character picks the decade ("0" = "00's",
// "2".."9" = "20's".."90's").
//
// `jukeboxes` are the open jukebox windows, most recently opened first; those whose caption
// equals `caption` take part, every one when `caption` is "". Each is marked changed and
// its selected folder refreshed for display. When `recordOrder` is false the library is
// first sorted by record number. Shows nothing and reports nothing: a missing category
// folder only leaves its part out.
void GroupNewSongs(clsMain& library, const std::vector<JukeBoxWindowEntry>& jukeboxes, long newSwitch,
                   bool recordOrder, const std::string& caption);

// The text up to its first NUL, with every "[" and "]" replaced by a blank, then without
// blanks at either end.
std::string CleanTagText(std::string_view text);
