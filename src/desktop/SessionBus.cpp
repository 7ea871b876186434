#include "desktop/SessionBus.h"

#include <cstdlib>

#include "platform/FileStatus.h"

namespace {

constexpr const char* BusAddressVariable = "DBUS_SESSION_BUS_ADDRESS";

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? "" : value;
}

}  // namespace

bool SessionBusIsThere(const std::string& busAddress, const std::string& runtimeFolder) {
    if (busAddress == NoSessionBusAddress) return false;
    if (!busAddress.empty()) return true;
    // Only an absolute runtime folder is one: a relative one would name a folder of wherever
    // the program was started.
    return !runtimeFolder.empty() && runtimeFolder.front() == '/' && IsOwnSocketFile(runtimeFolder + "/bus");
}

bool SessionBusIsThere() { return SessionBusIsThere(Variable(BusAddressVariable), Variable("XDG_RUNTIME_DIR")); }

void LeaveTheSessionBusUnstartedWhenThereIsNone() {
    if (!SessionBusIsThere()) ::setenv(BusAddressVariable, NoSessionBusAddress, 1);
}
