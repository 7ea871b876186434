#pragma once

#include <QPointer>
#include <functional>

#include "player/PlayerWindowHost.h"
#include "player/PlayerWindowModel.h"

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
    frmMainWinampHost(QMdiArea& frameArea, WinAMP_Control& control, SongPlayList& playList, const clsMain& library,
                      UserDialogs& dialogs);

    void ShowPlayerWindow() override;
    void PlaystuffInPlayerWindow() override;
    void FrameTakesFocus() override;

    // After a command sent to the player from elsewhere (the Songs menu, the toolbar): the
    // open player window shows at once what it did. A window that never played asks nothing.
    void FollowPlayer();
    // A transport command of the Songs menu or the toolbar: to the player, and the open
    // player window shows what came of it (a Next on the last song says there is none).
    void SendPlayerCommand(int id);

    // The open player window; nullptr when there is none.
    frmMainWinamp* PlayerWindow() const;

    // Run with each new player window (and the control it drives) before it loads, so the
    // window can be offered to the desktop while it exists.
    void OnPlayerWindowMade(std::function<void(frmMainWinamp&, WinAMP_Control&)> made) { WindowMade = std::move(made); }
    // How the player windows made from now on read the title and artist of the song that
    // plays; the file's name as its title until one is given.
    void ReadSongTagsWith(PlayingSongTagReader readTags) { ReadTags = std::move(readTags); }

private:
    QMdiArea& FrameArea;
    WinAMP_Control& Control;
    SongPlayList& PlayList;
    const clsMain& Library;
    UserDialogs& Dialogs;
    QPointer<frmMainWinamp> Window;
    std::function<void(frmMainWinamp&, WinAMP_Control&)> WindowMade;
    PlayingSongTagReader ReadTags = FileNameAsTitle;
};
