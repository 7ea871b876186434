#pragma once

#include <QDialog>
#include <QElapsedTimer>
#include <QString>
#include <string>

#include "platform/ProgressWindow.h"

class QLabel;
class QPushButton;

// The start-up progress window, and with its OK button the program's About window: the
// title, the version, what is being searched, how many songs a first scan found, Cancel
// Search while a disk search runs, and three pictures of the program's own.
class frmSplash : public QDialog, public ProgressWindow {
    Q_OBJECT

public:
    // `cancelSearch` is the flag that Cancel Search sets.
    explicit frmSplash(bool& cancelSearch, QWidget* parent = nullptr);

    // Read only while the window loads: set it first, then LoadWindow.
    bool ShowOKButton = false;

    // Fills the version, shows the buttons the mode asks for, puts the pictures in place and
    // centres the window on the screen.
    void LoadWindow();

    // The About window: OK shown, Cancel Search never, modal.
    static void ShowAbout(bool& cancelSearch, QWidget* parent);

    // The progress window as the searches see it.
    bool IsShown() const override;
    void SetStatusText(const std::string& text, int repaints) override;
    void SetCountText(const std::string& text, int repaints) override;
    void ProcessPendingEvents(int times) override;

    QLabel* Label1;
    QLabel* lblVersion;
    QLabel* lStatus;
    QLabel* lNoOfMP3Found;
    QPushButton* cmdCancel;
    QPushButton* cmdOK;
    std::array<QLabel*, 3> Pictures{};

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void ShowPendingCount(int repaints);

    bool& CancelSearch;
    // The running count arrives with every song found, far faster than a screen shows it:
    // it is painted at most every CountPaintMilliseconds, the latest text always winning.
    QString PendingCount;
    bool CountIsPending = false;
    QElapsedTimer CountPainted;
};

// Puts picture `number` (101, 102, 103) of the program's resources into the label, read
// straight from the resource; a picture that cannot be read leaves the label empty.
void LoadPictureFromResource(int number, QLabel& target);
