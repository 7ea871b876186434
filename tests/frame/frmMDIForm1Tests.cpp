#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolBar>
#include <QtTest/QTest>

#include <algorithm>

#include "frame/frmMDIForm1.h"
#include "support/PrivateUserSettings.h"

namespace {

// Initialized before main, so the environment is registered by the time the tests run. googletest
// owns the object and keeps it to the end, and the temporary folder with it, so it must not be
// deleted here.
const auto* const UserSettings = testing::AddGlobalTestEnvironment(new PrivateUserSettings);

// name|caption|shortcut of every item of a menu, separators as "-".
std::vector<std::string> ItemsOf(const QMenu& menu) {
    std::vector<std::string> items;
    for (const QAction* action : menu.actions()) {
        if (action->isSeparator()) {
            // The separator above the recent files is there from the start but hidden until such
            // an item exists. Skipping it keeps the list to what the user sees.
            if (action->isVisible()) items.push_back("-");
            continue;
        }
        // An item without a shortcut ends in the bar, as in "mnuClose|&Close|".
        items.push_back(action->objectName().toStdString() + "|" + action->text().toStdString() + "|" +
                        action->shortcut().toString().toStdString());
    }
    return items;
}

TEST(frmMDIForm1, IsAMultipleDocumentFrameWithTheProgramsCaption) {
    frmMDIForm1 frame;
    frame.show();
    EXPECT_EQ(frame.windowTitle().toStdString(), "The Ovrane of all MP3 Organizers");
    ASSERT_NE(frame.ChildArea(), nullptr);
    EXPECT_EQ(frame.centralWidget(), frame.ChildArea());
    EXPECT_TRUE(frame.ChildArea()->subWindowList().isEmpty());
}

TEST(frmMDIForm1, HasTheSixMenusWithEveryItemInOrder) {
    frmMDIForm1 frame;
    std::vector<std::string> captions;
    for (const QMenu* menu : frame.TopMenus()) captions.push_back(menu->title().toStdString());
    EXPECT_EQ(captions, (std::vector<std::string>{"&File", "&Edit", "&Songs", "&Picture", "&WindowList", "&Help"}));

    using Items = std::vector<std::string>;
    EXPECT_EQ(ItemsOf(*frame.TopMenus()[0]),
              (Items{"mnuNew|&New Jukebox|Ctrl+N", "mnuOpen|&Open...|Ctrl+O", "mnuClose|&Close|", "-",
                     "mnuSave|&Save|Ctrl+S", "mnuSaveAs|Save &As...|", "mnuExportPlaylist|&Export Playlist...|",
                     "mnuImportPlaylist|&Import Playlist...|", "mnuExit|E&xit|Ctrl+Q"}));
    EXPECT_EQ(ItemsOf(*frame.TopMenus()[1]),
              (Items{"mnuCut|Cu&t|Ctrl+X", "mnuCopy|&Copy|Ctrl+C", "mnuPaste|&Paste|Ctrl+V", "mnuDelete|Delete|Del",
                     "-", "mnuFind|&Find|Ctrl+F", "-", "mnuAddFolderToRoot|&Add Folder To Root|",
                     "mnuAddFolderToSelectedFolder|A&dd Folder To Selected Folder|"}));
    EXPECT_EQ(ItemsOf(*frame.TopMenus()[2]),
              (Items{"mnuNewSongsNormalLocations|&Bring In New Songs (Look where I normally keep them)|",
                     "mnuNewSongsWholeComputerSearch|B&ring In New Songs (Search my whole computer)|", "-",
                     "mnuPlaySeletedSongs|&Play Selected Songs|Ctrl+P",
                     "mnuPlayAllTheSongInNode|P&lay All Songs In Folder|Ctrl+L", "mnuEditTags|Edit &Tags...|Ctrl+E",
                     "mnuKeepRanksInSongFiles|Keep Ranks In The Song Files|", "-", "mnuNextTrack|&Next Track|Ctrl+T",
                     "mnuPreviousTrack|P&revious Track|Ctrl+R", "mnuPause|P&ause|Ctrl+U", "mnuPlay|Pla&y|Ctrl+Y",
                     "mnuStop|&Stop|", "mnuStopAfterTrack|S&top After Track|", "mnuCloseWinAmp|&Close WinAmp|"}));
    EXPECT_EQ(ItemsOf(*frame.TopMenus()[3]), (Items{"mnuChangeBackgroup|Change Backgroup Picture|"}));
    EXPECT_EQ(frame.TopMenus()[4]->objectName(), "mnuWindowList");
    EXPECT_EQ(ItemsOf(*frame.TopMenus()[4]),
              (Items{"mnuCascade|&Cascade|Shift+F4", "mnuTile|&Tile|Shift+F5", "mnuArrageIcons|&Arrange Icons|"}));
    EXPECT_EQ(ItemsOf(*frame.TopMenus()[5]), (Items{"mnuHelpp|&Help|F1", "mnuTip|&Tip|", "mnuAbout|&About|"}));
}

TEST(frmMDIForm1, HasSeventeenToolbarButtonsWithTheirTipsAndPictures) {
    frmMDIForm1 frame;
    const std::vector<std::string> tips{"Play Selected Songs",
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
    EXPECT_EQ(frame.Toolbar1()->actions().size(), 17);
    std::vector<int> pressed;
    frame.OnToolbarButton([&](int index) { pressed.push_back(index); });
    for (int index = 1; index <= 17; ++index) {
        QAction* button = frame.ToolbarButton(index);
        ASSERT_NE(button, nullptr) << index;
        // Buttons count from 1 but Qt's list from 0, hence index - 1. The separators at 8 and 13
        // take up a number each.
        EXPECT_EQ(frame.Toolbar1()->actions()[index - 1], button);
        EXPECT_EQ(button->isSeparator(), index == 8 || index == 13) << index;
        EXPECT_EQ(button->toolTip().toStdString(), tips[static_cast<std::size_t>(index - 1)]) << index;
        if (!button->isSeparator()) {
            EXPECT_FALSE(button->icon().isNull()) << index;
            button->trigger();
        }
    }
    // Separators report nothing, yet the numbers after them do not move up: 7 is followed by 9,
    // and 12 by 14. Code that acts on a button number depends on this.
    EXPECT_EQ(pressed, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 14, 15, 16, 17}));
}

