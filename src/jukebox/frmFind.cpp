/*
 * Builds the Find Song dialog in code and passes its events on to one search object, which lives
 * as long as the dialog. The constructor reports the opening, edits of the text and clicks on Find
 * Next go to the same object, and done reports the closing. The active jukebox window is looked up
 * anew at each search.
 */
#include "jukebox/frmFind.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "explorer/ExplorerIcons.h"
#include "jukebox/frmMain.h"

namespace {

// The top left corner that puts a window of that size in the middle of the screen: half of
// each difference, in whole pixels.
QPoint CentredOn(const QRect& screen, const QSize& window) {
    // A 300 by 100 window on a 1920 by 1080 screen at (0, 0) goes to (810, 490). Adding the
    // screen's own corner keeps this right on a second monitor.
    return screen.topLeft() + QPoint((screen.width() - window.width()) / 2, (screen.height() - window.height()) / 2);
}

}  // namespace

frmFind::frmFind(const clsMain& library, UserDialogs& dialogs, ActiveJukeBoxWindow activeWindow, QWidget* parent)
    : QDialog(parent),
      lblFind(new QLabel("Find:", this)),
      txtFind(new QLineEdit(this)),
      cmdFindNext(new QPushButton("&Find Next", this)),
      cmdCancel(new QPushButton("Cancel", this)),
      Library(library),
      Dialogs(dialogs),
      ActiveWindow(std::move(activeWindow)) {
    setObjectName("frmFind");
    setWindowTitle("Find Song");
    setWindowIcon(JukeBoxWindowIcon());
    setModal(true);

    lblFind->setBuddy(txtFind);
    txtFind->setMinimumWidth(220);
    // Enter is Find Next wherever the focus is, Cancel's button included: no button takes
    // Enter for itself, so it always reaches the default one.
    cmdFindNext->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);
    cmdFindNext->setDefault(true);

    auto* text = new QHBoxLayout;
    text->addWidget(lblFind);
    text->addWidget(txtFind, 1);
    auto* left = new QVBoxLayout;
    left->addLayout(text);
    left->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(cmdFindNext);
    buttons->addWidget(cmdCancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addSpacing(6);
    layout->addLayout(buttons);

    connect(cmdFindNext, &QPushButton::clicked, this, &frmFind::cmdFindNext_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFind::reject);
    connect(txtFind, &QLineEdit::textChanged, this, [this] { Searching.TextChanged(); });

    Searching.DialogOpened();
    // The size must be fixed before the move below, which centres by size().
    setFixedSize(sizeHint());
    const QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) move(CentredOn(screen->geometry(), size()));
    txtFind->setFocus();
}

void frmFind::cmdFindNext_Click() {
    // With no active jukebox window the search is still called, with a null tree.
    frmMain* window = ActiveWindow ? ActiveWindow() : nullptr;
    Searching.FindNext(txtFind->text().toStdString(), window != nullptr ? &window->Tree() : nullptr, Library, Dialogs);
}

// Accepting and rejecting a QDialog both pass through done, so one override is enough to report
// the end.
void frmFind::done(int result) {
    Searching.DialogClosed();
    QDialog::done(result);
}

void ShowFindSongDialog(const clsMain& library, UserDialogs& dialogs, frmFind::ActiveJukeBoxWindow activeWindow,
                        QWidget* parent) {
    frmFind dialog(library, dialogs, std::move(activeWindow), parent);
    dialog.exec();
}
