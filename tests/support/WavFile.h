#pragma once

#include <cmath>
#include <cstdint>
#include <string>

// A WAV file of a second of a 440 Hz tone, 16-bit mono at 8 kHz: a file of sound that is no
// MP3, though its samples hold every byte value, the first bytes of MPEG frame headers among
// them.
inline std::string WavToneBytes() {
    std::string samples;
    for (int k = 0; k < 8000; ++k) {
        const auto value = static_cast<std::int16_t>(30000 * std::sin(2 * 3.14159265 * 440 * k / 8000.0));
        samples += static_cast<char>(value & 0xFF);
        samples += static_cast<char>((value >> 8) & 0xFF);
    }
    const auto word = [](std::uint32_t n, int bytes) {
        std::string out;
        for (int k = 0; k < bytes; ++k) out += static_cast<char>((n >> (8 * k)) & 0xFF);
        return out;
    };
    const auto size = static_cast<std::uint32_t>(samples.size());
    return "RIFF" + word(36 + size, 4) + "WAVEfmt " + word(16, 4) + word(1, 2) + word(1, 2) + word(8000, 4) +
           word(16000, 4) + word(2, 2) + word(16, 2) + "data" + word(size, 4) + samples;
}
