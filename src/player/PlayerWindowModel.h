#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class clsMain;
class SongPlayList;
class UserDialogs;
class WinAMP_Control;

// The title and artist the player window shows of the song that plays.
struct PlayingSongTags {
    std::string Title;
    std::string Artist;  // "" when the tags name none
};
// Reads them from the song's file; the program hands in the reader the desktop's player
// controls use, so that both name a song alike.
using PlayingSongTagReader = std::function<PlayingSongTags(const std::string& path)>;
// The reader of a window that was given none: the file's name as the title, no artist.
PlayingSongTags FileNameAsTitle(const std::string& path);

// What the player window frmMainWinamp does, without the window: it talks to the player and
// keeps the state its controls show. The window forwards each event here and then sets its
// controls from the public fields (caption, button, bars, status label, timer).
class PlayerWindowModel {
public:
    PlayerWindowModel(WinAMP_Control& control, SongPlayList& playList, const clsMain& library, UserDialogs& dialogs,
                      PlayingSongTagReader readTags = FileNameAsTitle);
    // No song plays once the window is gone.
    ~PlayerWindowModel();
    PlayerWindowModel(const PlayerWindowModel&) = delete;
    PlayerWindowModel& operator=(const PlayerWindowModel&) = delete;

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
    // A transport command of the menus or the toolbar (next, previous, pause, ...), sent to
    // the player and then shown. Next on the list's last song and Previous on its first
    // move nowhere: the notice says so.
    void SendPlayerCommand(std::int32_t id);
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
    // The window holds two lines more than the bars and the button (the song's title, then
    // its artist and time) and a line for the notice below them.
    static constexpr int WindowWidthTwips = 4740;
    static constexpr int WindowHeightTwips = 2880;
    static constexpr int ClientWidthTwips = 4644;
    static constexpr int ClientHeightTwips = 2496;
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
    // The song that plays or stands paused: its title and artist, and its time as
    // "elapsed / total" in m:ss (the elapsed time alone when the player knows no length).
    // All "" while no song plays (before the first list, and once the list stopped).
    std::string SongTitle;
    std::string SongArtist;
    std::string SongTime;
    // What the last transport command could not do; "" when there is nothing to say.
    std::string Notice;

    static constexpr const char* NoNextSongNotice = "No next song: this is the last song of the list";
    static constexpr const char* NoPreviousSongNotice = "No previous song: this is the first song of the list";

    // The playing song's tags are read again at the next tick: they were edited.
    void ReadSongTagsAgain() { TaggedTrack = -1; }

private:
    bool StartAndFindPlayer();
    // The bar over the song at that playlist place, which the player has just begun.
    void ShowTrackOnBar(long track);
    void FollowPlayerStatus();
    // Where the bar shows the player's position; -1 when nothing plays.
    long BarPositionOf(long milliseconds) const;
    // The song on the bar into the song fields and the play list's playing record, from
    // what the last questions to the player told: asks the player nothing.
    void ShowPlayingSong();
    void ShowNoSong();

    WinAMP_Control& Control;
    SongPlayList& PlayList;
    const clsMain& Library;
    UserDialogs& Dialogs;
    PlayingSongTagReader ReadTags;
    // The record of each file handed to the player, in its playlist's order.
    std::vector<long> RecordsInPlayer;
    // The playlist place whose tags the song fields hold; -1 for none.
    long TaggedTrack = -1;
};
