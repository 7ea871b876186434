#include "SoundOutput.h"

#include <out123.h>
#include <thread>

namespace {

// An explicit list: the library's own default tries every module in turn, and some of them
// take seconds to fail or spin for ever on a machine without sound.
constexpr const char* SoundDrivers = "pulse,alsa";

}  // namespace

SoundOutput::SoundOutput(bool silentClock) {
    if (silentClock) return;
    Device = out123_new();
    if (Device == nullptr) return;
    // The flags replace the library's own: keep them (OUT123_KEEP_PLAYING among them, without
    // which a write to the sound server comes back short) and only silence its printing.
    long flags = 0;
    out123_getparam_int(Device, OUT123_FLAGS, &flags);
    out123_param_int(Device, OUT123_FLAGS, flags | OUT123_QUIET);
    if (out123_open(Device, SoundDrivers, nullptr) != OUT123_OK) {
        out123_del(Device);
        Device = nullptr;
    }
}

SoundOutput::~SoundOutput() {
    if (Device == nullptr) return;
    // The player is closing: what the device still holds is not played out first.
    Drop();
    StopDevice();
    out123_close(Device);
    out123_del(Device);
}

void SoundOutput::StopDevice() {
    if (DeviceRate != 0) out123_stop(Device);
    DeviceRate = 0;
    DevicePaused = false;
}

void SoundOutput::Play(const unsigned char* samples, std::size_t bytes, long rate) {
    if (bytes == 0 || rate <= 0) return;
    if (Device != nullptr) {
        if (rate != DeviceRate) {
            StopDevice();
            if (out123_start(Device, rate, 2, MPG123_ENC_SIGNED_16) == OUT123_OK)
                DeviceRate = rate;
            else
                GiveUpDevice();  // it refuses this sound
        }
        if (Device != nullptr) {
            if (DevicePaused) out123_continue(Device);
            DevicePaused = false;
            if (PlayOnDevice(samples, bytes)) return;
            // The device failed (its sound server went away, say): it would hand every later
            // chunk back at once, and the player would race through its list.
            GiveUpDevice();
        }
    }
    const auto now = std::chrono::steady_clock::now();
    if (!ClockRunning || ClockDue < now - std::chrono::milliseconds(200)) ClockDue = now;  // a new start, or badly late
    ClockRunning = true;
    const auto frames = static_cast<long long>(bytes / 4);
    ClockDue += std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(static_cast<double>(frames) / static_cast<double>(rate)));
    std::this_thread::sleep_until(ClockDue);
}

bool SoundOutput::PlayOnDevice(const unsigned char* samples, std::size_t bytes) {
    // A device may take only part of a write (a signal came, its buffer was full): that is
    // normal, and the rest follows. Only a write that takes nothing at all means it failed.
    while (bytes > 0) {
        const std::size_t taken = out123_play(Device, const_cast<unsigned char*>(samples), bytes);
        if (taken == 0 || taken > bytes) return false;
        samples += taken;
        bytes -= taken;
    }
    return true;
}

void SoundOutput::GiveUpDevice() {
    // Keep time on the clock from now on.
    out123_drop(Device);
    out123_del(Device);
    Device = nullptr;
    DeviceRate = 0;
    DevicePaused = false;
}

void SoundOutput::Drop() {
    ClockRunning = false;
    if (Device != nullptr && DeviceRate != 0) out123_drop(Device);
}

void SoundOutput::Pause() {
    ClockRunning = false;
    if (Device != nullptr && DeviceRate != 0 && !DevicePaused) {
        out123_pause(Device);
        DevicePaused = true;
    }
}
