#include "tags/Mp3Duration.h"

#include <algorithm>
#include <array>
#include <functional>

#include "platform/AtomicFile.h"

namespace {

// Bytes read forward: a window over the file that grows as the walk asks further on and
// forgets what lies behind it, so a song of any size is walked in little memory.
class ForwardBytes {
public:
    using Fill = std::function<long(char* bytes, std::size_t count)>;
    ForwardBytes(std::uint64_t size, Fill fill) : Size(size), Refill(std::move(fill)) {}

    std::uint64_t TotalSize() const { return Size; }

    // The `count` bytes at `position`, which lies no further back than Lookback before the
    // furthest position asked so far; shorter at the end of the file.
    std::string_view At(std::uint64_t position, std::size_t count) {
        if (position < Start) return {};
        if (position - Start > Lookback + PieceSize) {
            const auto drop =
                static_cast<std::size_t>(std::min<std::uint64_t>(position - Start - Lookback, Held.size()));
            Held.erase(0, drop);
            Start += drop;
        }
        while (Start + Held.size() < position + count && !Ended) {
            // Bytes far before the position (a large tag passed over) are read and let go,
            // not held.
            if (Held.empty() && Start + PieceSize + Lookback <= position) {
                Skipped.resize(PieceSize);
                const long got = Refill(Skipped.data(), PieceSize);
                if (got <= 0)
                    Ended = true;
                else
                    Start += static_cast<std::uint64_t>(got);
                continue;
            }
            const std::size_t before = Held.size();
            Held.resize(before + PieceSize);
            const long got = Refill(Held.data() + before, PieceSize);
            Held.resize(before + static_cast<std::size_t>(std::max(got, 0L)));
            if (got <= 0) Ended = true;
        }
        if (position >= Start + Held.size()) return {};
        const auto offset = static_cast<std::size_t>(position - Start);
        return std::string_view(Held).substr(offset, count);
    }

private:
    static constexpr std::size_t PieceSize = 64 * 1024;
    // More than the longest frame, so a frame found by looking past it can still be read.
    static constexpr std::size_t Lookback = 16 * 1024;
    std::uint64_t Size;
    Fill Refill;
    std::string Held;
    std::string Skipped;
    std::uint64_t Start = 0;
    bool Ended = false;
};

unsigned Byte(std::string_view bytes, std::size_t at) { return static_cast<unsigned char>(bytes[at]); }

std::uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    return Byte(bytes, at) << 24 | Byte(bytes, at + 1) << 16 | Byte(bytes, at + 2) << 8 | Byte(bytes, at + 3);
}

struct FrameHeader {
    int Version = 0;  // 1 = MPEG-1, 2 = MPEG-2, 25 = MPEG-2.5
    int Layer = 0;
    int SampleRate = 0;
    bool Mono = false;
    std::uint32_t Length = 0;  // bytes, header included
    std::uint32_t SamplesPerFrame = 0;
    std::uint64_t BitRate = 0;  // bits per second

    bool SameStreamAs(const FrameHeader& other) const {
        return Version == other.Version && Layer == other.Layer && SampleRate == other.SampleRate;
    }
};

// Free-format frames (bit rate index 0) have no length in their header; they are not taken.
std::optional<FrameHeader> ParseHeader(std::string_view bytes) {
    if (bytes.size() < 4 || Byte(bytes, 0) != 0xFF || (Byte(bytes, 1) & 0xE0) != 0xE0) return std::nullopt;
    const unsigned versionBits = (Byte(bytes, 1) >> 3) & 3;
    const unsigned layerBits = (Byte(bytes, 1) >> 1) & 3;
    const unsigned bitRateIndex = Byte(bytes, 2) >> 4;
    const unsigned rateIndex = (Byte(bytes, 2) >> 2) & 3;
    if (versionBits == 1 || layerBits == 0 || bitRateIndex == 0 || bitRateIndex == 15 || rateIndex == 3)
        return std::nullopt;
    static constexpr std::array<std::array<int, 15>, 5> KilobitsPerSecond = {{
        {0, 32, 64, 96, 128, 160, 192, 224, 256, 288, 320, 352, 384, 416, 448},  // MPEG-1 layer I
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 384},     // MPEG-1 layer II
        {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320},      // MPEG-1 layer III
        {0, 32, 48, 56, 64, 80, 96, 112, 128, 144, 160, 176, 192, 224, 256},     // MPEG-2 layer I
        {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160},          // MPEG-2 layers II, III
    }};
    static constexpr std::array<int, 3> Mpeg1Rates = {44100, 48000, 32000};
    FrameHeader header;
    header.Version = versionBits == 3 ? 1 : versionBits == 2 ? 2 : 25;
    header.Layer = 4 - static_cast<int>(layerBits);
    header.SampleRate = Mpeg1Rates[rateIndex] / (header.Version == 1 ? 1 : header.Version == 2 ? 2 : 4);
    header.Mono = (Byte(bytes, 3) >> 6) == 3;
    const std::size_t table = header.Version == 1 ? static_cast<std::size_t>(header.Layer - 1)
                              : header.Layer == 1 ? 3
                                                  : 4;
    const auto bitRate = static_cast<std::uint64_t>(KilobitsPerSecond[table][bitRateIndex]) * 1000;
    header.BitRate = bitRate;
    const unsigned padding = (Byte(bytes, 2) >> 1) & 1;
    if (header.Layer == 1) {
        header.SamplesPerFrame = 384;
        header.Length =
            static_cast<std::uint32_t>((12 * bitRate / static_cast<unsigned>(header.SampleRate) + padding) * 4);
    } else {
        header.SamplesPerFrame = header.Layer == 3 && header.Version != 1 ? 576 : 1152;
        header.Length = static_cast<std::uint32_t>(
            header.SamplesPerFrame / 8 * bitRate / static_cast<unsigned>(header.SampleRate) + padding);
    }
    return header;
}

