#pragma once

#include <QMainWindow>

class QMdiArea;
class QMdiSubWindow;

// The main frame: a multiple-document window that holds the jukebox windows and the player
// window.
class frmMDIForm1 : public QMainWindow {
    Q_OBJECT

public:
    explicit frmMDIForm1(QWidget* parent = nullptr);

    // Where the child windows live.
    QMdiArea* ChildArea() const { return Area; }
    // Puts a jukebox window into the frame as one of its child windows.
    QMdiSubWindow* AddJukeBoxWindow(QWidget* window);

protected:
    // The child windows close first, so the player window closes the player on the way out.
    void closeEvent(QCloseEvent* event) override;

private:
    QMdiArea* Area;
};