TEST(frmMDIForm1, RecentFileItemsAreMadeWhenFirstNeededAndKeptInOrder) {
    frmMDIForm1 frame;
    QMenu& file = *frame.TopMenus()[0];
    EXPECT_EQ(ItemsOf(file).size(), 9u);  // the hidden separator is not counted
    EXPECT_EQ(frame.MenuItem("mnuTheFiles1"), nullptr);

    frame.UpdateTheMenuControlArray({"", "&2.  /j/b.juk", ""});
    frame.UpdateTheMenuControlArray({"&1.  /j/a.juk", "", ""});
    std::vector<std::string> items = ItemsOf(file);
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[9], "-");
    EXPECT_EQ(items[10], "mnuTheFiles1|&1.  /j/a.juk|");
    EXPECT_EQ(items[11], "mnuTheFiles2|&2.  /j/b.juk|");

    std::vector<int> chosen;
    frame.OnRecentFile([&](int index) { chosen.push_back(index); });
    frame.MenuItem("mnuTheFiles2")->trigger();
    EXPECT_EQ(chosen, std::vector<int>{2});
    // An empty caption leaves its item as it was.
    frame.UpdateTheMenuControlArray({"", "", ""});
    EXPECT_EQ(frame.MenuItem("mnuTheFiles2")->text().toStdString(), "&2.  /j/b.juk");
}

QMdiSubWindow* AddChild(frmMDIForm1& frame, const char* name, const char* caption) {
    // addSubWindow gives the label to the sub-window and the sub-window to the area, so neither is
    // deleted by hand.
    auto* content = new QLabel(caption);
    content->setObjectName(name);
    QMdiSubWindow* child = frame.ChildArea()->addSubWindow(content);
    child->setWindowTitle(caption);
    child->resize(300, 200);
    child->show();
    return child;
}

