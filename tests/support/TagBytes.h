#pragma once

#include <zlib.h>

#include <cstddef>
#include <cstdint>
#include <string>

// ID3v2 tags written byte by byte, as the format lays them out, for the cases no tagger at
// hand writes: empty frames, frame flags, extended headers and footers, compressed frames.
namespace TagBytes {

inline std::string Synchsafe(std::size_t n) {
    return {static_cast<char>((n >> 21) & 0x7F), static_cast<char>((n >> 14) & 0x7F),
            static_cast<char>((n >> 7) & 0x7F), static_cast<char>(n & 0x7F)};
}

inline std::string BigEndian(std::size_t n, std::size_t bytes) {
    std::string out;
    for (std::size_t k = bytes; k-- > 0;) out += static_cast<char>((n >> (8 * k)) & 0xFF);
    return out;
}

// A tag of `version` with the header flags `flags`: `body` (extended header and frames as
// given), then `padding` NUL bytes; with a 2.4 footer when the flags say so.
inline std::string Tag(int version, unsigned flags, const std::string& body, std::size_t padding = 32) {
    const std::string size = Synchsafe(body.size() + padding);
    const std::string rest = std::string(1, '\0') + static_cast<char>(flags) + size;
    std::string tag = "ID3" + std::string(1, static_cast<char>(version)) + rest + body + std::string(padding, '\0');
    if ((flags & 0x10) != 0) tag += "3DI" + std::string(1, static_cast<char>(version)) + rest;
    return tag;
}

// A text frame's body: its encoding byte (0 ISO-8859-1, 1 UTF-16, 3 UTF-8), then the text.
inline std::string Text(int encoding, const std::string& text) { return static_cast<char>(encoding) + text; }

// Frames of 2.3 and 2.4 with the second byte of their flags.
inline std::string Frame23(const std::string& id, const std::string& body, unsigned flags = 0) {
    return id + BigEndian(body.size(), 4) + '\0' + static_cast<char>(flags) + body;
}
inline std::string Frame24(const std::string& id, const std::string& body, unsigned flags = 0) {
    return id + Synchsafe(body.size()) + '\0' + static_cast<char>(flags) + body;
}

// A zlib stream (as compressed frames hold) of `bytes`, then `repeats` times `repeated`: a
// text whose frame inflates to as much as the repeats make, from a stream of about a
// thousandth of that.
inline std::string Zlib(const std::string& bytes, const std::string& repeated = "", std::uint64_t repeats = 0) {
    z_stream stream{};
    deflateInit(&stream, Z_BEST_COMPRESSION);
    std::string out;
    char buffer[1 << 16];
    const auto feed = [&](const std::string& input, int flush) {
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
        stream.avail_in = static_cast<uInt>(input.size());
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0 || stream.avail_in != 0);
    };
    feed(bytes, Z_NO_FLUSH);
    for (std::uint64_t k = 0; k < repeats; ++k) feed(repeated, Z_NO_FLUSH);
    feed("", Z_FINISH);
    deflateEnd(&stream);
    return out;
}

}  // namespace TagBytes
