#pragma once

#include <string>

// The kernel tells the readers of its mount table when a file system was mounted or
// unmounted: the open table then polls as having an exceptional condition (POLLPRI), once
// for each change.
class MountTableChanges {
public:
    explicit MountTableChanges(const std::string& table = "/proc/self/mounts");
    ~MountTableChanges();
    MountTableChanges(const MountTableChanges&) = delete;
    MountTableChanges& operator=(const MountTableChanges&) = delete;

    // To be polled for POLLPRI; -1 when the table could not be opened.
    int FileDescriptor() const { return Descriptor; }

    // Whether the table changed since the last asking, without waiting.
    bool Changed();

private:
    int Descriptor = -1;
};
