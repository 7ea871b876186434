#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Mp3Decoder.h"

// The player itself: a playlist, a current track, and a sound thread that decodes the
// current track and plays it. Every public call comes from the request thread and answers
// at once; the sound thread sleeps whenever nothing plays.
class PlayerEngine {
public:
    explicit PlayerEngine(bool silentClock);
    ~PlayerEngine();
    PlayerEngine(const PlayerEngine&) = delete;
    PlayerEngine& operator=(const PlayerEngine&) = delete;

    // Version 1.010: four hexadecimal digits, as the organizer expects of a player.
    static constexpr std::int32_t Version = 0x1010;

    void Play();      // resumes a pause; otherwise starts the current track from its beginning
    void Pause();     // pauses playing, resumes a pause
    void Stop();
    void Next();      // moves on one track (not past the last); plays it unless stopped
    void Previous();  // moves back one track (not before the first); plays it unless stopped
    void StopAfterCurrent();

    // Appends to the playlist; plays the file when a play is still waiting for a playable one.
    void AddFile(std::string path);
    void ClearPlaylist();

    std::int32_t Status() const;                // 1 playing, 3 paused, 0 stopped
    std::int32_t PositionMilliseconds() const;  // -1 when stopped
    std::int32_t LengthSeconds();               // the current track's, -1 when there is none
    std::int32_t Seek(std::int32_t milliseconds);  // 0 done, 1 past the end, -1 nothing to seek in
    std::int32_t Volume(std::int32_t value);    // sets 0..255; PlayerWire::PlayerQueryCurrentValue answers it
    std::int32_t Panning(std::int32_t value);   // sets from the wire form; the query answers -127..127
    std::int32_t ListLength() const;
    std::int32_t ListPosition() const;          // 0-based

private:
    enum class PlayState { Stopped, Playing, Paused };

    // All of these run with Lock held.
    bool OpenCurrentTrack();
    // Plays the first file from `index` on that opens; false, and not playing, when none does.
    bool PlayFirstPlayableFrom(std::size_t index);
    // A jump the user asked for (play, next, previous): cuts off what plays now.
    void StartTrackAt(std::size_t index);
    void StopPlaying(bool dropSound);
    void MoveTo(std::size_t index);
    void TrackEnded();
    void SoundLoop(bool silentClock);

    mutable std::mutex Lock;
    std::condition_variable Wake;
    std::vector<std::string> Playlist;
    std::size_t Current = 0;
    PlayState State = PlayState::Stopped;
    bool StopAtTrackEnd = false;
    // Set when a play found no playable file up to the end of the list.
    bool PlayWhenAFileArrives = false;
    int VolumeLevel = 255;
    int BalanceLevel = 0;
    Mp3Decoder Decoder;
    bool DecoderHoldsCurrent = false;
    long long FramesPlayed = 0;
    // Changes whenever the sound handed to the output so far must not be heard any more.
    unsigned SoundGeneration = 0;
    bool Quit = false;
    std::thread SoundThread;
};
