/*
 * Adds the name column first, since the list pane reads column 0 as the song's own text.
 */
#include "explorer/SongListColumns.h"

#include "explorer/JukeBoxTree.h"

void AddSongListColumns(JukeBoxTree& tree) {
    tree.AddColumn(NameColumnHeader, 500, 0);
    const int key = tree.AddColumn(KeyColumnHeader, 10, 2);
    tree.SetColumnHidden(key, true);
}
