#include "frame/frmMDIForm1.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QToolBar>

#include <algorithm>

#include "frame/FrameIcons.h"

namespace {

// One item of a menu: its name, caption and shortcut; a caption of "-" is a separator.
struct MenuItemRow {
    // Becomes the action's object name, by which handlers find the item; renaming it here cuts
    // them off. Separators leave it empty.
    const char* Name;
    const char* Caption;
    // In the text form QKeySequence reads; an empty string means no shortcut.
    const char* Shortcut;
};

struct MenuRow {
    const char* Name;
    const char* Caption;
    std::initializer_list<MenuItemRow> Items;
};

const std::initializer_list<MenuRow> FrameMenus = {
    {"mnuFile",
     "&File",
     {{"mnuNew", "&New Jukebox", "Ctrl+N"},
      {"mnuOpen", "&Open...", "Ctrl+O"},
      {"mnuClose", "&Close", ""},
      {"", "-", ""},
      {"mnuSave", "&Save", "Ctrl+S"},
      {"mnuSaveAs", "Save &As...", ""},
      {"mnuExportPlaylist", "&Export Playlist...", ""},
      {"mnuImportPlaylist", "&Import Playlist...", ""},
      {"mnuExit", "E&xit", "Ctrl+Q"}}},
    {"mnuEdit",
     "&Edit",
     {{"mnuCut", "Cu&t", "Ctrl+X"},
      {"mnuCopy", "&Copy", "Ctrl+C"},
      {"mnuPaste", "&Paste", "Ctrl+V"},
      {"mnuDelete", "Delete", "Del"},
      {"", "-", ""},
      {"mnuFind", "&Find", "Ctrl+F"},
      {"", "-", ""},
      {"mnuAddFolderToRoot", "&Add Folder To Root", ""},
      {"mnuAddFolderToSelectedFolder", "A&dd Folder To Selected Folder", ""}}},
    {"mnuSongs",
     "&Songs",
     {{"mnuNewSongsNormalLocations", "&Bring In New Songs (Look where I normally keep them)", ""},
      {"mnuNewSongsWholeComputerSearch", "B&ring In New Songs (Search my whole computer)", ""},
      {"", "-", ""},
      {"mnuPlaySeletedSongs", "&Play Selected Songs", "Ctrl+P"},
      {"mnuPlayAllTheSongInNode", "P&lay All Songs In Folder", "Ctrl+L"},
      {"mnuEditTags", "Edit &Tags...", "Ctrl+E"},
      {"mnuKeepRanksInSongFiles", "Keep Ranks In The Song Files", ""},
      {"", "-", ""},
      {"mnuNextTrack", "&Next Track", "Ctrl+T"},
      {"mnuPreviousTrack", "P&revious Track", "Ctrl+R"},
      {"mnuPause", "P&ause", "Ctrl+U"},
      {"mnuPlay", "Pla&y", "Ctrl+Y"},
      {"mnuStop", "&Stop", ""},
      {"mnuStopAfterTrack", "S&top After Track", ""},
      {"mnuCloseWinAmp", "&Close WinAmp", ""}}},
    {"mnuPicture", "&Picture", {{"mnuChangeBackgroup", "Change Backgroup Picture", ""}}},
    {"mnuWindowList",
     "&WindowList",
     {{"mnuCascade", "&Cascade", "Shift+F4"},
      {"mnuTile", "&Tile", "Shift+F5"},
      {"mnuArrageIcons", "&Arrange Icons", ""}}},
    {"mnuHelp", "&Help", {{"mnuHelpp", "&Help", "F1"}, {"mnuTip", "&Tip", ""}, {"mnuAbout", "&About", ""}}},
};

// The toolbar's tool tips by button index; "" for the two separators.
const char* const ToolTips[] = {"",
                                "Play Selected Songs",
                                "Play All Songs in Folder",
                                "Play Next Track",
                                "Play Previous Track",
                                "Pause",
                                "Play",
                                "Stop After Current Track",
                                "",
                                "Add Folder To Root",
                                "Add Folder To Current",
                                "New Juke Box",
                                "Find Song",
                                "",
                                "Bring In New Songs (Search Normal Directories)",
                                "Bring In New Songs (Search entire computer)",
                                "Background Picture",
                                "Help"};

// Buttons count from 1, so entry 0 of ToolTips is a filler and the table needs one entry more than
// this number.
constexpr int ToolbarButtonCount = 17;
// These positions must agree with the empty entries in ToolTips.
bool IsToolbarSeparator(int index) { return index == 8 || index == 13; }

// Under a different key the frame would no longer find the geometry it stored before.
const char* const GeometryKey = "Frame/Geometry";

}  // namespace

