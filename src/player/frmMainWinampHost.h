#pragma once

#include <QPointer>
#include <functional>

#include "player/PlayerWindowHost.h"

class QMdiArea;
class clsMain;
class SongPlayList;
class UserDialogs;
class WinAMP_Control;
class frmMainWinamp;

// The player window as the play requests see it: one window at most, a child of the frame's
// window area, made by the first request and reused by the later ones.
class frmMainWinampHost : public PlayerWindowHost {
public:
    frmMainWinampHost(QMdiArea& frameArea, WinAMP_Control& control, const SongPlayList& playList,
                      const clsMain& library, UserDialogs& dialogs);

    void ShowPlayerWindow() override;
    void PlaystuffInPlayerWindow() override;
    void FrameTakesFocus() override;

    // After a command sent to the player from elsewhere (the Songs menu, the toolbar): the
    // open player window shows at once what it did. A window that never played asks nothing.
    void FollowPlayer();

    // The open player window; nullptr when there is none.
    frmMainWinamp* PlayerWindow() const;

    // Run with each new player window (and the control it drives) before it loads, so the
    // window can be offered to the desktop while it exists.
    void OnPlayerWindowMade(std::function<void(frmMainWinamp&, WinAMP_Control&)> made) { WindowMade = std::move(made); }

private:
    QMdiArea& FrameArea;
    WinAMP_Control& Control;
    const SongPlayList& PlayList;
    const clsMain& Library;
    UserDialogs& Dialogs;
    QPointer<frmMainWinamp> Window;
    std::function<void(frmMainWinamp&, WinAMP_Control&)> WindowMade;
};
