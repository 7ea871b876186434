#include "program/QtStartupWindows.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QWindow>

#include "extras/frmTip.h"
#include "platform/ShownFile.h"
#include "startup/RuntimeFileCheck.h"
#include "startup/frmSplash.h"

QtStartupWindows::QtStartupWindows(bool& cancelSearch, AppFolderRule folders, QWidget* frame)
    : CancelSearch(cancelSearch), Folders(std::move(folders)), Frame(frame) {}

// Defined here, where frmSplash is a complete type, as deleting it requires.
QtStartupWindows::~QtStartupWindows() = default;

frmSplash* QtStartupWindows::ProgressWindowShown() const { return Splash.get(); }

ProgressWindow& QtStartupWindows::ShowProgressWindow() {
    Splash = std::make_unique<frmSplash>(CancelSearch);
    Splash->ShowOKButton = false;
    Splash->LoadWindow();
    Splash->show();
    // Painted before the start-up keeps the thread busy: as soon as the window is on the
    // screen, or after PaintMilliseconds at the most when the screen is slow to show it.
    QElapsedTimer painting;
    painting.start();
    do {
        QCoreApplication::processEvents();
    } while (!(Splash->windowHandle() != nullptr && Splash->windowHandle()->isExposed()) &&
             painting.elapsed() < PaintMilliseconds);
    // Draws at once, without waiting for the event loop, even when the wait above ran out.
    Splash->repaint();
    return *Splash;
}

void QtStartupWindows::ShowCancelButton(bool shown) {
    if (!Splash) return;
    Splash->cmdCancel->setVisible(shown);
    Splash->cmdCancel->repaint();
    Splash->cmdCancel->repaint();
}

void QtStartupWindows::ShowSongCount(bool shown) {
    if (Splash) Splash->lNoOfMP3Found->setVisible(shown);
}

void QtStartupWindows::CloseProgressWindow() {
    if (Splash) Splash->close();
    Splash.reset();
}

void QtStartupWindows::OpenReadMe(const std::string& path) {
    // The desktop's viewer opens it: only a plain text file of a sensible size is handed to
    // it, never a FIFO or a device in its place.
    std::string file = path;
    if (!IsFileToShow(file, MaxReadMeFileBytes)) file = Folders.FolderOfShippedText(ReadMeFileName) + ReadMeFileName;
    if (IsFileToShow(file, MaxReadMeFileBytes))
        QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file)));
}

void QtStartupWindows::SetHelpFile(const std::string& path) { HelpFilePath = path; }

// The leading :: picks the free function; without it the name would mean this method, which takes
// no arguments.
void QtStartupWindows::ShowTipOfTheDay() {
    ::ShowTipOfTheDay(Folders.FolderOfShippedText("TIPOFDAY.TXT"), Frame, false);
}
