#include "player/PlayerWindowModel.h"

#include <algorithm>

#include "platform/UserDialogs.h"
#include "wire/PlayerMessages.h"
#include "player/Playfile.h"
#include "player/SongPlayList.h"
#include "player/WinAMP_Control.h"
#include "platform/PathHelpers.h"

namespace {

// m:ss, the minutes as many as there are.
std::string Clock(long seconds) {
    seconds = std::max(seconds, 0L);
    const long rest = seconds % 60;
    return std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace

PlayingSongTags FileNameAsTitle(const std::string& path) {
    return {path.substr(path.find_last_of(PathSeparator) + 1), ""};
}

PlayerWindowModel::PlayerWindowModel(WinAMP_Control& control, SongPlayList& playList, const clsMain& library,
                                     UserDialogs& dialogs, PlayingSongTagReader readTags)
    : Control(control), PlayList(playList), Library(library), Dialogs(dialogs), ReadTags(std::move(readTags)) {}

PlayerWindowModel::~PlayerWindowModel() { PlayList.PlayingRecord(0); }

bool PlayerWindowModel::StartAndFindPlayer() {
    if (!Control.StartWinamp()) {
        Dialogs.ShowMessage("Couldn't start WinAMP");
        return false;
    }
    if (!Control.FindWinampWindow()) {
        Dialogs.ShowMessage("Couldn't find WinAMP's Window");
        return false;
    }
    return true;
}

bool PlayerWindowModel::Load() {
    if (!StartAndFindPlayer()) return false;
    Caption = "WinAMP Version# " + Control.GetWinampVersion();
    Volume = 128;
    Control.SetWinampVolume(Volume);
    Balance = 0;
    Control.SetWinampPanning(Balance);
    Playstuff();
    return true;
}

bool PlayerWindowModel::Playstuff() {
    if (!StartAndFindPlayer()) return false;
    const std::string first = PlayList.Count() > 0 ? SongPathOfRecord(Library, PlayList.Item(1)) : std::string();
    if (first.empty() || !Control.SongFileExists(first)) return false;

    Control.SendWinampCommand(PlayerWire::PlayerCommandStop);
    Control.ClearWinampPlaylist();
    AddFileToWinamp(Control, first);
    RecordsInPlayer.assign(1, PlayList.Item(1));
    Control.SendWinampCommand(PlayerWire::PlayerCommandPlay);
    // A new list: its first place is another song than the old list's.
    TaggedTrack = -1;
    Notice.clear();

    ShowTrackOnBar(0);

    for (long position = 2; position <= PlayList.Count(); ++position) {
        const std::string path = SongPathOfRecord(Library, PlayList.Item(position));
        if (path.empty() || !Control.SongFileExists(path)) continue;
        AddFileToWinamp(Control, path);
        RecordsInPlayer.push_back(PlayList.Item(position));
    }

    // The status line and the button say at once what the player does now, not at the next tick.
    FollowPlayerStatus();
    ShowPlayingSong();
    TimerOn = true;
    PlayPauseEnabled = true;
    return true;
}

void PlayerWindowModel::ShowTrackOnBar(long track) {
    // A length longer than the bar can hold is cut to its end. A player that knows no length
    // (-1) leaves the maximum below the minimum, so no position is taken for the song's end.
    TrackOnBar = track;
    TrackPositionMinimum = 0;
    TrackPositionMaximum = static_cast<int>(std::min<long>(Control.GetWinampTrackLength(), LongestTrackPosition));
    TrackPositionValue = 0;
}

void PlayerWindowModel::FollowPlayerStatus() {
    StatusText = Control.GetWinampStatus();
    // The button offers what a click would do to the player as it is now, so it says
    // "&Pause" only while a song plays: a paused song, one at its end and a stopped list
    // all wait for "&Play".
    PlayPauseCaption = StatusText == "PLAYING" ? "&Pause" : "&Play";
}

long PlayerWindowModel::BarPositionOf(long milliseconds) const {
    if (milliseconds < 0) return -1;
    // The player gives the length in whole seconds, rounded down, and the position in
    // milliseconds. Truncated to seconds too, the position would stand on the bar's end only
    // for the part second a song lasts beyond its whole seconds, which a tick every 150 ms
    // misses when it is short. To the nearest second, it stands there for the last half
    // second of the bar's last second as well: at least half a second, whatever the length.
    const long nearest = (milliseconds + 500) / 1000;
    if (nearest == TrackPositionMaximum + 1 && milliseconds / 1000 == TrackPositionMaximum) return TrackPositionMaximum;
    return nearest;
}

void PlayerWindowModel::TimerTick() {
    FollowPlayerStatus();
    if (DraggingTrackPos) {
        ShowPlayingSong();
        return;
    }
    // The player moves on by itself at the end of each song of the list: the bar then
    // follows the song it moved to, from its start and over its own length.
    const long track = Control.GetWinampListPosition();
    if (track >= 0 && track != TrackOnBar) {
        ShowTrackOnBar(track);
        Notice.clear();
    }
    const long position = BarPositionOf(Control.GetWinampPositionMilliseconds());
    if (position >= TrackPositionMinimum && position <= TrackPositionMaximum)
        TrackPositionValue = static_cast<int>(position);
    ShowPlayingSong();
}

void PlayerWindowModel::SendPlayerCommand(std::int32_t id) {
    const long before = Control.GetWinampListPosition();
    const long last = static_cast<long>(RecordsInPlayer.size()) - 1;
    Control.SendWinampCommand(id);
    TimerTick();
    if (id == PlayerWire::PlayerCommandNext && before >= 0 && before == last)
        Notice = NoNextSongNotice;
    else if (id == PlayerWire::PlayerCommandPrevious && before == 0 && last >= 0)
        Notice = NoPreviousSongNotice;
    else
        Notice.clear();
}

void PlayerWindowModel::ShowPlayingSong() {
    const std::vector<std::string>& files = Control.FilesInWinampPlaylist();
    const bool songStands = StatusText == "PLAYING" || StatusText == "PAUSED";
    if (!songStands || TrackOnBar < 0 || TrackOnBar >= static_cast<long>(RecordsInPlayer.size()) ||
        TrackOnBar >= static_cast<long>(files.size())) {
        ShowNoSong();
        return;
    }
    // The tags are read when the player comes to a song, not at every tick.
    if (TaggedTrack != TrackOnBar) {
        const PlayingSongTags tags = ReadTags(files[static_cast<std::size_t>(TrackOnBar)]);
        SongTitle = tags.Title;
        SongArtist = tags.Artist;
        TaggedTrack = TrackOnBar;
    }
    SongTime = Clock(TrackPositionValue);
    if (TrackPositionMaximum >= 0) SongTime += " / " + Clock(TrackPositionMaximum);
    PlayList.PlayingRecord(RecordsInPlayer[static_cast<std::size_t>(TrackOnBar)]);
}

void PlayerWindowModel::ShowNoSong() {
    SongTitle.clear();
    SongArtist.clear();
    SongTime.clear();
    TaggedTrack = -1;
    PlayList.PlayingRecord(0);
}

void PlayerWindowModel::PlayPauseClick() {
    // Asked at the click, not read from the caption: the player may have been paused, resumed
    // or stopped from the menus or the toolbar since the last tick. The pause command resumes
    // a paused song where it stood; play starts a stopped list.
    const std::string status = Control.GetWinampStatus();
    if (status == "PLAYING" || status == "PAUSED")
        Control.SendWinampCommand(PlayerWire::PlayerCommandPause);
    else
        Control.SendWinampCommand(PlayerWire::PlayerCommandPlay);
    FollowPlayerStatus();
    ShowPlayingSong();
}

void PlayerWindowModel::VolumeChanged(int value) {
    Volume = value;
    Control.SetWinampVolume(value);
}

void PlayerWindowModel::BalanceChanged(int value) {
    Balance = value;
    Control.SetWinampPanning(value);
}

void PlayerWindowModel::TrackPositionDragStarted() { DraggingTrackPos = true; }

void PlayerWindowModel::TrackPositionChanged(int value) {
    TrackPositionValue = value;
    if (!DraggingTrackPos) return;
    Control.SeekWinamp(value);
    DraggingTrackPos = false;
}

void PlayerWindowModel::Closing() {
    TimerOn = false;
    ShowNoSong();
    Notice.clear();
    // A window that never found a player has nothing to close; three not-found boxes on
    // the way out would only be noise.
    if (Control.WinampWindow() == 0) return;
    Control.SendWinampCommand(PlayerWire::PlayerCommandStop);
    Control.ClearWinampPlaylist();
    Control.SendWinampCommand(PlayerWire::PlayerCommandClose);
}
