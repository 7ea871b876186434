#include "frame/frmMDIForm1.h"

#include <QMdiArea>

frmMDIForm1::frmMDIForm1(QWidget* parent) : QMainWindow(parent), Area(new QMdiArea(this)) {
    setObjectName("frmMDIForm1");
    setWindowTitle("The Ovrane of all MP3 Organizers");
    setCentralWidget(Area);
    resize(1024, 700);
}
