/*
 * Converts between Windows-1252 bytes and UTF-8 text. One table serves both directions, by index
 * when decoding and by search when encoding, so the two cannot drift apart.
 */
#include "platform/Windows1252.h"

#include <array>

#include "platform/Utf8.h"

namespace {

// Code points of bytes 0x80..0x9F; the rest of the byte range is Latin-1.
constexpr std::array<char32_t, 32> HighControlRange = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CodePointOfByte(unsigned char byte) {
    return (byte >= 0x80 && byte <= 0x9F) ? HighControlRange[byte - 0x80] : byte;
}

// Gives -1 for a character without a byte. U+0152 stands at index 12 of the table and so gives
// 0x8C, while U+0080 is neither in the table nor in the direct ranges and gives -1.
int ByteOfCodePoint(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (std::size_t i = 0; i < HighControlRange.size(); ++i) {
        if (HighControlRange[i] == c) return static_cast<int>(0x80 + i);
    }
    return -1;
}

}  // namespace

std::string DecodeWindows1252(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (const char raw : bytes) AppendUtf8(out, CodePointOfByte(static_cast<unsigned char>(raw)));
    return out;
}

std::string EncodeWindows1252(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t c = 0;
        const std::size_t length = DecodeUtf8At(text, i, c);
        // An invalid byte is replaced and skipped alone, so decoding resumes at the very next
        // byte.
        const int byte = length == 0 ? -1 : ByteOfCodePoint(c);
        out += byte < 0 ? '?' : static_cast<char>(byte);
        i += length == 0 ? 1 : length;
    }
    return out;
}
