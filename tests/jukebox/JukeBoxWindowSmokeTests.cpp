// The jukebox window inside the frame, as the user meets it: real focus, real popup menus,
// real painting. CTest runs this program twice: on Qt's offscreen platform and on a real X
// server (xvfb-run), where faults of focus, painting and menus show that offscreen hides.
// With OVRANE_SCREENSHOTS set to a folder it leaves pictures of the screen there.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>

#include "frame/frmMDIForm1.h"
#include "jukebox/JukeBoxWindowFixture.h"

namespace {

struct JukeBoxWindowSmoke : JukeBoxWindowFixture {
    frmMDIForm1 Frame;

    JukeBoxWindowSmoke() { ShowWindowOnItsOwn = false; }

    void SetUp() override {
        JukeBoxWindowFixture::SetUp();
        Frame.resize(1000, 640);
        Frame.show();
        QMdiSubWindow* child = Frame.AddJukeBoxWindow(Window.get());
        child->resize(900, 520);
        Window->show();
        child->show();
        Frame.activateWindow();
        (void)QTest::qWaitForWindowActive(&Frame);
    }

    void TearDown() override {
        // The frame's child window holds the jukebox window; it leaves before the frame goes.
        if (QMdiSubWindow* child = qobject_cast<QMdiSubWindow*>(Window->parentWidget())) {
            child->setWidget(nullptr);
            delete child;
        }
        Window->hide();
    }

    static void Shot(const char* name) {
        const char* folder = std::getenv("OVRANE_SCREENSHOTS");
        if (folder == nullptr || QGuiApplication::primaryScreen() == nullptr) return;
        QTest::qWait(100);
        QGuiApplication::primaryScreen()->grabWindow(0).save(QString(folder) + "/" + name + ".png");
    }
};

TEST_F(JukeBoxWindowSmoke, FocusMenusAndPaintingWorkOnTheRealPlatform) {
    // The run on the X server says so, so that it can never pass on the offscreen platform.
    if (const char* expected = std::getenv("OVRANE_EXPECT_PLATFORM")) {
        ASSERT_EQ(QGuiApplication::platformName().toStdString(), expected);
    }
    ClickFolder(FolderNamed("Artist"));
    EXPECT_EQ(Window->CurrentPaneWFocus(), "1");
    FolderPane().expandAll();
    ClickFolder(FolderNamed("All Songs"));
    ClickSong(1);
    ClickSong(3, Qt::ControlModifier);
    EXPECT_EQ(Window->CurrentPaneWFocus(), "2");
    EXPECT_EQ(FolderNamed("All Songs").SelectedSongCount(), 2);
    Shot("jukebox-window");

    // A real popup menu: it opens at the click, and Escape closes it with nothing chosen.
    bool menuWasOpen = false;
    QTimer::singleShot(300, [&] {
        QWidget* popup = QApplication::activePopupWidget();
        menuWasOpen = qobject_cast<QMenu*>(popup) != nullptr && popup->isVisible();
        Shot("popup-menu");
        if (popup != nullptr) QTest::keyClick(popup, Qt::Key_Escape);
    });
    Window->IsFormDirty(false);
    ClickSong(3, {}, Qt::RightButton);
    EXPECT_TRUE(menuWasOpen);
    EXPECT_TRUE(Window->IsFormDirty());
    EXPECT_TRUE(Host.Calls.empty());

    // The list pane paints its rows with their rank icons: the green of the good ranks is there.
    const QImage painted = SongPane().viewport()->grab().toImage();
    bool green = false;
    for (int y = 0; y < painted.height() && !green; ++y) {
        for (int x = 0; x < 40 && !green; ++x) {
            const QColor colour = painted.pixelColor(x, y);
            green = colour.green() > colour.red() + 50 && colour.green() > colour.blue() + 50;
        }
    }
    EXPECT_TRUE(green);
}

TEST_F(JukeBoxWindowSmoke, ATiledBackgroundFillsTheListPane) {
    const std::string picture = Temp.Path() + "tile.png";
    QImage tile(24, 24, QImage::Format_RGB32);
    tile.fill(QColor(250, 235, 200));
    for (int k = 0; k < 24; ++k) tile.setPixelColor(k, k, QColor(200, 120, 60));
    ASSERT_TRUE(tile.save(QString::fromStdString(picture)));
    Tree().SetBackgroundImage("file:\\\\" + picture, true);
    ClickFolder(FolderNamed("Seasonal"));  // an empty folder: only the picture shows
    const QImage painted = SongPane().viewport()->grab().toImage();
    const QPoint farCorner(painted.width() - 5, painted.height() - 5);
    EXPECT_TRUE(painted.pixelColor(farCorner) == QColor(250, 235, 200) ||
                painted.pixelColor(farCorner) == QColor(200, 120, 60));
    ClickFolder(FolderNamed("All Songs"));
    Shot("tiled-background");
}

}  // namespace
