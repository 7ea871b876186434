#pragma once

class clsMain;

#include <string>

// The title and artist a song is shown with outside the program (the desktop's player
// controls): those of its ID3v2 tag, else of its ID3v1 tag, and the file's own name for a
// title the tags leave empty. The one place that decides which tag reader gives them.
struct SongTitleAndArtist {
    std::string Title;
    std::string Artist;  // "" when the tag names none
    long Seconds = -1;   // how long it plays, where the library keeps it; -1 otherwise
};

// Read from the file at `path`; a file that cannot be read has the file name as its title.
SongTitleAndArtist ReadSongTitleAndArtist(const std::string& path);

// The same from the tags the library keeps of the song at `path` (a record whose Directory
// and FileName make it), without its file being read; read from the file as above when the
// library keeps none.
SongTitleAndArtist SongTitleAndArtistOf(const clsMain& library, const std::string& path);
