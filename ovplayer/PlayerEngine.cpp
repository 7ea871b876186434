#include "PlayerEngine.h"

#include <algorithm>
#include <chrono>

#include "Mp3Decoder.h"
#include "SampleGain.h"
#include "SoundOutput.h"
#include "wire/PlayerMessages.h"

namespace {

// About a tenth of a second at 44.1 kHz: the sound thread wakes about ten times a second.
constexpr std::size_t ChunkFrames = 4 * 1152;

}  // namespace

PlayerEngine::PlayerEngine(bool silentClock)
    : Opener([this] { OpenLoop(); }), SoundThread([this, silentClock] { SoundLoop(silentClock); }) {}

PlayerEngine::~PlayerEngine() {
    {
        std::lock_guard<std::mutex> hold(Lock);
        Quit = true;
    }
    WakeSound.notify_all();
    WakeOpener.notify_all();
    OpenDone.notify_all();
    SoundThread.join();
    Opener.join();
}

void PlayerEngine::AskToOpen(OpenKind kind, std::size_t from) {
    // A newer job replaces one that is waiting, and makes a running one drop what it opens.
    PendingOpen = OpenJob{kind, from, ++LastTicket};
    TrackOpen = false;
    TrackTicket = 0;
    WakeOpener.notify_all();
    WakeSound.notify_all();
}

void PlayerEngine::ForgetOpenJobs() {
    PendingOpen.reset();
    ++LastTicket;
}

void PlayerEngine::WaitForOpen(std::unique_lock<std::mutex>& hold) {
    OpenDone.wait_for(hold, std::chrono::milliseconds(OpenWaitMilliseconds),
                      [this] { return Quit || !OpenUnderWay(); });
}

void PlayerEngine::StartTrackAt(std::size_t index) {
    // What plays now is cut off, not played out.
    ++SoundGeneration;
    Current = index;
    State = PlayState::Playing;
    PlayWhenAFileArrives = false;
    FramesPlayed = 0;
    SeekWanted = -1;
    AskToOpen(OpenKind::UserJump, index);
}

void PlayerEngine::StopPlaying(bool dropSound) {
    State = PlayState::Stopped;
    StopAtTrackEnd = false;
    PlayWhenAFileArrives = false;
    ForgetOpenJobs();
    TrackOpen = false;
    TrackTicket = 0;
    FramesPlayed = 0;
    SeekWanted = -1;
    if (dropSound) ++SoundGeneration;
    WakeSound.notify_all();
    OpenDone.notify_all();
}

void PlayerEngine::MoveTo(std::size_t index) {
    if (State == PlayState::Stopped) {
        PlayWhenAFileArrives = false;
        ForgetOpenJobs();
        Current = index;
        TrackOpen = false;
        TrackTicket = 0;
        WakeSound.notify_all();
    } else {
        StartTrackAt(index);
    }
}

void PlayerEngine::Play() {
    std::unique_lock<std::mutex> hold(Lock);
    if (Playlist.empty()) return;
    if (State == PlayState::Paused) {
        State = PlayState::Playing;
        WakeSound.notify_all();
    } else {
        StartTrackAt(Current);
        WaitForOpen(hold);
    }
}

void PlayerEngine::Pause() {
    std::lock_guard<std::mutex> hold(Lock);
    if (State == PlayState::Playing)
        State = PlayState::Paused;
    else if (State == PlayState::Paused)
        State = PlayState::Playing;
    WakeSound.notify_all();
}

void PlayerEngine::Stop() {
    std::lock_guard<std::mutex> hold(Lock);
    StopPlaying(true);
}

void PlayerEngine::Next() {
    std::unique_lock<std::mutex> hold(Lock);
    if (Playlist.empty()) return;
    MoveTo(std::min(Current + 1, Playlist.size() - 1));
    WaitForOpen(hold);
}

void PlayerEngine::Previous() {
    std::unique_lock<std::mutex> hold(Lock);
    if (Playlist.empty()) return;
    MoveTo(Current > 0 ? Current - 1 : 0);
    WaitForOpen(hold);
}

void PlayerEngine::StopAfterCurrent() {
    std::lock_guard<std::mutex> hold(Lock);
    if (State != PlayState::Stopped) StopAtTrackEnd = true;
}

bool PlayerEngine::AddFile(std::string path) {
    std::unique_lock<std::mutex> hold(Lock);
    // A list without end would take all memory, and no organizer's list comes near it.
    if (Playlist.size() >= LongestPlaylist) return false;
    Playlist.push_back(std::move(path));
    if (PlayWhenAFileArrives) {
        StartTrackAt(Playlist.size() - 1);
        WaitForOpen(hold);
    }
    return true;
}

