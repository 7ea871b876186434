#pragma once

#include <QIcon>

// The icons both panes share, drawn for this program (scripts/draw-icons.sh) and kept in a
// resource: image 0 and 1 are the closed and the open folder, 2 to 7 the ranks from worst
// to best (32 x 16, a meter of six bars); the sort icons 0 to 3 belong to the name column's header; and the jukebox
// window's own icon. An index without an icon gives an empty icon.
QIcon ExplorerImage(int image);
QIcon SortIcon(int icon);
QIcon JukeBoxWindowIcon();
