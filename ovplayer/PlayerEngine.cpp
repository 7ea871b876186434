#include "PlayerEngine.h"

#include <algorithm>

#include "SampleGain.h"
#include "SoundOutput.h"
#include "wire/PlayerMessages.h"

namespace {

// About a tenth of a second at 44.1 kHz: the sound thread wakes about ten times a second.
constexpr std::size_t ChunkFrames = 4 * 1152;

}  // namespace

PlayerEngine::PlayerEngine(bool silentClock) : SoundThread([this, silentClock] { SoundLoop(silentClock); }) {}

PlayerEngine::~PlayerEngine() {
    {
        std::lock_guard<std::mutex> hold(Lock);
        Quit = true;
    }
    Wake.notify_all();
    SoundThread.join();
}

bool PlayerEngine::OpenCurrentTrack() {
    DecoderHoldsCurrent = Current < Playlist.size() && Decoder.Open(Playlist[Current]);
    if (!DecoderHoldsCurrent) Decoder.Close();
    FramesPlayed = 0;
    return DecoderHoldsCurrent;
}

bool PlayerEngine::PlayFirstPlayableFrom(std::size_t index) {
    // A file that cannot be played is passed over.
    for (Current = index; Current < Playlist.size(); ++Current) {
        if (OpenCurrentTrack()) {
            State = PlayState::Playing;
            Wake.notify_all();
            return true;
        }
    }
    Current = Playlist.empty() ? 0 : Playlist.size() - 1;
    return false;
}

void PlayerEngine::StartTrackAt(std::size_t index) {
    // What plays now is cut off, not played out.
    ++SoundGeneration;
    if (PlayFirstPlayableFrom(index)) return;
    StopPlaying(true);
    // Play was asked for: the organizer adds the rest of a list right after it, so the
    // first file that arrives now still plays.
    PlayWhenAFileArrives = true;
}

void PlayerEngine::StopPlaying(bool dropSound) {
    State = PlayState::Stopped;
    StopAtTrackEnd = false;
    PlayWhenAFileArrives = false;
    Decoder.Close();
    DecoderHoldsCurrent = false;
    FramesPlayed = 0;
    if (dropSound) ++SoundGeneration;
    Wake.notify_all();
}

void PlayerEngine::MoveTo(std::size_t index) {
    if (State == PlayState::Stopped) {
        PlayWhenAFileArrives = false;
        Current = index;
        Decoder.Close();
        DecoderHoldsCurrent = false;
    } else {
        StartTrackAt(index);
    }
}

void PlayerEngine::Play() {
    std::lock_guard<std::mutex> hold(Lock);
    if (Playlist.empty()) return;
    if (State == PlayState::Paused) {
        State = PlayState::Playing;
        Wake.notify_all();
    } else {
        StartTrackAt(Current);
    }
}

void PlayerEngine::Pause() {
    std::lock_guard<std::mutex> hold(Lock);
    if (State == PlayState::Playing)
        State = PlayState::Paused;
    else if (State == PlayState::Paused)
        State = PlayState::Playing;
    Wake.notify_all();
}

void PlayerEngine::Stop() {
    std::lock_guard<std::mutex> hold(Lock);
    StopPlaying(true);
}

void PlayerEngine::Next() {
    std::lock_guard<std::mutex> hold(Lock);
    if (!Playlist.empty()) MoveTo(std::min(Current + 1, Playlist.size() - 1));
}

void PlayerEngine::Previous() {
    std::lock_guard<std::mutex> hold(Lock);
    if (!Playlist.empty()) MoveTo(Current > 0 ? Current - 1 : 0);
}

void PlayerEngine::StopAfterCurrent() {
    std::lock_guard<std::mutex> hold(Lock);
    if (State != PlayState::Stopped) StopAtTrackEnd = true;
}

void PlayerEngine::AddFile(std::string path) {
    std::lock_guard<std::mutex> hold(Lock);
    Playlist.push_back(std::move(path));
    if (PlayWhenAFileArrives) StartTrackAt(Playlist.size() - 1);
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
    if (State == PlayState::Stopped || Decoder.Rate() <= 0) return -1;
    return static_cast<std::int32_t>(FramesPlayed * 1000 / Decoder.Rate());
}

std::int32_t PlayerEngine::LengthSeconds() {
    std::lock_guard<std::mutex> hold(Lock);
    if (!DecoderHoldsCurrent && !OpenCurrentTrack()) return -1;
    if (Decoder.LengthFrames() < 0) return -1;
    return static_cast<std::int32_t>(std::min<long long>(Decoder.LengthFrames() / Decoder.Rate(), INT32_MAX));
}

std::int32_t PlayerEngine::Seek(std::int32_t milliseconds) {
    std::lock_guard<std::mutex> hold(Lock);
    if (State == PlayState::Stopped || !DecoderHoldsCurrent || milliseconds < 0) return -1;
    const long long wanted = static_cast<long long>(milliseconds) * Decoder.Rate() / 1000;
    FramesPlayed = Decoder.SeekFrame(wanted);
    ++SoundGeneration;
    Wake.notify_all();
    return Decoder.LengthFrames() >= 0 && wanted >= Decoder.LengthFrames() ? 1 : 0;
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
    if (StopAtTrackEnd || !PlayFirstPlayableFrom(Current + 1)) StopPlaying(false);
}

void PlayerEngine::SoundLoop(bool silentClock) {
    SoundOutput output(silentClock);
    std::vector<unsigned char> chunk(ChunkFrames * Mp3Decoder::BytesPerFrame);
    unsigned heardGeneration = 0;

    std::unique_lock<std::mutex> hold(Lock);
    while (!Quit) {
        if (SoundGeneration != heardGeneration) {
            output.Drop();
            heardGeneration = SoundGeneration;
        }
        if (State != PlayState::Playing) {
            if (State == PlayState::Paused) output.Pause();
            Wake.wait(hold, [&] { return Quit || State == PlayState::Playing || SoundGeneration != heardGeneration; });
            continue;
        }
        bool ended = false;
        const std::size_t bytes = Decoder.Read(chunk.data(), chunk.size(), ended);
        if (bytes == 0) {
            TrackEnded();
            continue;
        }
        ApplyVolumeAndBalance(chunk.data(), bytes, VolumeLevel, BalanceLevel);
        const long rate = Decoder.Rate();
        const long long framesAfter = FramesPlayed + static_cast<long long>(bytes / Mp3Decoder::BytesPerFrame);
        const unsigned generation = SoundGeneration;

        hold.unlock();
        output.Play(chunk.data(), bytes, rate);
        hold.lock();

        // A stop, seek or track change while the chunk played has set its own position.
        if (generation == SoundGeneration && State != PlayState::Stopped) FramesPlayed = framesAfter;
        if (ended && generation == SoundGeneration && State == PlayState::Playing) TrackEnded();
    }
}