void PlayerEngine::ClearPlaylist() {
    std::lock_guard<std::mutex> hold(Lock);
    StopPlaying(true);
    Playlist.clear();
    Current = 0;
}

std::int32_t PlayerEngine::Status() const {
    std::lock_guard<std::mutex> hold(Lock);
    switch (State) {
        case PlayState::Playing: return PlayerWire::PlayerStatusPlaying;
        case PlayState::Paused: return PlayerWire::PlayerStatusPaused;
        default: return PlayerWire::PlayerStatusStopped;
    }
}

std::int32_t PlayerEngine::PositionMilliseconds() const {
    std::lock_guard<std::mutex> hold(Lock);
    if (State == PlayState::Stopped) return -1;
    if (!TrackOpen || TrackRate <= 0) return 0;  // still opening
    return static_cast<std::int32_t>(std::min<long long>(FramesPlayed * 1000 / TrackRate, INT32_MAX));
}

std::int32_t PlayerEngine::LengthSeconds() {
    std::unique_lock<std::mutex> hold(Lock);
    // A track opening now tells its length when it is open; a stopped one is opened for it.
    if (!TrackOpen && !OpenUnderWay() && Current < Playlist.size()) AskToOpen(OpenKind::LengthOnly, Current);
    WaitForOpen(hold);
    if (!TrackOpen || TrackLengthFrames < 0 || TrackRate <= 0) return -1;
    return static_cast<std::int32_t>(std::min<long long>(TrackLengthFrames / TrackRate, INT32_MAX));
}

std::int32_t PlayerEngine::Seek(std::int32_t milliseconds) {
    std::lock_guard<std::mutex> hold(Lock);
    if (State == PlayState::Stopped || !TrackOpen || TrackRate <= 0 || milliseconds < 0) return -1;
    const long long wanted = static_cast<long long>(milliseconds) * TrackRate / 1000;
    FramesPlayed = TrackLengthFrames >= 0 ? std::min(wanted, TrackLengthFrames) : wanted;
    SeekWanted = FramesPlayed;
    ++SoundGeneration;
    WakeSound.notify_all();
    return TrackLengthFrames >= 0 && wanted >= TrackLengthFrames ? 1 : 0;
}

std::int32_t PlayerEngine::Volume(std::int32_t value) {
    std::lock_guard<std::mutex> hold(Lock);
    if (value == PlayerWire::PlayerQueryCurrentValue) return VolumeLevel;
    if (value >= 0 && value <= 255) VolumeLevel = value;
    return 0;
}

std::int32_t PlayerEngine::Panning(std::int32_t value) {
    std::lock_guard<std::mutex> hold(Lock);
    if (value == PlayerWire::PlayerQueryCurrentValue) return BalanceLevel;
    // 0..127 to the right, 128..254 stand for -127..-1 (value - 255), 255 for the middle.
    if (value >= 0 && value <= 127)
        BalanceLevel = value;
    else if (value >= 128 && value <= 255)
        BalanceLevel = value == 255 ? 0 : value - 255;
    return 0;
}

std::int32_t PlayerEngine::ListLength() const {
    std::lock_guard<std::mutex> hold(Lock);
    return static_cast<std::int32_t>(Playlist.size());
}

std::int32_t PlayerEngine::ListPosition() const {
    std::lock_guard<std::mutex> hold(Lock);
    return static_cast<std::int32_t>(Current);
}

void PlayerEngine::TrackEnded() {
    // The end of the track is still with the device: the next track follows it without a
    // cut, and a stop lets it play out.
    if (StopAtTrackEnd)
        StopPlaying(false);
    else
        AskToOpen(OpenKind::NextTrack, Current + 1);
}

void PlayerEngine::OpenLoop() {
    std::unique_lock<std::mutex> hold(Lock);
    while (!Quit) {
        if (!PendingOpen) {
            WakeOpener.wait(hold, [this] { return Quit || PendingOpen.has_value(); });
            continue;
        }
        const OpenJob job = *PendingOpen;
        PendingOpen.reset();
        OpenRunning = true;
        RunOpenJob(job, hold);
        OpenRunning = false;
        OpenDone.notify_all();
    }
}

