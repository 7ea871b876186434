#pragma once

#include <string>
#include <vector>

// One mounted file system: a drive of its own to the searches.
struct MountedDrive {
    std::string Root;            // the mount point, ending with the separator
    std::string FileSystemType;  // "ext4", "iso9660", "nfs4", "fuse.sshfs", ...
    std::string Device;          // what is mounted: "/dev/sda1", "server:/export", "tmpfs", ...
};

// Where the searches learn which drives the machine has. The program reads the machine's
// mount table; tests hand in a table whose drives are temporary folders.
class DriveListSource {
public:
    virtual ~DriveListSource() = default;

    // The drives in ascending order of their roots, each root once. False when the list
    // cannot be read.
    virtual bool ReadDrives(std::vector<MountedDrive>& drives) const = 0;

    // Whether `device` says of itself that its medium can be removed (a USB stick, a card
    // reader). False for anything that is no such device.
    virtual bool DeviceIsRemovable(const std::string& device) const = 0;
};
