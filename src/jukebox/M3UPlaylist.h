#pragma once

#include <string>

class Folder;
class clsMain;

// A jukebox folder's songs as an extended M3U playlist, which other players and phones
// read: "#EXTM3U", then for each song "#EXTINF:<seconds>,<title>" and its absolute path, in
// the folder's order, every line ended by LF. The text is UTF-8: titles come from the tag's
// Windows-1252 as UTF-8, paths are the bytes the file system gave. A song whose tags the
// library keeps is named by them (title and length) without its file being read.
//
// Only songs that can be played now are listed (FolderSongFiles.h); a path holding a line
// break cannot be a line of the list and is left out as well. The title is the tag's title
// when there is one, else the file name without its extension; a line break in it becomes a
// blank. The seconds are how long the file plays (Mp3Duration.h), -1 when its frames cannot
// be read.
//
// With `relativeTo` (a folder, ending with the separator: the list's own), each path is
// written relative to it ("../Album/song.mp3"), so that a player on another computer finds
// the songs when the list is copied with them.
std::string M3UPlaylistText(const Folder& folder, const clsMain& library, const std::string& relativeTo = "");

// Writes that playlist to `path`, replacing the file atomically, its paths relative to the
// list's folder when `relativePaths`. False, and an existing file left as it was, when it
// could not be written.
bool ExportFolderPlaylist(const Folder& folder, const clsMain& library, const std::string& path,
                          bool relativePaths = false);
