#include "explorer/ExplorerIcons.h"

#include <QString>

// The icons live in a static library, whose resource nobody would link in without this.
static void LinkIconResource() { Q_INIT_RESOURCE(explorer_icons); }

namespace {

QIcon Resource(const QString& name) {
    static const bool linked = (LinkIconResource(), true);
    (void)linked;
    return QIcon(":/icons/" + name + ".png");
}

}  // namespace

QIcon ExplorerImage(int image) {
    // The desktop's own folder icons where the theme has them, so the tree looks like the
    // user's file manager; ours otherwise.
    if (image == 0) return QIcon::fromTheme("folder", Resource("folder_closed"));
    if (image == 1) return QIcon::fromTheme("folder-open", Resource("folder_open"));
    if (image >= 2 && image <= 7) return Resource("rank" + QString::number(image));
    return {};
}

QIcon SortIcon(int icon) {
    if (icon < 0 || icon > 3) return {};
    return Resource("sort" + QString::number(icon));
}

QIcon JukeBoxWindowIcon() { return Resource("jukebox"); }
