#include "player/frmMainWinampHost.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "platform/QtWindowPlacement.h"
#include "player/WinAMP_Control.h"
#include "player/frmMainWinamp.h"

frmMainWinampHost::frmMainWinampHost(QMdiArea& frameArea, WinAMP_Control& control, SongPlayList& playList,
                                     const clsMain& library, UserDialogs& dialogs)
    : FrameArea(frameArea), Control(control), PlayList(playList), Library(library), Dialogs(dialogs) {}

frmMainWinamp* frmMainWinampHost::PlayerWindow() const { return Window; }

void frmMainWinampHost::ShowPlayerWindow() {
    // A window still there but out of sight (minimized, say) is shown again rather than
    // doubled; its loading is behind it, so only the new list is played.
    if (Window) {
        Window->parentWidget()->showNormal();
        PlaystuffInPlayerWindow();
        FrameTakesFocus();
        return;
    }
    Window = new frmMainWinamp(Control, PlayList, Library, Dialogs, ReadTags);
    QMdiSubWindow* child = FrameArea.addSubWindow(Window);
    child->setAttribute(Qt::WA_DeleteOnClose);
    child->show();
    if (WindowMade) WindowMade(*Window, Control);
    Window->LoadPlayerWindow();
    // Sized by its loading: placed inside the area once it has its size.
    FitIntoItsArea(*child);
    FrameTakesFocus();
}

void frmMainWinampHost::PlaystuffInPlayerWindow() {
    if (Window) Window->Playstuff();
}

void frmMainWinampHost::FollowPlayer() {
    if (Window && Window->Model().TimerOn) Window->TimerTick();
}

void frmMainWinampHost::SendPlayerCommand(int id) {
    // A window that never played asks the player nothing: the command goes as it is, and
    // without a known player the not-found box says so.
    if (Window && Window->Model().TimerOn)
        Window->SendPlayerCommand(id);
    else
        Control.SendWinampCommand(id);
}

void frmMainWinampHost::FrameTakesFocus() {
    QWidget* frame = FrameArea.window();
    frame->activateWindow();
    frame->setFocus();
}
