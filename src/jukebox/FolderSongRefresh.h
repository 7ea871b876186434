#pragma once

#include <string>

class Folder;
class JukeBoxTree;
class clsMain;
struct SongItem;

// Readies a folder's songs for display: drops every song item whose key is not a record of
// the library (not a number, below 1, above the record count) or whose record is marked
// missing, and gives each remaining item the text "<position + 1>.  <file name>" and its
// record's rank as both images; an item whose song is unavailable (its disk is not there)
// stays, marked to be shown greyed. The list is replaced in one step. Nothing when `folder` is
// none.
void RefreshFolderSongs(JukeBoxTree& tree, Folder* folder, const clsMain& library);

// A song's tool tip in the list: its whole file name, which a narrow list cuts off, and on a
// line of its own the folder it is in, then a line each for the title, artist and album the
// library keeps of its tags ("Title: ..."), those it has. "" for an item whose key names no
// library record.
std::string SongToolTip(const SongItem& song, const clsMain& library);