void PlayerEngine::RunOpenJob(OpenJob job, std::unique_lock<std::mutex>& hold) {
    // A file that cannot be played is passed over, except when only its length is asked.
    auto decoder = std::make_unique<Mp3Decoder>();
    bool opened = false;
    std::size_t index = job.From;
    while (job.Ticket == LastTicket && index < Playlist.size()) {
        const std::string path = Playlist[index];
        hold.unlock();
        opened = decoder->Open(path);
        hold.lock();
        if (opened || job.Kind == OpenKind::LengthOnly) break;
        ++index;
    }
    // A newer request (a stop, another track) came while the file opened.
    if (job.Ticket != LastTicket) opened = false;
    if (opened) {
        Current = index;
        TrackOpen = true;
        TrackRate = decoder->Rate();
        TrackLengthFrames = decoder->LengthFrames();
        if (job.Kind != OpenKind::LengthOnly) {
            FramesPlayed = 0;
            TrackTicket = job.Ticket;
            // The sound thread takes it over; one it has not taken yet is stale now.
            std::swap(Incoming, decoder);
            IncomingTicket = job.Ticket;
            WakeSound.notify_all();
        }
    } else if (job.Ticket == LastTicket) {
        OpenFailed(job.Kind);
    }
    // What is left over is closed away from the lock.
    hold.unlock();
    decoder.reset();
    hold.lock();
}

void PlayerEngine::OpenFailed(OpenKind kind) {
    if (kind == OpenKind::LengthOnly) return;
    Current = Playlist.empty() ? 0 : Playlist.size() - 1;
    StopPlaying(kind == OpenKind::UserJump);
    // Play was asked for: the organizer adds the rest of a list right after it, so the first
    // file that arrives now still plays.
    if (kind == OpenKind::UserJump) PlayWhenAFileArrives = true;
}

void PlayerEngine::PlayNextChunk(Mp3Decoder& decoder, SoundOutput& output, std::vector<unsigned char>& chunk,
                                 std::unique_lock<std::mutex>& hold) {
    const unsigned generation = SoundGeneration;
    const unsigned ticket = TrackTicket;
    const int volume = VolumeLevel;
    const int balance = BalanceLevel;
    const long rate = TrackRate;

    hold.unlock();
    bool ended = false;
    const std::size_t bytes = decoder.Read(chunk.data(), chunk.size(), ended);
    ApplyVolumeAndBalance(chunk.data(), bytes, volume, balance);
    hold.lock();

    // A stop, seek or track change while the chunk was read: it is not played.
    if (generation != SoundGeneration || ticket != TrackTicket) return;
    if (bytes == 0) {
        if (State == PlayState::Playing) TrackEnded();
        return;
    }
    const long long framesAfter = FramesPlayed + static_cast<long long>(bytes / Mp3Decoder::BytesPerFrame);

    hold.unlock();
    output.Play(chunk.data(), bytes, rate);
    hold.lock();

    // A stop, seek or track change while the chunk played has set its own position.
    if (generation != SoundGeneration || ticket != TrackTicket) return;
    FramesPlayed = framesAfter;
    if (ended && State == PlayState::Playing) TrackEnded();
}

void PlayerEngine::SoundLoop(bool silentClock) {
    SoundOutput output(silentClock);
    // The decoder of the track that plays, and the ticket of the job that opened it; only
    // this thread reads from it, and reading may block.
    std::unique_ptr<Mp3Decoder> decoder;
    unsigned decoderTicket = 0;
    std::vector<unsigned char> chunk(ChunkFrames * Mp3Decoder::BytesPerFrame);
    unsigned heardGeneration = 0;

    std::unique_lock<std::mutex> hold(Lock);
    const auto playable = [&] { return decoder != nullptr && decoderTicket == TrackTicket; };
    while (!Quit) {
        if (SoundGeneration != heardGeneration) {
            heardGeneration = SoundGeneration;
            hold.unlock();
            output.Drop();
            hold.lock();
            continue;
        }
        if (Incoming || (decoder != nullptr && !playable())) {
            // Take the new track over; the old decoder is closed away from the lock.
            std::unique_ptr<Mp3Decoder> old = std::move(decoder);
            decoder = std::move(Incoming);
            decoderTicket = IncomingTicket;
            hold.unlock();
            old.reset();
            hold.lock();
            continue;
        }
        if (SeekWanted >= 0 && playable()) {
            const long long frame = SeekWanted;
            const unsigned generation = SoundGeneration;
            SeekWanted = -1;
            hold.unlock();
            const long long reached = decoder->SeekFrame(frame);
            hold.lock();
            if (generation == SoundGeneration && playable()) FramesPlayed = reached;
            continue;
        }
        if (State != PlayState::Playing || !playable()) {
            if (State == PlayState::Paused) {
                hold.unlock();
                output.Pause();
                hold.lock();
            }
            WakeSound.wait(hold, [&] {
                return Quit || SoundGeneration != heardGeneration || Incoming != nullptr ||
                       (decoder != nullptr && !playable()) || (SeekWanted >= 0 && playable()) ||
                       (State == PlayState::Playing && playable());
            });
            continue;
        }
        PlayNextChunk(*decoder, output, chunk, hold);
    }
}
