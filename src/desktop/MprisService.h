#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <memory>

#include "desktop/DesktopPlayerControls.h"

class QTimer;
class WinAMP_Control;
class frmMainWinamp;

// The player window on the session bus, as the desktop's media player interface
// (org.mpris.MediaPlayer2 and its Player part, under the name org.mpris.MediaPlayer2.ovrane):
// media keys and the desktop's player controls then drive it. A child of the player window,
// it is there exactly as long as the window is. Without a session bus it does nothing, and
// never asks the toolkit for one (see SessionBus.h).
class MprisService : public QObject {
    Q_OBJECT

public:
    // `readTags` names the song that plays (the library's kept tags, in the program).
    MprisService(frmMainWinamp& window, WinAMP_Control& control,
                 DesktopPlayerControls::TagReader readTags = ReadSongTitleAndArtist);
    ~MprisService() override;

    // The name it holds on the bus; "" when it holds none.
    const QString& BusName() const { return ServiceName; }

    static constexpr const char* ObjectPath = "/org/mpris/MediaPlayer2";
    static constexpr const char* PreferredName = "org.mpris.MediaPlayer2.ovrane";
    // How often the player is asked whether what the desktop shows has changed.
    static constexpr int ChangeCheckMilliseconds = 500;

private:
    void TellChanges();

    QPointer<frmMainWinamp> Window;
    DesktopPlayerControls Controls;
    DesktopPlayerControls::State Told;
    QTimer* ChangeCheck;
    QString ServiceName;
    bool OnTheBus = false;
};
