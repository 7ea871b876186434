#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPalette>
#include <QTemporaryDir>
#include <QToolBar>

#include "frame/FrameIcons.h"
#include "frame/frmMDIForm1.h"

namespace {

// The contrast ratio of two colours as the desktops' accessibility guides reckon it.
double Contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) + 0.0722 * channel(c.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The share of the icon's drawn pixels that stand out from the window behind it (a
// contrast of 3 and more, what a shape needs to be seen).
double ShareStandingOut(const QIcon& icon, const QColor& window) {
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    int drawn = 0, standingOut = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() < 200) continue;
            ++drawn;
            if (Contrast(pixel, window) >= 3.0) ++standingOut;
        }
    }
    return drawn == 0 ? 0.0 : double(standingOut) / drawn;
}

QPalette PaletteOf(const QColor& window, const QColor& text) {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Button, window);
    palette.setColor(QPalette::ButtonText, text);
    return palette;
}

// Gives the application this palette and an icon theme of the test's own for the test's
// length.
struct DesktopLooks {
    explicit DesktopLooks(const QPalette& palette, const QString& themeFolder = {}, const QString& theme = "none")
        : OldPalette(QApplication::palette()), OldPaths(QIcon::themeSearchPaths()), OldTheme(QIcon::themeName()) {
        QApplication::setPalette(palette);
        QIcon::setThemeSearchPaths(themeFolder.isEmpty() ? QStringList{} : QStringList{themeFolder});
        QIcon::setThemeName(theme);
    }
    ~DesktopLooks() {
        QApplication::setPalette(OldPalette);
        QIcon::setThemeSearchPaths(OldPaths);
        QIcon::setThemeName(OldTheme);
    }
    QPalette OldPalette;
    QStringList OldPaths;
    QString OldTheme;
};

TEST(FrameIcons, TheDrawnTransportIconsStandOutOnALightAndOnADarkDesktop) {
    const struct {
        const char* Name;
        QColor Window, Text;
    } desktops[] = {{"light", QColor(239, 239, 239), QColor(20, 20, 20)},
                    {"dark", QColor(43, 43, 43), QColor(238, 238, 238)},
                    {"dark blue", QColor(25, 32, 48), QColor(220, 226, 240)}};
    for (const auto& desktop : desktops) {
        SCOPED_TRACE(desktop.Name);
        const DesktopLooks looks(PaletteOf(desktop.Window, desktop.Text));
        frmMDIForm1 frame;  // with no icon theme, the toolbar shows the drawings
        // The transport buttons, drawn mostly in ink (the folder of button 2 is yellow).
        for (const int index : {1, 3, 4, 5, 6, 7}) {
            const QIcon icon = frame.ToolbarButton(index)->icon();
            EXPECT_GE(ShareStandingOut(icon, desktop.Window), 0.6) << "button " << index;
        }
        // Drawn anew in the palette of the moment: the same icon follows a change of colours.
        const QIcon play = DrawnToolbarIcon(6);
        const DesktopLooks inverted(PaletteOf(desktop.Text, desktop.Window));
        EXPECT_GE(ShareStandingOut(play, desktop.Text), 0.6);
    }
}

TEST(FrameIcons, TheDesktopThemesIconIsShownWhereTheThemeHasOne) {
    // A theme of one icon, a plain magenta square for "media-playback-start".
    QTemporaryDir folder;
    QDir(folder.path()).mkpath("Plain/32x32/actions");
    QFile index(folder.path() + "/Plain/index.theme");
    ASSERT_TRUE(index.open(QIODevice::WriteOnly));
    index.write("[Icon Theme]\nName=Plain\nDirectories=32x32/actions\n\n[32x32/actions]\nSize=32\nType=Fixed\n");
    index.close();
    QImage square(32, 32, QImage::Format_ARGB32);
    square.fill(QColor(255, 0, 255));
    ASSERT_TRUE(square.save(folder.path() + "/Plain/32x32/actions/media-playback-start.png"));

    const DesktopLooks looks(QApplication::palette(), folder.path(), "Plain");
    frmMDIForm1 frame;
    const QImage play = frame.ToolbarButton(6)->icon().pixmap(32, 32).toImage();
    EXPECT_EQ(play.pixelColor(16, 16), QColor(255, 0, 255));
    // What the theme lacks is drawn.
    const QImage next = frame.ToolbarButton(3)->icon().pixmap(32, 32).toImage();
    EXPECT_NE(next.pixelColor(16, 16), QColor(255, 0, 255));
    EXPECT_FALSE(next.isNull());
}

}  // namespace
