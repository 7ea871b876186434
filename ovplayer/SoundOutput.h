#pragma once

#include <chrono>
#include <cstddef>

struct out123_struct;

// Where the decoded sound goes: the sound device when one opens, otherwise a silent clock
// that takes the samples at the speed they would play, so positions, track ends and the
// whole player behave the same without sound. Play blocks until the device took the samples
// or the clock reached their end, which is what keeps the player idle between chunks.
class SoundOutput {
public:
    // With `silentClock` no device is tried at all.
    explicit SoundOutput(bool silentClock);
    ~SoundOutput();
    SoundOutput(const SoundOutput&) = delete;
    SoundOutput& operator=(const SoundOutput&) = delete;

    // 16-bit stereo samples at `rate`.
    void Play(const unsigned char* samples, std::size_t bytes, long rate);
    // Forgets what was handed over and not yet heard (stop, seek, new track).
    void Drop();
    void Pause();

    bool UsesDevice() const { return Device != nullptr; }

private:
    void StopDevice();
    // False when the device failed; what it took before that stays with it.
    bool PlayOnDevice(const unsigned char* samples, std::size_t bytes);
    void GiveUpDevice();

    out123_struct* Device = nullptr;
    long DeviceRate = 0;
    bool DevicePaused = false;

    bool ClockRunning = false;
    std::chrono::steady_clock::time_point ClockDue;
};
