#include "frame/JukeBoxSubWindow.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

#include "jukebox/frmMain.h"
#include "platform/QtWindowPlacement.h"

JukeBoxSubWindow::JukeBoxSubWindow(frmMain* window, QMdiArea& area) : JukeBox(window), Area(area) {
    Frame = Area.addSubWindow(window);
    Frame->setAttribute(Qt::WA_DeleteOnClose);
    Frame->setWindowIcon(window->windowIcon());
    // The child frame takes the size the window gave itself when it loaded.
    Frame->resize(window->size() + (Frame->size() - Frame->contentsRect().size()));
}

JukeBoxTree& JukeBoxSubWindow::Tree() { return JukeBox->Tree(); }

std::string JukeBoxSubWindow::Caption() const { return JukeBox ? JukeBox->windowTitle().toStdString() : std::string(); }

void JukeBoxSubWindow::Caption(const std::string& caption) {
    if (JukeBox) JukeBox->setWindowTitle(QString::fromStdString(caption));
}

std::string JukeBoxSubWindow::FileLocation() const { return JukeBox ? JukeBox->FileLocation() : std::string(); }

void JukeBoxSubWindow::FileLocation(const std::string& folder) {
    if (JukeBox) JukeBox->FileLocation(folder);
}

bool& JukeBoxSubWindow::IsFormDirty() { return JukeBox->Rules().IsFormDirty; }

void JukeBoxSubWindow::Tag(const std::string& tag) {
    if (JukeBox) JukeBox->Tag(tag);
}

bool JukeBoxSubWindow::IsVisible() const { return Frame && JukeBox && Frame->isVisible(); }

void JukeBoxSubWindow::ShowWindow() {
    if (!Frame || !JukeBox) return;
    // The frame comes up with its first child window.
    QWidget* frame = Area.window();
    if (!frame->isVisible()) frame->show();
    Frame->show();
    JukeBox->show();
    // The area places a new window a step from the last one, which may take it partly out
    // of sight: it opens inside the area, at a size that fits.
    FitIntoItsArea(*Frame);
    Area.setActiveSubWindow(Frame);
    // Painted now: the window may be about to be filled with a whole library, and the user
    // should see what is happening meanwhile. Clicks and keys wait till it is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
