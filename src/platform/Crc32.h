#pragma once

#include <cstdint>
#include <string_view>

// The CRC-32 of IEEE 802.3 (reflected polynomial 0xEDB88320, as zip and PNG use it), for
// files that must notice when they were cut short or changed. `previous` continues a
// checksum over several pieces: Crc32(b, Crc32(a)) == Crc32(a + b).
std::uint32_t Crc32(std::string_view bytes, std::uint32_t previous = 0);