frmMDIForm1::frmMDIForm1(QWidget* parent) : QMainWindow(parent), Area(new QMdiArea(this)) {
    setObjectName("frmMDIForm1");
    setWindowTitle(FrameCaption);
    setWindowIcon(FrameIcon());
    setCentralWidget(Area);
    Area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    Area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    resize(1024, 700);
    BuildMenus();
    BuildToolbar();
    // Attached after BuildMenus, because OnMenuItem ignores a name it cannot find. A later
    // OnMenuItem call for the same name replaces the handler given here.
    OnMenuItem("mnuCascade", [this] { mnuCascade_Click(); });
    OnMenuItem("mnuTile", [this] { mnuTile_Click(); });
    OnMenuItem("mnuArrageIcons", [this] { mnuArrageIcons_Click(); });
    OnMenuItem("mnuExit", [this] { close(); });
}

void frmMDIForm1::BuildMenus() {
    std::size_t position = 0;
    for (const MenuRow& row : FrameMenus) {
        QMenu* menu = menuBar()->addMenu(row.Caption);
        menu->setObjectName(row.Name);
        Menus[position++] = menu;
        for (const MenuItemRow& item : row.Items) {
            if (std::string_view(item.Caption) == "-") {
                menu->addSeparator();
                continue;
            }
            QAction* action = menu->addAction(item.Caption);
            action->setObjectName(item.Name);
            if (*item.Shortcut != '\0') action->setShortcut(QKeySequence(item.Shortcut));
        }
    }
    // The recent files close the File menu; item 0 is their separator, hidden until needed.
    RecentFilesSeparator = Menus[0]->addSeparator();
    RecentFilesSeparator->setObjectName("mnuTheFiles0");
    RecentFilesSeparator->setVisible(false);

    // The window list follows the arrangement commands, rebuilt each time the menu opens.
    QMenu* windows = Menus[4];
    connect(windows, &QMenu::aboutToShow, this, [this, windows] {
        // The property marks what an earlier opening added, so the arrangement commands survive.
        // The loop runs over the copy that actions() returns, which lets entries be deleted on the
        // way.
        for (QAction* action : windows->actions()) {
            if (action->property("windowListEntry").toBool()) delete action;
        }
        const QList<QMdiSubWindow*> children = Area->subWindowList();
        if (children.isEmpty()) return;
        QAction* separator = windows->addSeparator();
        separator->setProperty("windowListEntry", true);
        int number = 1;
        for (QMdiSubWindow* child : children) {
            // The first child, titled ROCK, gives "&1 ROCK", which makes its number the access
            // key.
            QAction* entry = windows->addAction(QString("&%1 %2").arg(number++).arg(child->windowTitle()));
            entry->setProperty("windowListEntry", true);
            entry->setCheckable(true);
            entry->setChecked(child == Area->activeSubWindow());
            // The captured pointer belongs to the children present at this opening; the next
            // opening replaces the entry.
            connect(entry, &QAction::triggered, Area, [this, child] { Area->setActiveSubWindow(child); });
        }
    });
}

