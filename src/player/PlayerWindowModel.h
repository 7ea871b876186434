#pragma once

#include <string>

class clsMain;
class SongPlayList;
class UserDialogs;
class WinAMP_Control;

// What the player window frmMainWinamp does, without the window: it talks to the player and
// keeps the state its controls show. The window forwards each event here and then sets its
// controls from the public fields (caption, button, bars, status label, timer).
class PlayerWindowModel {
public:
    PlayerWindowModel(WinAMP_Control& control, const SongPlayList& playList, const clsMain& library, UserDialogs& dialogs);

    // The window's first load: start and find the player, read its version, set volume 128
    // and balance 0, then Playstuff. False when it stopped before Playstuff (the fields then
    // keep their design-time values and the next play request tries again).
    bool Load();

    // Starts the player and replaces its playlist with the play list: the first song must
    // exist or nothing is sent; later missing songs are skipped. True when it plays.
    bool Playstuff();

    // The player's status into the label and the button, and its current song and place into
    // the track-position bar. Also run after a command from elsewhere (the menus, the toolbar).
    void TimerTick();
    // Pauses a playing song, resumes a paused one where it stood, plays a stopped list.
    void PlayPauseClick();
    void VolumeChanged(int value);
    void BalanceChanged(int value);
    // The user took the track-position thumb; the next value change (its release) seeks.
    void TrackPositionDragStarted();
    void TrackPositionChanged(int value);
    // Stops the player, clears its playlist and closes it.
    void Closing();

    static constexpr int TimerIntervalMilliseconds = 150;
    static constexpr int WindowWidthTwips = 4740;
    static constexpr int WindowHeightTwips = 2100;
    // The track-position bar holds a signed 16-bit value. Its maximum is -1 when the player
    // knew no length; a bar that cannot show that range shows an empty one.
    static constexpr int LongestTrackPosition = 32767;

    std::string Caption;
    std::string PlayPauseCaption = "&Play";
    bool PlayPauseEnabled = true;
    int Volume = 0;
    int Balance = 0;
    int TrackPositionMinimum = 0;
    int TrackPositionMaximum = 0;
    int TrackPositionValue = 0;
    std::string StatusText = "No File Open";
    bool TimerOn = false;
    bool DraggingTrackPos = false;
    // The playlist place (0-based) of the song the bar shows.
    long TrackOnBar = 0;

private:
    bool StartAndFindPlayer();
    // The bar over the song at that playlist place, which the player has just begun.
    void ShowTrackOnBar(long track);
    void FollowPlayerStatus();
    // Where the bar shows the player's position; -1 when nothing plays.
    long BarPositionOf(long milliseconds) const;

    WinAMP_Control& Control;
    const SongPlayList& PlayList;
    const clsMain& Library;
    UserDialogs& Dialogs;
};
