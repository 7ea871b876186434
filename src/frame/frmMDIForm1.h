#pragma once

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

// The main frame: a multiple-document window that holds the jukebox windows.
class frmMDIForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMDIForm1(QWidget* parent = nullptr);

    QMdiArea* ChildArea() const { return Area; }
    // Puts a jukebox window into the frame as one of its child windows.
    QMdiSubWindow* AddJukeBoxWindow(QWidget* window);

private:
    QMdiArea* Area;
};
