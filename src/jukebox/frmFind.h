#pragma once

#include <QDialog>
#include <functional>

#include "jukebox/FindSongSearch.h"

class QLabel;
class QLineEdit;
class QPushButton;
class UserDialogs;
class clsMain;
class frmMain;

// The Find Song dialog: a text and a Find Next button that selects, in the active jukebox
// window, the next song whose file name holds the text. The search and its rules are
// FindSongSearch's; this dialog hands it the text, the active window's tree and the message
// boxes, and tells it when the text changes and when the dialog closes.
class frmFind : public QDialog {
    Q_OBJECT

public:
    // The frame's active child as a jukebox window; none when it is no jukebox window.
    // Asked at every Find Next.
    using ActiveJukeBoxWindow = std::function<frmMain*()>;

    frmFind(const clsMain& library, UserDialogs& dialogs, ActiveJukeBoxWindow activeWindow, QWidget* parent = nullptr);

    // "&Find Next", and Enter wherever the focus is.
    void cmdFindNext_Click();

    // Every way of closing (Cancel, Escape, the close box) ends the search.
    void done(int result) override;

    const FindSongSearch& Search() const { return Searching; }

    QLabel* lblFind;
    QLineEdit* txtFind;
    QPushButton* cmdFindNext;
    QPushButton* cmdCancel;

private:
    const clsMain& Library;
    UserDialogs& Dialogs;
    ActiveJukeBoxWindow ActiveWindow;
    FindSongSearch Searching;
};

// The frame's Edit, Find: shows the Find Song dialog modally, centred on the screen, and
// returns when it closes.
void ShowFindSongDialog(const clsMain& library, UserDialogs& dialogs, frmFind::ActiveJukeBoxWindow activeWindow,
                        QWidget* parent);
