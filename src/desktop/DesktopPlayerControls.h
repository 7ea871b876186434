#pragma once

#include "platform/FileStatus.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "desktop/SongTitleAndArtist.h"

class WinAMP_Control;

// The player as the desktop's player controls (media keys, the panel's player applet) reach
// it: the transport, the position in microseconds and the song that plays, in the terms of
// the desktop's media player interface. Everything goes to the player through the organizer's
// own player control, as the Songs menu's items do; while no player window is known nothing
// is sent (the control would show its not-found box for every question of the desktop).
class DesktopPlayerControls {
public:
    using TagReader = std::function<SongTitleAndArtist(const std::string& path)>;

    struct Song {
        std::string TrackId;  // a D-Bus object path naming this place of this file
        std::string Path;
        std::string Title;
        std::string Artist;                   // "" when the tag names none
        std::int64_t LengthMicroseconds = 0;  // 0 when the player knows no length
        bool operator==(const Song&) const = default;
    };

    // What the desktop is told of when it changes.
    struct State {
        std::string PlaybackStatus;
        std::optional<Song> Current;
        int Volume = 0;  // the window's volume bar, 0..255
        bool operator==(const State&) const = default;
    };

    explicit DesktopPlayerControls(WinAMP_Control& control, TagReader readTags = ReadSongTitleAndArtist);

    // "Playing", "Paused" or "Stopped".
    std::string PlaybackStatus();
    // Play resumes a paused song and starts a stopped one; a playing song goes on. Pause
    // pauses only a song that plays (the player's own pause command toggles).
    void Play();
    void Pause();
    void PlayPause();
    void Stop();
    void Next();
    void Previous();

    std::int64_t PositionMicroseconds();
    // Moves by `offsetMicroseconds` from where the song is; before its start is its start,
    // past its end is the next song. True when the position moved.
    bool Seek(std::int64_t offsetMicroseconds);
    // Only for the song that plays (its track id) and a place within it. True when it moved.
    bool SetPosition(const std::string& trackId, std::int64_t positionMicroseconds);

    // The song at the player's list position among the files the organizer gave it.
    std::optional<Song> CurrentSong();

    State StateNow(int volume);
    // The interface's property names whose values differ between the two states.
    static std::vector<std::string> ChangedProperties(const State& before, const State& after);

    // The desktop's volume runs from 0.0 to 1.0, the window's bar from 0 to 255.
    static double VolumeOfBar(int bar);
    static int BarOfVolume(double volume);

    static constexpr const char* NoTrack = "/org/mpris/MediaPlayer2/TrackList/NoTrack";

private:
    bool PlayerIsKnown() const;
    const SongTitleAndArtist& TagsOf(const std::string& path);

    WinAMP_Control& Control;
    TagReader ReadTags;
    // The tags of the last song asked about: the desktop asks often, the song changes seldom.
    std::string TaggedPath;
    // The file as it was when its tags were read: a song whose tags were edited since (a new
    // file in its place) is read again.
    std::optional<FileChangeStamp> TaggedFile;
    SongTitleAndArtist Tags;
};
