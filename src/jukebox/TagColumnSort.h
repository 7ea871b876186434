#pragma once

#include "explorer/TagColumns.h"

class Folder;
class JukeBoxTree;
class clsMain;

// A click on a tag column's header: the folder's songs in the order of that column's kept
// value, ascending or descending, which becomes the folder's own order as the name sort's
// does. Track numbers, years and lengths go as numbers, texts by their search form (without
// regard to case or marks); songs without the value (no tags kept, an empty text, a track of
// 0, a year that is no number) come last in either direction, and songs of equal value keep
// the order they had. The list is replaced once, as RefreshFolderSongs leaves a list:
// numbered texts, ranks as icons, items whose record is gone left out, selection kept.
void SortFolderSongsByTagColumn(JukeBoxTree& tree, Folder& folder, const clsMain& library, TagColumn column,
                                bool ascending);
