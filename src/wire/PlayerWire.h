#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// How one request and its answer travel over a stream socket between the organizer and the
// player. A request is five little-endian 32-bit words (message, wParam, lParam, copy-data
// kind, byte count) followed by that many bytes of copy data; the answer is one
// little-endian 32-bit word. One answer follows each request, in order. Only the bytes are
// made and read here: each side moves them over its socket in its own way, the organizer
// with a deadline on every step and the player without ever waiting for one client.

struct PlayerRequest {
    std::int32_t Message = 0;
    std::int32_t WParam = 0;
    std::int32_t LParam = 0;
    std::uint32_t DataKind = 0;
    std::string Data;
};

// Copy data longer than this is refused: it is far beyond any path, and a reader must not
// be made to allocate whatever a broken peer announces.
inline constexpr std::uint32_t MaximumPlayerRequestData = 64 * 1024;

// The bytes of one request; "" when its copy data is too long to send.
std::string EncodePlayerRequest(const PlayerRequest& request);

enum class PlayerRequestFrame {
    Incomplete,  // more bytes must come before a whole request is there
    Whole,       // one request was taken off the front of the bytes
    Malformed,   // the bytes announce more copy data than any request may carry
};

// Takes the first request off the front of `bytes`, which a reader fills as data arrives,
// so that a request may come in any number of pieces.
PlayerRequestFrame TakePlayerRequest(std::string& bytes, PlayerRequest& request);

inline constexpr std::size_t PlayerAnswerBytes = 4;
std::string EncodePlayerAnswer(std::int32_t answer);
// `bytes` holds PlayerAnswerBytes bytes.
std::int32_t DecodePlayerAnswer(const char* bytes);
