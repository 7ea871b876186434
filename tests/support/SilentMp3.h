#pragma once

#include <cmath>
#include <string>

#include "support/TestFiles.h"

// Real MPEG-1 layer III files of silence, for playing in tests: 48 kHz stereo at 128 kbit/s,
// whose frames are exactly 384 bytes of 1152 samples (24 ms) each. A frame is its header and
// zero side information and data, which every decoder turns into silent samples.
inline std::string SilentMp3Bytes(double seconds) {
    constexpr std::size_t FrameBytes = 384;
    const auto frames = static_cast<std::size_t>(std::ceil(seconds * 48000.0 / 1152.0));
    std::string frame(FrameBytes, '\0');
    frame[0] = static_cast<char>(0xFF);  // frame sync
    frame[1] = static_cast<char>(0xFB);  // MPEG-1, layer III, no checksum
    frame[2] = static_cast<char>(0x94);  // 128 kbit/s, 48 kHz, no padding
    frame[3] = static_cast<char>(0x00);  // stereo
    std::string bytes;
    bytes.reserve(frames * FrameBytes);
    for (std::size_t k = 0; k < frames; ++k) bytes += frame;
    return bytes;
}

inline void WriteSilentMp3(const std::string& path, double seconds) { WriteBytes(path, SilentMp3Bytes(seconds)); }