// What the first frame tells about the whole stream when it is an encoder's header frame.
struct StreamHeader {
    std::optional<std::uint32_t> Frames;
    std::optional<std::uint32_t> Bytes;
};

std::optional<StreamHeader> ReadStreamHeader(std::string_view frame, const FrameHeader& header) {
    StreamHeader found;
    if (header.Layer == 3) {
        const std::size_t at = header.Version == 1 ? (header.Mono ? 21 : 36) : (header.Mono ? 13 : 21);
        const std::string_view magic = frame.substr(std::min(at, frame.size()), 4);
        if ((magic == "Xing" || magic == "Info") && frame.size() >= at + 8) {
            const std::uint32_t flags = BigEndian32(frame, at + 4);
            std::size_t field = at + 8;
            if ((flags & 1) != 0 && frame.size() >= field + 4) {
                found.Frames = BigEndian32(frame, field);
                field += 4;
            }
            if ((flags & 2) != 0 && frame.size() >= field + 4) found.Bytes = BigEndian32(frame, field);
            return found;
        }
    }
    if (frame.size() >= 36 + 18 && frame.substr(36, 4) == "VBRI") {
        found.Bytes = BigEndian32(frame, 36 + 10);
        found.Frames = BigEndian32(frame, 36 + 14);
        return found;
    }
    return std::nullopt;
}

bool IsEndTag(std::string_view bytes) {
    return bytes.substr(0, 3) == "TAG" || bytes.substr(0, 8) == "APETAGEX" || bytes.substr(0, 6) == "LYRICS";
}

// A frame counts as found where its header is followed by another of the same stream, by
// an end tag, or by the end of the file: a lone pair of 0xFF bytes in a picture or in stray
// bytes is no frame.
std::optional<FrameHeader> FrameAt(ForwardBytes& bytes, std::uint64_t position, const FrameHeader* stream) {
    const auto header = ParseHeader(bytes.At(position, 4));
    if (!header || (stream != nullptr && !header->SameStreamAs(*stream))) return std::nullopt;
    const std::uint64_t next = position + header->Length;
    if (next >= bytes.TotalSize()) return next == bytes.TotalSize() ? header : std::nullopt;
    const std::string_view after = bytes.At(next, 8);
    const auto following = ParseHeader(after);
    if ((following && following->SameStreamAs(*header)) || IsEndTag(after)) return header;
    return std::nullopt;
}

// How far the walk looks for the first frame, and for the next one after stray bytes.
constexpr std::uint64_t FirstFrameSearch = 1024 * 1024;
constexpr std::uint64_t ResyncSearch = 64 * 1024;

std::uint64_t AfterId3v2Tags(ForwardBytes& bytes) {
    std::uint64_t position = 0;
    for (;;) {
        const std::string_view header = bytes.At(position, 10);
        if (header.size() < 10 || header.substr(0, 3) != "ID3") return position;
        std::uint64_t size = 0;
        for (std::size_t k = 6; k < 10; ++k) size = size << 7 | (Byte(header, k) & 0x7F);
        const bool footer = (Byte(header, 5) & 0x10) != 0;
        position += 10 + size + (footer ? 10 : 0);
    }
}

