#pragma once

#include <QMainWindow>

class QMdiArea;

// The main frame: a multiple-document window that holds the jukebox windows and the player
// window.
class frmMDIForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMDIForm1(QWidget* parent = nullptr);

    // Where the child windows live.
    QMdiArea* ChildArea() const { return Area; }

protected:
    // The child windows close first, so the player window closes the player on the way out.
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* Area;
};
