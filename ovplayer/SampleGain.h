#pragma once

#include <cstddef>

// Scales interleaved 16-bit stereo samples in place: `volume` 0 (silent) .. 255 (as
// decoded), `balance` -127 (left only) .. 127 (right only); the channel on the far side of
// the balance is lowered, the near one kept.
void ApplyVolumeAndBalance(unsigned char* samples, std::size_t bytes, int volume, int balance);