std::optional<Mp3Duration> WalkFrames(ForwardBytes& bytes) {
    std::uint64_t position = AfterId3v2Tags(bytes);
    const std::uint64_t searchEnd = position + FirstFrameSearch;
    std::optional<FrameHeader> first;
    for (; position < searchEnd && position < bytes.TotalSize(); ++position) {
        if ((first = FrameAt(bytes, position, nullptr))) break;
    }
    if (!first) return std::nullopt;

    Mp3Duration duration;
    duration.SampleRate = first->SampleRate;
    const std::uint64_t firstFrame = position;
    const auto stream = ReadStreamHeader(bytes.At(firstFrame, first->Length), *first);
    if (stream && stream->Frames) {
        // A file cut short keeps the count of the whole; its bytes tell, and the frames that
        // are there are counted instead.
        const bool whole = !stream->Bytes || firstFrame + *stream->Bytes <= bytes.TotalSize() + first->Length;
        if (whole) {
            duration.Samples = static_cast<std::uint64_t>(*stream->Frames) * first->SamplesPerFrame;
            return duration;
        }
    }
    // The encoder's header frame holds no sound.
    if (stream) position += first->Length;

    std::uint64_t frames = 0;
    while (position < bytes.TotalSize()) {
        const std::string_view at = bytes.At(position, 8);
        if (IsEndTag(at)) break;
        const auto header = ParseHeader(at);
        if (header && header->SameStreamAs(*first)) {
            if (position + header->Length > bytes.TotalSize()) break;  // a last frame cut off
            ++frames;
            duration.Samples += header->SamplesPerFrame;
            position += header->Length;
            continue;
        }
        std::uint64_t next = position + 1;
        const std::uint64_t end = position + ResyncSearch;
        while (next < end && next < bytes.TotalSize() && !FrameAt(bytes, next, &*first)) ++next;
        if (next >= end || next >= bytes.TotalSize()) break;
        position = next;
    }
    if (frames == 0 && !stream) return std::nullopt;
    return duration;
}

}  // namespace

long Mp3Duration::Seconds() const {
    if (SampleRate <= 0) return 0;
    const auto rate = static_cast<std::uint64_t>(SampleRate);
    return static_cast<long>((Samples + rate / 2) / rate);
}

std::optional<Mp3Duration> ReadMp3Duration(const std::string& path) {
    RegularFileReader file(path);
    if (!file.IsOpen()) return std::nullopt;
    ForwardBytes bytes(file.Size(), [&file](char* into, std::size_t count) { return file.Read(into, count); });
    return WalkFrames(bytes);
}

namespace {

// The bytes of `content` read forward; `offset` is how far they were read.
ForwardBytes::Fill ReadForward(std::string_view content, std::size_t& offset) {
    return [content, &offset](char* into, std::size_t count) {
        const std::size_t taken = std::min(count, content.size() - offset);
        std::copy_n(content.data() + offset, taken, into);
        offset += taken;
        return static_cast<long>(taken);
    };
}

}  // namespace

std::optional<Mp3Duration> Mp3DurationOfBytes(std::string_view content) {
    std::size_t offset = 0;
    ForwardBytes bytes(content.size(), ReadForward(content, offset));
    return WalkFrames(bytes);
}

bool StartsWithMpegAudio(std::string_view start, std::uint64_t fileSize) {
    std::size_t offset = 0;
    ForwardBytes bytes(fileSize, ReadForward(start, offset));
    const std::uint64_t end = std::min<std::uint64_t>({MpegAudioSearchBytes, fileSize, start.size()});
    for (std::uint64_t position = 0; position < end; ++position) {
        if (static_cast<unsigned char>(start[position]) == 0xFF && FrameAt(bytes, position, nullptr)) return true;
    }
    return false;
}

std::optional<long> SecondsByFirstFrame(std::string_view audio, std::uint64_t audioBytes) {
    const std::size_t end = std::min<std::uint64_t>(audio.size(), audioBytes);
    for (std::size_t position = 0; position + 4 <= end; ++position) {
        if (static_cast<unsigned char>(audio[position]) != 0xFF) continue;
        const auto header = ParseHeader(audio.substr(position, 4));
        if (!header) continue;
        // A frame is one where the next of its stream follows; the one right after the tag
        // is taken as it is when the next lies beyond the bytes at hand.
        const std::size_t next = position + header->Length;
        if (next + 4 <= end) {
            const auto following = ParseHeader(audio.substr(next, 4));
            if (!following || !following->SameStreamAs(*header)) continue;
        } else if (position != 0 && next != audioBytes) {
            continue;
        }
        const auto rate = static_cast<std::uint64_t>(header->SampleRate);
        const auto stream = ReadStreamHeader(audio.substr(position, header->Length), *header);
        if (stream && stream->Frames) {
            const std::uint64_t samples = std::uint64_t{*stream->Frames} * header->SamplesPerFrame;
            return static_cast<long>((samples + rate / 2) / rate);
        }
        const std::uint64_t bits = (audioBytes - position) * 8;
        return static_cast<long>((bits + header->BitRate / 2) / header->BitRate);
    }
    return std::nullopt;
}
