#include "player/SongAudioCheck.h"

#include <algorithm>

#include "platform/FileTail.h"

namespace {

// Enough for the tag or the first frame of nearly every song: most files are read no further.
constexpr std::size_t FirstReadBytes = 4096;

unsigned char ByteAt(std::string_view bytes, std::size_t offset) { return static_cast<unsigned char>(bytes[offset]); }

bool IsId3v2Header(std::string_view bytes) {
    if (bytes.size() < 10 || bytes.substr(0, 3) != "ID3") return false;
    if (ByteAt(bytes, 3) == 0xFF || ByteAt(bytes, 4) == 0xFF) return false;
    // The tag's size is four bytes of seven bits each.
    for (std::size_t k = 6; k < 10; ++k)
        if (ByteAt(bytes, k) >= 0x80) return false;
    return true;
}

// Eleven set bits of frame sync, then a version, layer, bit rate and sample rate that are
// none of the reserved values (free format, whose frames cannot be measured, counts as
// none): a run of 0xFF bytes or a stray sync is no header. The same header the song
// length is read from.
bool IsFrameHeader(std::string_view bytes, std::size_t offset) {
    const unsigned char b1 = ByteAt(bytes, offset + 1), b2 = ByteAt(bytes, offset + 2);
    if (ByteAt(bytes, offset) != 0xFF || (b1 & 0xE0) != 0xE0) return false;
    const int version = (b1 >> 3) & 3, layer = (b1 >> 1) & 3;
    const int bitRate = b2 >> 4, sampleRate = (b2 >> 2) & 3;
    return version != 1 && layer != 0 && bitRate != 0 && bitRate != 15 && sampleRate != 3;
}

}  // namespace

bool BytesBeginMp3Audio(std::string_view firstBytes) {
    const std::string_view bytes = firstBytes.substr(0, std::min(firstBytes.size(), SongAudioSearchBytes));
    if (IsId3v2Header(bytes)) return true;
    for (std::size_t offset = 0; offset + 4 <= bytes.size(); ++offset)
        if (IsFrameHeader(bytes, offset)) return true;
    return false;
}

SongAudio CheckSongAudio(const std::string& path) {
    FileReadAtOffsets file(path);
    if (!file.IsOpen()) return SongAudio::CannotBeRead;
    std::string bytes(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), FirstReadBytes)), '\0');
    if (!file.ReadAt(0, bytes)) return SongAudio::CannotBeRead;
    if (BytesBeginMp3Audio(bytes)) return SongAudio::HoldsMp3Audio;
    if (file.Size() <= FirstReadBytes) return SongAudio::NoMp3Audio;
    bytes.resize(static_cast<std::size_t>(std::min<std::uint64_t>(file.Size(), SongAudioSearchBytes)));
    if (!file.ReadAt(FirstReadBytes, std::span<char>(bytes).subspan(FirstReadBytes))) return SongAudio::CannotBeRead;
    return BytesBeginMp3Audio(bytes) ? SongAudio::HoldsMp3Audio : SongAudio::NoMp3Audio;
}
