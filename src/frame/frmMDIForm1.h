#pragma once

#include <QMainWindow>

class QMdiArea;

// The main frame: a multiple-document window that holds the jukebox windows.
class frmMDIForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMDIForm1(QWidget* parent = nullptr);

    QMdiArea* ChildArea() const { return Area; }

private:
    QMdiArea* Area;
};
