#include "platform/MountTableChanges.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

MountTableChanges::MountTableChanges(const std::string& table)
    : Descriptor(::open(table.c_str(), O_RDONLY | O_CLOEXEC)) {}

MountTableChanges::~MountTableChanges() {
    if (Descriptor >= 0) ::close(Descriptor);
}

bool MountTableChanges::Changed() {
    if (Descriptor < 0) return false;
    pollfd table{Descriptor, POLLPRI, 0};
    return ::poll(&table, 1, 0) > 0 && (table.revents & (POLLPRI | POLLERR)) != 0;
}
