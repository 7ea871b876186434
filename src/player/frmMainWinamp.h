#pragma once

#include <QWidget>

#include "player/PlayerWindowModel.h"

class QLabel;
class QPushButton;
class QScrollBar;
class QTimer;

// The player window: the player's version, the title, artist and time of the song that
// plays, a play/pause button, volume, balance and track-position bars and the player's
// status, followed every 150 ms. Every event goes to PlayerWindowModel, and the controls
// then show the model's fields.
class frmMainWinamp : public QWidget {
    Q_OBJECT

public:
    frmMainWinamp(WinAMP_Control& control, SongPlayList& playList, const clsMain& library, UserDialogs& dialogs,
                  PlayingSongTagReader readTags = FileNameAsTitle, QWidget* parent = nullptr);

    // The window's first showing: start and find the player, then play the play list.
    void LoadPlayerWindow();
    // A later play request: plays the play list from its first song.
    void Playstuff();

    // The timer's tick: the player's place and status into the controls.
    void TimerTick();
    // A transport command from the menus or the toolbar, then shown at once.
    void SendPlayerCommand(int id);

    const PlayerWindowModel& Model() const { return WindowModel; }
    // After an edit of songs' tags: the title shown is read again.
    void ReadSongTagsAgain() { WindowModel.ReadSongTagsAgain(); }

    QPushButton* cmdPlayPause;
    QScrollBar* hscrlVolume;
    QScrollBar* hscrlBalance;
    QScrollBar* hscrlTrackPos;
    QLabel* lblStatus;
    QLabel* lblSongTitle;
    QLabel* lblSongArtist;
    QLabel* lblSongTime;
    QLabel* lblNotice;
    QTimer* tmrScrollUpdate;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void TrackPositionReleased();
    void ShowModel();

    PlayerWindowModel WindowModel;
};
