#pragma once

#include <cstdint>
#include <string>

// A handle to the player's main window; 0 means none.
using PlayerWindowHandle = std::int64_t;

// What the player protocol needs from the platform: find the player's window by its class
// name, send it a message and wait for the 32-bit answer, send it copy data. A message to
// a handle whose window has gone has no effect and answers 0, as on the desktop.
class PlayerTransport {
public:
    virtual ~PlayerTransport() = default;

    virtual PlayerWindowHandle FindWindowOfClass(const std::string& windowClass) = 0;
    virtual std::int32_t SendPlayerMessage(PlayerWindowHandle window, std::int32_t message, std::int32_t wParam,
                                           std::int32_t lParam) = 0;
    virtual std::int32_t SendCopyData(PlayerWindowHandle window, std::uint32_t dataKind, const std::string& bytes) = 0;
};
