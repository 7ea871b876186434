#pragma once

class PopupMenu;

// The jukebox window's two popup menus: NodePopMenu of the list pane (17 items) and
// mcPopMenu of the tree pane (13 items, "New Folder" the submenu of items 4 and 5, Export
// Playlist the last). The
// item numbers are the command codes of ActOnPopUpClick, but for the list pane's "Edit Tags
// . . .", shown after "Play Selected Songs" and numbered last: the window's own command.
inline constexpr int EditTagsListItem = 17;
void FillNodePopMenu(PopupMenu& menu);
void FillmcPopMenu(PopupMenu& menu);