TEST(frmMDIForm1, CascadeAndTileMinimizeThePlayerWindowFirstAndArrangeIconsLeavesIt) {
    frmMDIForm1 frame;
    frame.resize(900, 700);
    frame.show();
    QMdiSubWindow* one = AddChild(frame, "frmMain", "ONE");
    QMdiSubWindow* two = AddChild(frame, "frmMain", "TWO");
    QMdiSubWindow* player = AddChild(frame, "frmMainWinamp", "Player");

    frame.MenuItem("mnuCascade")->trigger();
    EXPECT_TRUE(player->isMinimized());
    EXPECT_FALSE(one->isMinimized());
    EXPECT_NE(one->pos(), two->pos());

    // Back to normal size, so that Tile has to minimize the player itself; otherwise the next
    // check would pass on what Cascade did.
    player->showNormal();
    frame.MenuItem("mnuTile")->trigger();
    EXPECT_TRUE(player->isMinimized());
    // Tiled windows lie one above the other at full width: the first at y 0, the second where the
    // first ends. The minimized player takes no share of the space.
    EXPECT_EQ(one->width(), frame.ChildArea()->viewport()->width());
    EXPECT_EQ(one->y(), 0);
    EXPECT_EQ(two->y(), one->height());

    frame.MenuItem("mnuArrageIcons")->trigger();
    EXPECT_TRUE(player->isMinimized());
    // Still minimized from Tile, the player has its icon lined up at the left edge.
    EXPECT_EQ(player->x(), 0);
}

TEST(frmMDIForm1, ClosingRunsExitFirstAndExitUnloadsTheLastOpenedFirst) {
    frmMDIForm1 frame;
    frame.show();
    std::vector<std::string> closed;
    for (const char* caption : {"ONE", "TWO"}) {
        QMdiSubWindow* child = AddChild(frame, "frmMain", caption);
        QObject::connect(child, &QObject::destroyed, [&closed, caption] { closed.push_back(caption); });
        child->setAttribute(Qt::WA_DeleteOnClose);
    }
    bool exitRan = false;
    bool cancel = true;
    frame.OnExit([&] {
        exitRan = true;
        if (cancel) return false;
        frame.UnloadAllWindows();
        return true;
    });
    // A cancelled exit keeps the frame and its windows.
    frame.MenuItem("mnuExit")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(exitRan);
    EXPECT_TRUE(closed.empty());
    EXPECT_TRUE(frame.isVisible());
    cancel = false;
    frame.MenuItem("mnuExit")->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(exitRan);
    EXPECT_EQ(closed, (std::vector<std::string>{"TWO", "ONE"}));
    EXPECT_FALSE(frame.isVisible());
}

TEST(frmMDIForm1, RemembersItsPlaceAndSizeBetweenRuns) {
    {
        // The inner block destroys this frame before the next is made, so the size can pass
        // between them only through the stored settings.
        frmMDIForm1 frame;
        frame.show();
        frame.setGeometry(40, 50, 700, 500);
        frame.close();
    }
    frmMDIForm1 again;
    // Restoring is a call of its own, made here before the frame is shown. The check covers the
    // size and not the position (40, 50).
    again.RestoreGeometry();
    EXPECT_EQ(again.size(), QSize(700, 500));
}

// Every shortcut of the menus, item by item.
std::vector<std::string> ShortcutsOf(const frmMDIForm1& frame) {
    std::vector<std::string> shortcuts;
    for (const QMenu* menu : frame.TopMenus()) {
        for (const QAction* action : menu->actions()) {
            if (!action->shortcut().isEmpty()) shortcuts.push_back(action->shortcut().toString().toStdString());
        }
    }
    return shortcuts;
}

TEST(frmMDIForm1, CtrlQExitsAndF1OpensTheHelpFromTheKeyboard) {
    frmMDIForm1 frame;
    std::vector<std::string> shortcuts = ShortcutsOf(frame);
    std::sort(shortcuts.begin(), shortcuts.end());
    EXPECT_EQ(std::adjacent_find(shortcuts.begin(), shortcuts.end()), shortcuts.end()) << "a key used twice";

    int helpShown = 0;
    bool exitRan = false;
    frame.OnMenuItem("mnuHelpp", [&] { ++helpShown; });
    frame.OnExit([&] {
        exitRan = true;
        return true;
    });
    frame.show();
    frame.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

    QTest::keyClick(&frame, Qt::Key_F1);
    EXPECT_EQ(helpShown, 1);
    EXPECT_TRUE(frame.isVisible());
    QTest::keyClick(&frame, Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(exitRan);
    EXPECT_FALSE(frame.isVisible());
}

}  // namespace
