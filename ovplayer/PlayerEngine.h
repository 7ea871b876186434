#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

class Mp3Decoder;
class SoundOutput;

// The player itself: a playlist, a current track, an opening thread that opens the songs
// and a sound thread that decodes the current track and plays it. Every public call comes
// from the request thread and only reads or changes the player's state: no file is opened
// or read there, so a song that blocks whoever opens it (a FIFO, a stalled disk) can never
// hold the answers up. A call that starts a track waits a moment (OpenWaitMilliseconds at
// most) for it to open, so that its answer and the next ones already tell the track that
// plays. Both threads sleep whenever there is nothing for them to do.
class PlayerEngine {
public:
    explicit PlayerEngine(bool silentClock);
    ~PlayerEngine();
    PlayerEngine(const PlayerEngine&) = delete;
    PlayerEngine& operator=(const PlayerEngine&) = delete;

    // Version 1.010: four hexadecimal digits, as the organizer expects of a player.
    static constexpr std::int32_t Version = 0x1010;
    // The longest playlist; a file beyond it is refused.
    static constexpr std::size_t LongestPlaylist = 100000;
    // How long a call waits for a track to open before it answers anyway.
    static constexpr int OpenWaitMilliseconds = 500;

    void Play();   // resumes a pause; otherwise starts the current track from its beginning
    void Pause();  // pauses playing, resumes a pause
    void Stop();
    void Next();      // moves on one track (not past the last); plays it unless stopped
    void Previous();  // moves back one track (not before the first); plays it unless stopped
    void StopAfterCurrent();

    // Appends to the playlist; plays the file when a play is still waiting for a playable one.
    // False, and nothing added, when the playlist already holds LongestPlaylist files.
    bool AddFile(std::string path);
    void ClearPlaylist();

    std::int32_t Status() const;                   // 1 playing, 3 paused, 0 stopped
    std::int32_t PositionMilliseconds() const;     // -1 when stopped
    std::int32_t LengthSeconds();                  // the current track's, rounded down; -1 when there is none
    std::int32_t Seek(std::int32_t milliseconds);  // 0 done, 1 past the end, -1 nothing to seek in
    std::int32_t Volume(std::int32_t value);       // sets 0..255; PlayerWire::PlayerQueryCurrentValue answers it
    std::int32_t Panning(std::int32_t value);      // sets from the wire form; the query answers -127..127
    std::int32_t ListLength() const;
    std::int32_t ListPosition() const;  // 0-based

private:
    enum class PlayState { Stopped, Playing, Paused };
    // What the opening thread is asked to open, and what follows when nothing from there opens.
    enum class OpenKind {
        UserJump,    // play, next, previous: a later file may still arrive and play
        NextTrack,   // the track before ended: the player stops
        LengthOnly,  // the current track, for its length; nothing plays
    };
    struct OpenJob {
        OpenKind Kind;
        std::size_t From;
        unsigned Ticket;
    };

    // All of these run with Lock held.
    void AskToOpen(OpenKind kind, std::size_t from);
    void ForgetOpenJobs();
    bool OpenUnderWay() const { return PendingOpen.has_value() || OpenRunning; }
    void WaitForOpen(std::unique_lock<std::mutex>& hold);
    // A jump the user asked for (play, next, previous): cuts off what plays now.
    void StartTrackAt(std::size_t index);
    void StopPlaying(bool dropSound);
    void MoveTo(std::size_t index);
    void TrackEnded();

    // The opening thread's: opens the first file from the job's place on that opens (only
    // that one for a length), each with Lock released, and hands it to the sound thread.
    void OpenLoop();
    void RunOpenJob(OpenJob job, std::unique_lock<std::mutex>& hold);
    void OpenFailed(OpenKind kind);

    // The sound thread's: reads the next chunk and plays it, with Lock released for both.
    void SoundLoop(bool silentClock);
    void PlayNextChunk(Mp3Decoder& decoder, SoundOutput& output, std::vector<unsigned char>& chunk,
                       std::unique_lock<std::mutex>& hold);

    mutable std::mutex Lock;
    std::condition_variable WakeSound;
    std::condition_variable WakeOpener;
    std::condition_variable OpenDone;  // for calls waiting for a track to open
    std::vector<std::string> Playlist;
    std::size_t Current = 0;
    PlayState State = PlayState::Stopped;
    bool StopAtTrackEnd = false;
    // Set when a play found no playable file up to the end of the list.
    bool PlayWhenAFileArrives = false;
    int VolumeLevel = 255;
    int BalanceLevel = 0;

    std::optional<OpenJob> PendingOpen;
    bool OpenRunning = false;
    // Of the newest job; a running job that is no longer the newest drops what it opened.
    unsigned LastTicket = 0;
    // The current track is open, and these tell it.
    bool TrackOpen = false;
    long TrackRate = 0;
    long long TrackLengthFrames = -1;
    // The ticket of the job whose decoder plays the current track (0 for none): a decoder of
    // another job is stale.
    unsigned TrackTicket = 0;
    // A decoder opened for the sound thread, not taken yet, and its job's ticket.
    std::unique_ptr<Mp3Decoder> Incoming;
    unsigned IncomingTicket = 0;
    long long FramesPlayed = 0;
    // A place the sound thread has still to seek to; -1 for none.
    long long SeekWanted = -1;
    // Changes whenever the sound handed to the output so far must not be heard any more.
    unsigned SoundGeneration = 0;
    bool Quit = false;
    std::thread Opener;
    std::thread SoundThread;
};
