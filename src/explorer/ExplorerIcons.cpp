#include "explorer/ExplorerIcons.h"

#include <QString>
#include <array>

// The icons live in a static library, whose resource nobody would link in without this.
static void LinkIconResource() { Q_INIT_RESOURCE(explorer_icons); }

namespace {

QIcon Resource(const QString& name) {
    static const bool linked = (LinkIconResource(), true);
    (void)linked;
    return QIcon(":/icons/" + name + ".png");
}

// Every icon is read from its picture once and then shared: the panes ask for one per
// row they lay out or paint, and reading the picture each time made every display of a
// folder decode a picture per visible row. Made on first use (a picture needs the
// application) and never destroyed, so none is taken apart after the application is gone.
struct IconSet {
    std::array<QIcon, 8> Images;
    std::array<QIcon, 4> Sorts;
    QIcon Window;
};

const IconSet& Icons() {
    static const IconSet* const icons = [] {
        auto* set = new IconSet;
        // The desktop's own folder icons where the theme has them, so the tree looks like
        // the user's file manager; ours otherwise.
        set->Images[0] = QIcon::fromTheme("folder", Resource("folder_closed"));
        set->Images[1] = QIcon::fromTheme("folder-open", Resource("folder_open"));
        for (std::size_t image = 2; image <= 7; ++image) set->Images[image] = Resource("rank" + QString::number(image));
        for (std::size_t icon = 0; icon <= 3; ++icon) set->Sorts[icon] = Resource("sort" + QString::number(icon));
        set->Window = Resource("jukebox");
        return set;
    }();
    return *icons;
}

}  // namespace

QIcon ExplorerImage(int image) {
    if (image < 0 || image > 7) return {};
    return Icons().Images[static_cast<std::size_t>(image)];
}

QIcon SortIcon(int icon) {
    if (icon < 0 || icon > 3) return {};
    return Icons().Sorts[static_cast<std::size_t>(icon)];
}

QIcon JukeBoxWindowIcon() { return Icons().Window; }
