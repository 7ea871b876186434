/*
 * Scales each whole stereo frame in place, with one factor per channel worked out once before the
 * loop.
 */
#include "SampleGain.h"

#include <cstdint>
#include <cstring>

void ApplyVolumeAndBalance(unsigned char* samples, std::size_t bytes, int volume, int balance) {
    if (volume >= 255 && balance == 0) return;
    const double level = volume / 255.0;
    // Volume 255 with balance 64 gives left 63/127, about 0.496, while right stays at 1.0.
    const double left = level * (balance > 0 ? (127 - balance) / 127.0 : 1.0);
    const double right = level * (balance < 0 ? (127 + balance) / 127.0 : 1.0);
    for (std::size_t at = 0; at + 4 <= bytes; at += 4) {
        std::int16_t pair[2];
        std::memcpy(pair, samples + at, sizeof pair);
        pair[0] = static_cast<std::int16_t>(pair[0] * left);
        pair[1] = static_cast<std::int16_t>(pair[1] * right);
        std::memcpy(samples + at, pair, sizeof pair);
    }
}
