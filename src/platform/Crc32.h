#pragma once

#include <cstdint>
#include <string_view>

// The CRC-32C (Castagnoli, reflected polynomial 0x82F63B78) of a run of bytes, for files
// that must notice when they were cut short or changed. Processors that have the crc32
// instruction compute it several times faster than a table can, which matters for a
// jukebox of half a million songs; the result is the same either way. `previous`
// continues a checksum over several pieces: Crc32c(b, Crc32c(a)) == Crc32c(a + b).
std::uint32_t Crc32c(std::string_view bytes, std::uint32_t previous = 0);

// The same checksum computed from tables alone, as processors without the instruction get it.
std::uint32_t Crc32cByTable(std::string_view bytes, std::uint32_t previous = 0);
