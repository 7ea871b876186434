#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

// A hash of a name (a file's, a folder's, a tag frame's bytes) for open-addressed tables,
// eight bytes at a step: the names of a large library are hashed several times at every
// start, and the standard hash costs about 1.3 times as much for names of a path's length. Only
// the spread matters: equal names are always compared in full.
inline std::size_t NameHash(std::string_view name) {
    std::uint64_t hash = 0x9E3779B97F4A7C15ull ^ name.size();
    std::size_t at = 0;
    for (; at + 8 <= name.size(); at += 8) {
        std::uint64_t word;
        std::memcpy(&word, name.data() + at, 8);
        hash = (hash ^ word) * 0xFF51AFD7ED558CCDull;
        hash ^= hash >> 32;
    }
    // The last bytes: the last eight of a longer name (some hashed twice), or byte by byte.
    std::uint64_t tail = 0;
    if (at < name.size() && name.size() >= 8) {
        std::memcpy(&tail, name.data() + name.size() - 8, 8);
    } else {
        for (std::size_t shift = 0; at < name.size(); ++at, shift += 8)
            tail |= std::uint64_t{static_cast<unsigned char>(name[at])} << shift;
    }
    hash = (hash ^ tail) * 0xC4CEB9FE1A85EC53ull;
    return static_cast<std::size_t>(hash ^ (hash >> 29));
}
