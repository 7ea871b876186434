#pragma once

#include <vector>

#include "library/KeptSongTags.h"

class Folder;
class clsMain;
class SongTagReader;
struct SongTags;

// What the library keeps of a song's tags, from what the tag reader read of its file: the
// texts as the filing files them (CleanTagText), so that a song filed from its kept tags
// goes where a song filed from its file goes.
KeptSongTags KeptTagsOfSong(const SongTags& tags);
SongFileState FileStateOfSong(const SongTags& tags);

// Reads again the tags of every present song whose kept tags were read from its file as it
// no longer is (another tagger wrote it: its size or time of last change differ), asking
// the file system for each song's size and time, which costs a stat a song and opens no
// file that did not change. A song without kept tags is left to the filing, which reads it
// when it files it. The category folders are not filed again. Saves the library when a
// song's tags were read. Returns how many were.
long ReadTagsOfChangedSongs(clsMain& library);
// The same for the songs of `rows` alone (the songs of a folder being shown).
long ReadTagsOfChangedSongs(clsMain& library, const std::vector<long>& rows);
// The records of the folder's songs that live (LiveRecordOfKey), in list order.
std::vector<long> LiveRecordsOf(const Folder& folder, const clsMain& library);

// Reads the tags of every present song that has none kept (a library saved before the
// tags were kept, or a song whose file could not be read when it was filed): each such
// file is opened once. Saves the library when a song's tags were read. Returns how many
// were.
long ReadTagsOfSongsNeverRead(clsMain& library);
