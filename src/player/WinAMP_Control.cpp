#include "player/WinAMP_Control.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/DetachedProgram.h"
#include "platform/FileStatus.h"
#include "platform/UserDialogs.h"
#include "wire/PlayerMessages.h"

// All three arguments are kept as references, the path string included, so they must outlive this
// object.
WinAMP_Control::WinAMP_Control(PlayerTransport& transport, UserDialogs& dialogs, const std::string& winampExePath)
    : PlayerLink(transport), Dialogs(dialogs), WinampExePath(winampExePath) {}

bool WinAMP_Control::FindWinampWindow() {
    const PlayerWindowHandle found = PlayerLink.FindWindowOfClass(PlayerWire::PlayerWindowClass);
    if (found != 0) Window = found;
    return found != 0;
}

bool WinAMP_Control::StartWinamp() {
    if (WinampExePath.empty()) return false;
    if (PlayerLink.FindWindowOfClass(PlayerWire::PlayerWindowClass) != 0) return true;
    // The player is told who started it, so it does not play on for good when this organizer
    // is gone without closing it (killed, crashed, its display lost).
    if (!StartDetachedProgram(WinampExePath, {ThisProcessEntry(PlayerWire::PlayerOrganizerVariable)})) return false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(StartWaitMilliseconds);
    while (PlayerLink.FindWindowOfClass(PlayerWire::PlayerWindowClass) == 0 &&
           std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return true;
}

bool WinAMP_Control::WindowIsKnown() {
    if (Window != 0) return true;
    Dialogs.ShowMessage("WinAMP window not found yet...", MessageButtons::OK, "WinAMP Not Found",
                        MessageIcon::Critical);
    return false;
}

// The request's code travels in lParam and its argument in wParam. Window is not checked here;
// callers ask WindowIsKnown first.
std::int32_t WinAMP_Control::SendUserMessage(std::int32_t wParam, std::int32_t lParam) {
    return PlayerLink.SendPlayerMessage(Window, PlayerWire::UserMessage, wParam, lParam);
}

void WinAMP_Control::SendWinampCommand(std::int32_t id) {
    if (WindowIsKnown()) PlayerLink.SendPlayerMessage(Window, PlayerWire::CommandMessage, id, 0);
}

void WinAMP_Control::ClearWinampPlaylist() {
    if (!WindowIsKnown()) return;
    SendUserMessage(0, PlayerWire::PlayerRequestClearPlaylist);
    PlaylistFiles.clear();
}

std::string WinAMP_Control::GetWinampStatus() {
    if (!WindowIsKnown()) return "";
    switch (SendUserMessage(0, PlayerWire::PlayerRequestStatus)) {
        case PlayerWire::PlayerStatusPlaying: return "PLAYING";
        case PlayerWire::PlayerStatusPaused: return "PAUSED";
        default: return "STOPPED";
    }
}

long WinAMP_Control::GetWinampPosition() {
    const long milliseconds = GetWinampPositionMilliseconds();
    // -1 is passed through because -1 / 1000 would truncate to 0, the start of a track; 61999
    // gives 61.
    return milliseconds == -1 ? -1 : milliseconds / 1000;
}

long WinAMP_Control::GetWinampPositionMilliseconds() {
    if (!WindowIsKnown()) return 0;
    return SendUserMessage(0, PlayerWire::PlayerRequestPositionOrLength);
}

long WinAMP_Control::GetWinampTrackLength() {
    if (!WindowIsKnown()) return 0;
    // The same request as for the position: 1 in wParam asks for the length, 0 for the position.
    return SendUserMessage(1, PlayerWire::PlayerRequestPositionOrLength);
}

long WinAMP_Control::GetWinampListPosition() {
    if (!WindowIsKnown()) return -1;
    return SendUserMessage(0, PlayerWire::PlayerRequestListPosition);
}

void WinAMP_Control::SeekWinamp(long seconds) {
    if (!WindowIsKnown()) return;
    // An unknown length of -1 refuses every seek, since even 0 is greater.
    if (seconds < 0 || seconds > GetWinampTrackLength()) return;
    // Widened first because long may have 32 bits; 2147483 seconds is the last value that fits the
    // message.
    const long long milliseconds = static_cast<long long>(seconds) * 1000;
    if (milliseconds > INT32_MAX) return;  // no position the message can carry
    SendUserMessage(static_cast<std::int32_t>(milliseconds), PlayerWire::PlayerRequestSeek);
}

void WinAMP_Control::SetWinampVolume(long volume) {
    if (!WindowIsKnown()) return;
    if (volume >= 0 && volume <= 255)
        SendUserMessage(static_cast<std::int32_t>(volume), PlayerWire::PlayerRequestSetVolume);
}

void WinAMP_Control::SetWinampPanning(long balance) {
    if (!WindowIsKnown()) return;
    if (balance < -127 || balance > 127) return;
    // -1 is sent as 254 and -127 as 128, while 0 to 127 go unchanged.
    SendUserMessage(static_cast<std::int32_t>(balance < 0 ? balance + 255 : balance),
                    PlayerWire::PlayerRequestSetPanning);
}

std::string WinAMP_Control::GetWinampVersion() {
    if (!WindowIsKnown()) return "";
    const auto answer = static_cast<std::uint32_t>(SendUserMessage(0, PlayerWire::PlayerRequestVersion));
    char digits[16];
    // An answer of 0x2065 prints as "2065" and becomes "2.065"; 0x205 has three digits and gives
    // "UNKNOWN".
    std::snprintf(digits, sizeof digits, "%X", answer);
    const std::string hex = digits;
    if (hex.size() <= 3) return "UNKNOWN";
    return hex.substr(0, 1) + "." + hex.substr(1);
}

bool WinAMP_Control::SongFileExists(const std::string& path) {
    const PathStatus status = LookUpPath(path);
    if (status.What == PathStatus::Outcome::Exists) return true;
    if (status.What == PathStatus::Outcome::Missing) return false;
    Dialogs.ShowMessage("Error Number: " + std::to_string(status.ErrorNumber) + "\n\r " + status.ErrorText,
                        MessageButtons::OK, "Error");
    return false;
}
