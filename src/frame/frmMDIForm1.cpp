#include "frame/frmMDIForm1.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

frmMDIForm1::frmMDIForm1(QWidget* parent) : QMainWindow(parent), Area(new QMdiArea(this)) {
    setObjectName("frmMDIForm1");
    setWindowTitle("The Ovrane of all MP3 Organizers");
    setCentralWidget(Area);
    resize(1024, 700);
}

void frmMDIForm1::closeEvent(QCloseEvent* event) {
    Area->closeAllSubWindows();
    // A child that would not close (its user chose to stay) keeps the frame open.
    if (Area->subWindowList().isEmpty())
        event->accept();
    else
        event->ignore();
}

QMdiSubWindow* frmMDIForm1::AddJukeBoxWindow(QWidget* window) {
    QMdiSubWindow* child = Area->addSubWindow(window);
    child->setWindowIcon(window->windowIcon());
    return child;
}