void frmMDIForm1::BuildToolbar() {
    Tools = addToolBar("Toolbar1");
    Tools->setObjectName("Toolbar1");
    Tools->setMovable(false);
    Tools->setIconSize(QSize(24, 24));
    for (int index = 1; index <= ToolbarButtonCount; ++index) {
        QAction* button = IsToolbarSeparator(index) ? Tools->addSeparator() : Tools->addAction(ToolbarIcon(index), "");
        // Separators are named too, so ToolbarButton(8) returns an action and not null.
        button->setObjectName(QString("Toolbar1Button%1").arg(index));
        if (!IsToolbarSeparator(index)) {
            button->setToolTip(ToolTips[index]);
            button->setText(ToolTips[index]);
            connect(button, &QAction::triggered, this, [this, index] { Toolbar1_ButtonClick(index); });
        }
    }
}

// Looks only at the items directly inside the top-level menus and searches afresh on each call, so
// recent-file items are found as soon as they exist.
QAction* frmMDIForm1::MenuItem(const QString& name) const {
    for (QMenu* menu : Menus) {
        if (menu == nullptr) continue;
        for (QAction* action : menu->actions()) {
            if (action->objectName() == name) return action;
        }
    }
    return nullptr;
}

QAction* frmMDIForm1::ToolbarButton(int index) const {
    // The toolbar is the parent of the actions it creates, so looking at its direct children is
    // enough; an index without a button gives null.
    return Tools->findChild<QAction*>(QString("Toolbar1Button%1").arg(index), Qt::FindDirectChildrenOnly);
}

void frmMDIForm1::OnMenuItem(const QString& name, std::function<void()> handler) {
    QAction* item = MenuItem(name);
    // An unknown name is passed over in silence, so a handler for an item must be given after that
    // item has been created.
    if (item == nullptr) return;
    // The last handler given is the one that runs.
    disconnect(item, &QAction::triggered, this, nullptr);
    connect(item, &QAction::triggered, this, [handler = std::move(handler)] { handler(); });
}

void frmMDIForm1::Toolbar1_ButtonClick(int index) {
    // Until a handler is set, clicks have no effect.
    if (ToolbarHandler) ToolbarHandler(index);
}

void frmMDIForm1::UpdateTheMenuControlArray(const std::array<std::string, 3>& captions) {
    for (std::size_t k = 0; k < captions.size(); ++k) {
        if (captions[k].empty()) continue;
        // An item is created at its first non-empty caption and reused from then on, so its signal
        // is connected just once.
        if (RecentFiles[k] == nullptr) {
            QAction* item = new QAction(Menus[0]);
            item->setObjectName(QString("mnuTheFiles%1").arg(k + 1));
            // Items keep their order whichever is made first.
            QAction* before = nullptr;
            // Finds the nearest later item that exists. If only item 3 is there when item 1 is
            // made, item 1 goes in front of item 3; if there is none, the null pointer makes
            // insertAction append.
            for (std::size_t later = k + 1; later < RecentFiles.size() && before == nullptr; ++later)
                before = RecentFiles[later];
            Menus[0]->insertAction(before, item);
            RecentFiles[k] = item;
            const int index = static_cast<int>(k + 1);
            connect(item, &QAction::triggered, this, [this, index] {
                // The handler is looked up at the click, so it may be set after the items are
                // made.
                if (RecentFileHandler) RecentFileHandler(index);
            });
        }
        RecentFilesSeparator->setVisible(true);
        RecentFiles[k]->setVisible(true);
        RecentFiles[k]->setText(QString::fromStdString(captions[k]));
    }
}

void frmMDIForm1::MinimizePlayerWindowWhenOpen() {
    for (QMdiSubWindow* child : Area->subWindowList()) {
        // The player is recognised by the object name of its widget, so this text must match the
        // name that widget carries.
        if (child->widget() != nullptr && child->widget()->objectName() == "frmMainWinamp" && child->isVisible())
            child->showMinimized();
    }
}

