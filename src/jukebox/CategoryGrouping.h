#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "jukebox/JukeBoxWindowEntry.h"

class JukeBoxTree;
class clsMain;

// Files the songs that are new to a jukebox (present in the library, not yet in its root
// folder "All Songs") into its category folders: every one into "All Songs", into "New"
// unless `newSwitch` is 1, and by its tags (SongTagReader: the ID3v2 field where the file's
// ID3v2 tag has it, the ID3v1 field otherwise) under "Artist", "Year", "Decades" and
// "Genre". Songs without a tag go only into "All Songs" and "New".
// - Artist: into the child of the artist's name, or of an artist it joins ("The Beatles"
//   takes "The Beatles & Friends", never "The Beatles Revival"; CategoryChildren).
// - Year: a whole number other than 0 that does not start with NUL; into the child of the
//   year's text, else the first child whose text begins it (the prefix rule, without regard
//   to case: "199" takes 1999).
// - Decades (only with a year that files): "20's" .. "90's" take 1920..1999 and "00's"
//   2000..2009, when the jukebox has them; every other year of four digits goes into a
//   folder of its decade's four digits ("1900's", "2010's"). Other years file no decade.
// - Genre: a known genre into the child of exactly its name, a genre of its own into the
//   child of its name without regard to case (GenreSpelling, CategoryChildren).
// A child that takes the song is found, or else made where the folder sort puts it among
// its siblings (the siblings keep their order).
//
// `jukeboxes` are the open jukebox windows, most recently opened first; those whose caption
// equals `caption` take part, every one when `caption` is "". Each is marked changed and
// its selected folder refreshed for display. When `recordOrder` is false the library is
// first sorted by record number. Shows nothing and reports nothing: a missing category
// folder only leaves its part out.
void GroupNewSongs(clsMain& library, const std::vector<JukeBoxWindowEntry>& jukeboxes, long newSwitch, bool recordOrder,
                   const std::string& caption);

// The text up to its first NUL, with every "[" and "]" replaced by a blank, then without
// blanks at either end.
std::string CleanTagText(std::string_view text);

// A song's values that decide its category folders.
struct SongCategoryValues {
    std::string Artist, Year, Genre;
};

// After a song's tags changed from `before` to `after`: in a jukebox whose "All Songs" holds
// the song of `row`, each category whose value changed (artist; year, with its decade;
// genre) takes the song out of the folders under it and files it where the new value
// belongs, by the rules above, a new folder made where needed; a folder the move emptied
// goes (but for the decade folders "20's" .. "00's"). "All Songs", "New" and every folder
// outside the categories keep the song where it is. True when the jukebox changed.
bool RefileSongInCategories(JukeBoxTree& tree, clsMain& library, long row, const SongCategoryValues& before,
                            const SongCategoryValues& after);
