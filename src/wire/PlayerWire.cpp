/*
 * Turns requests and answers into bytes and back, with no socket calls and no state kept between
 * calls. All integers pass through PutWord and GetWord, which shift values instead of copying
 * memory, so the host's byte order does not matter. A reader appends what it receives to one
 * buffer and calls TakePlayerRequest until the result is no longer Whole, since one read may bring
 * several requests.
 */
#include "wire/PlayerWire.h"

#include <cstring>

namespace {

constexpr std::size_t RequestHeaderBytes = 20;

// The lowest byte goes first: 0x00010203 is stored as 03 02 01 00.
void PutWord(unsigned char* out, std::uint32_t value) {
    for (int k = 0; k < 4; ++k) out[k] = static_cast<unsigned char>(value >> (8 * k));
}

std::uint32_t GetWord(const unsigned char* in) {
    std::uint32_t value = 0;
    // The cast comes before the shift because a plain byte would be promoted to signed int, which
    // a shift by 24 could overflow.
    for (int k = 0; k < 4; ++k) value |= static_cast<std::uint32_t>(in[k]) << (8 * k);
    return value;
}

}  // namespace

std::string EncodePlayerRequest(const PlayerRequest& request) {
    // The empty string cannot be mistaken for a request, as even one without data takes 20 bytes.
    if (request.Data.size() > MaximumPlayerRequestData) return "";
    std::string bytes(RequestHeaderBytes + request.Data.size(), '\0');
    auto* header = reinterpret_cast<unsigned char*>(bytes.data());
    PutWord(header, static_cast<std::uint32_t>(request.Message));
    PutWord(header + 4, static_cast<std::uint32_t>(request.WParam));
    PutWord(header + 8, static_cast<std::uint32_t>(request.LParam));
    PutWord(header + 12, request.DataKind);
    PutWord(header + 16, static_cast<std::uint32_t>(request.Data.size()));
    std::memcpy(bytes.data() + RequestHeaderBytes, request.Data.data(), request.Data.size());
    return bytes;
}

PlayerRequestFrame TakePlayerRequest(std::string& bytes, PlayerRequest& request) {
    if (bytes.size() < RequestHeaderBytes) return PlayerRequestFrame::Incomplete;
    const auto* header = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::uint32_t count = GetWord(header + 16);
    // Refused as soon as the header is there: the reader must not wait for, or keep, data
    // that no request may carry.
    if (count > MaximumPlayerRequestData) return PlayerRequestFrame::Malformed;
    // Until the whole request is there, neither argument is changed, so the caller can append and
    // call again. With a count of 5, 25 bytes are needed.
    if (bytes.size() < RequestHeaderBytes + count) return PlayerRequestFrame::Incomplete;
    request.Message = static_cast<std::int32_t>(GetWord(header));
    request.WParam = static_cast<std::int32_t>(GetWord(header + 4));
    request.LParam = static_cast<std::int32_t>(GetWord(header + 8));
    request.DataKind = GetWord(header + 12);
    request.Data.assign(bytes, RequestHeaderBytes, count);
    // Only this request's bytes go: of 30 bytes holding a 25-byte request, the last 5 stay as the
    // start of the next. The erase comes last because the header pointer reads from this buffer.
    bytes.erase(0, RequestHeaderBytes + count);
    return PlayerRequestFrame::Whole;
}

// Negative answers survive the trip through unsigned: -1 travels as four ff bytes.
std::string EncodePlayerAnswer(std::int32_t answer) {
    std::string bytes(PlayerAnswerBytes, '\0');
    PutWord(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<std::uint32_t>(answer));
    return bytes;
}

std::int32_t DecodePlayerAnswer(const char* bytes) {
    return static_cast<std::int32_t>(GetWord(reinterpret_cast<const unsigned char*>(bytes)));
}
