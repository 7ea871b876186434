#include "jukebox/JukeBoxPopupMenus.h"

#include "explorer/ExplorerIcons.h"
#include "jukebox/PopupMenu.h"

namespace {

// An item whose key text is its caption.
void AddNamed(PopupMenu& menu, const QString& caption, int parent = 0, const QIcon& icon = {}) {
    menu.AddItem(caption, caption, parent, icon);
}

}  // namespace

void FillNodePopMenu(PopupMenu& menu) {
    AddNamed(menu, "Play All Songs in Folder");
    AddNamed(menu, "Play Selected Songs");
    menu.AddItem("-", "");
    menu.AddItem("Cu&t", "Cut");
    menu.AddItem("&Copy", "Copy");
    menu.AddItem("&Paste", "Paste");
    menu.AddItem("&Delete", "Delete");
    menu.AddItem("-", "");
    AddNamed(menu, "Rank it - Best", 0, ExplorerImage(7));
    for (const int rank : {6, 5, 4, 3}) menu.AddItem("", "", 0, ExplorerImage(rank));
    AddNamed(menu, ".  .  .   to worst", 0, ExplorerImage(2));
    menu.AddItem("-", "");
    AddNamed(menu, "Change Background Picture . . .");
    menu.InsertItemBefore(3, "Edit Tags . . .", "Edit Tags . . .");
}

void FillmcPopMenu(PopupMenu& menu) {
    AddNamed(menu, "Play All Songs in Folder");
    menu.AddItem("-", "");
    const int newFolder = menu.AddItem("New Folder", "");
    AddNamed(menu, "Add Folder to Selected Folder", newFolder);
    AddNamed(menu, "Add Folder to Root", newFolder);
    menu.AddItem("Cu&t", "Cut");
    menu.AddItem("&Copy", "Copy");
    menu.AddItem("&Paste", "Paste");
    menu.AddItem("&Delete", "Delete");
    menu.AddItem("-", "");
    AddNamed(menu, "Sort Nodes");
    menu.AddItem("-", "");
    AddNamed(menu, "Export Playlist . . .");
}
