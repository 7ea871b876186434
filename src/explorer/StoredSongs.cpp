#include "explorer/StoredSongs.h"

namespace {

std::uint32_t GetU32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

}  // namespace

bool StoredSongs::Measure(const char* at, std::size_t left, std::uint32_t count, std::size_t& bytes) {
    // A record: text and key, each a 4-byte byte count and the bytes, then two 4-byte images.
    std::size_t used = 0;
    for (std::uint32_t k = 0; k < count; ++k) {
        if (left - used < 4) return false;
        const std::size_t textSize = GetU32(at + used);
        if (left - used - 4 < textSize + 4) return false;
        used += 4 + textSize;
        const std::size_t keySize = GetU32(at + used);
        if (left - used - 4 < keySize + 8) return false;
        used += 4 + keySize + 8;
    }
    bytes = used;
    return true;
}

void StoredSongs::AppendTo(std::vector<SongItem>& songs) const {
    const char* at = Records.data();
    for (std::uint32_t k = 0; k < Count; ++k) {
        SongItem& song = songs.emplace_back();
        const std::uint32_t textSize = GetU32(at);
        song.Text.assign(at + 4, textSize);
        at += 4 + textSize;
        const std::uint32_t keySize = GetU32(at);
        song.Key.assign(at + 4, keySize);
        at += 4 + keySize;
        song.Image = static_cast<std::int32_t>(GetU32(at));
        song.SelectedImage = static_cast<std::int32_t>(GetU32(at + 4));
        at += 8;
    }
}