void frmMDIForm1::mnuCascade_Click() {
    MinimizePlayerWindowWhenOpen();
    // Each child a step lower and to the right of the one before, in the order they were
    // opened, large enough to work in: the area's own cascade sizes them by what their
    // contents hint, which for a jukebox window is no more than a title bar.
    const QRect area = Area->viewport()->rect();
    const int step = 26;
    // Two thirds of the area, but at least 320 by 240: an area of 900 by 600 gives children of 600
    // by 400.
    const QSize size(std::max(area.width() * 2 / 3, 320), std::max(area.height() * 2 / 3, 240));
    int offset = 0;
    for (QMdiSubWindow* child : Area->subWindowList(QMdiArea::CreationOrder)) {
        // This also passes over the player window, which was minimized just before.
        if (!child->isVisible() || child->isMinimized()) continue;
        // Leaves a maximized state first, so that the geometry set next applies to a normal
        // window.
        child->showNormal();
        child->setGeometry(QRect(QPoint(offset, offset), size));
        child->raise();
        offset += step;
        // Back to the corner before a child would reach past the bottom. With an area 600 high and
        // children 400 high there are 200 to spare: offsets run from 0 to 156, and the eighth
        // child starts at 0 again.
        if (offset + step > area.height() - size.height()) offset = 0;
    }
}

void frmMDIForm1::mnuTile_Click() {
    MinimizePlayerWindowWhenOpen();
    // Tiled horizontally: each child as wide as the area, one below the other.
    QList<QMdiSubWindow*> shown;
    for (QMdiSubWindow* child : Area->subWindowList()) {
        if (child->isVisible() && !child->isMinimized()) shown.append(child);
    }
    // With no child to tile, the height below would be divided by zero.
    if (shown.isEmpty()) return;
    const QRect area = Area->viewport()->rect();
    // Whole pixels only: an area 500 high with three children gives 166 each and leaves 2 free at
    // the bottom.
    const int height = area.height() / static_cast<int>(shown.size());
    int top = 0;
    for (QMdiSubWindow* child : shown) {
        child->showNormal();
        child->setGeometry(0, top, area.width(), height);
        top += height;
    }
}

void frmMDIForm1::mnuArrageIcons_Click() {
    // The minimized children line up along the bottom edge, left to right.
    const QRect area = Area->viewport()->rect();
    // Grows by the width of each icon placed, so icons of different widths sit side by side
    // without overlapping.
    int left = 0;
    for (QMdiSubWindow* child : Area->subWindowList()) {
        if (!child->isMinimized()) continue;
        const QSize size = child->size();
        child->move(left, area.height() - size.height());
        left += size.width();
    }
}

void frmMDIForm1::UnloadAllWindows() {
    // A list taken before the first close, so children leaving the area do not disturb the walk.
    // Creation order read backwards closes the newest first; hidden children are left alone.
    QList<QMdiSubWindow*> children = Area->subWindowList(QMdiArea::CreationOrder);
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        if ((*child)->isVisible()) (*child)->close();
    }
}

void frmMDIForm1::RestoreGeometry() {
    // A default QSettings finds its store by the application's organization and name, so these
    // must be set before this runs. With nothing stored, the size from the constructor remains.
    const QByteArray saved = QSettings().value(GeometryKey).toByteArray();
    if (!saved.isEmpty()) restoreGeometry(saved);
}

void frmMDIForm1::SaveGeometry() const { QSettings().setValue(GeometryKey, saveGeometry()); }

void frmMDIForm1::closeEvent(QCloseEvent* event) {
    if (Exiting) {
        event->accept();
        return;
    }
    Exiting = true;
    SaveGeometry();
    // Exit runs first: the jukebox windows ask their save questions and save through the
    // settings and the library, which the program releases only after the frame is gone.
    if (ExitHandler && !ExitHandler()) {
        Exiting = false;
        event->ignore();
        return;
    }
    if (!ExitHandler) UnloadAllWindows();
    event->accept();
    emit Closed();
}

QMdiSubWindow* frmMDIForm1::AddJukeBoxWindow(QWidget* window) {
    // The area wraps the widget in a child frame that becomes its parent. Adding does not show it;
    // that is left to the caller.
    QMdiSubWindow* child = Area->addSubWindow(window);
    child->setWindowIcon(window->windowIcon());
    return child;
}
