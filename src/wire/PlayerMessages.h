#pragma once

#include <cstdint>

// The player's message interface: message numbers, the user-message request codes (carried
// in lParam) and the command identifiers of the player's main window. The organizer and the
// stand-in player both read them from here. They live in a namespace of their own, and the
// three message numbers are not spelled as the desktop platform's macros of the same values,
// so a build beside those headers cannot collide with them.

namespace PlayerWire {

inline constexpr const char* PlayerWindowClass = "Winamp v1.x";

// The environment variable that hands the player the process id of the organizer that
// starts it: the player ends when that organizer is gone and no other one has taken over.
inline constexpr const char* PlayerOrganizerVariable = "OVPLAYER_ORGANIZER_PID";

inline constexpr std::int32_t UserMessage = 1024;
inline constexpr std::int32_t CommandMessage = 273;
inline constexpr std::int32_t CopyDataMessage = 74;

// User-message requests: the code goes in lParam, the argument in wParam.
inline constexpr std::int32_t PlayerRequestVersion = 0;
inline constexpr std::int32_t PlayerRequestClearPlaylist = 101;
inline constexpr std::int32_t PlayerRequestStatus = 104;
inline constexpr std::int32_t PlayerRequestPositionOrLength = 105;  // wParam 0: position in ms, 1: length in s
inline constexpr std::int32_t PlayerRequestSeek = 106;              // wParam: milliseconds
inline constexpr std::int32_t PlayerRequestSetVolume = 122;         // wParam: 0..255
inline constexpr std::int32_t PlayerRequestSetPanning = 123;        // wParam: 0..127, or 128..254 for -127..-1
// The list's length lets a playlist be checked from outside; the organizer asks for the
// current track's place to know when the player has moved on to another song and to tell
// the desktop which song plays.
inline constexpr std::int32_t PlayerRequestListLength = 124;
inline constexpr std::int32_t PlayerRequestListPosition = 125;  // 0-based index of the current track

// A volume or panning request with this argument changes nothing and answers the current value.
inline constexpr std::int32_t PlayerQueryCurrentValue = -666;

// Answers to the status request.
inline constexpr std::int32_t PlayerStatusStopped = 0;
inline constexpr std::int32_t PlayerStatusPlaying = 1;
inline constexpr std::int32_t PlayerStatusPaused = 3;

// The copy-data kind that appends a file (zero-terminated path) to the playlist.
inline constexpr std::uint32_t PlayerCopyDataAddFile = 100;

// Command-message identifiers (wParam).
inline constexpr std::int32_t PlayerCommandClose = 40001;
inline constexpr std::int32_t PlayerCommandPrevious = 40044;
inline constexpr std::int32_t PlayerCommandPlay = 40045;
inline constexpr std::int32_t PlayerCommandPause = 40046;
inline constexpr std::int32_t PlayerCommandStop = 40047;
inline constexpr std::int32_t PlayerCommandNext = 40048;
inline constexpr std::int32_t PlayerCommandStopAfterCurrent = 40157;

}  // namespace PlayerWire
