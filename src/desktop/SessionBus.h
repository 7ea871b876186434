#pragma once

#include <string>

// Whether the desktop session has a message bus to offer the player on. The toolkit, asked
// for a session bus where there is none, starts one of its own that outlives the program;
// so the bus is asked for only when its address is given, or when the user's bus socket is
// in the runtime folder (where a bus started for the user's login listens).
bool SessionBusIsThere(const std::string& busAddress, const std::string& runtimeFolder);

// The same for this process's environment: DBUS_SESSION_BUS_ADDRESS and XDG_RUNTIME_DIR.
bool SessionBusIsThere();

// The toolkit's own parts (its menu bar, its accessibility) ask for the session bus
// whatever the program does. Where there is none, this gives the process (and what it
// starts) an address that fails at once, so nothing starts a bus for them. Call before the
// application object is made.
void LeaveTheSessionBusUnstartedWhenThereIsNone();

// The address that names no bus; a bus address of this value is no bus.
inline constexpr const char* NoSessionBusAddress = "disabled:";
