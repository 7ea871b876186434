#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "scan/DriveListSource.h"

// The drives of the machine, read from the kernel's mount table: every mount point is a
// drive, in ascending order, with no limit on their number. Removable media are recognised
// by the "removable" flag that the kernel publishes for each block device.
class MountTableDriveSource : public DriveListSource {
public:
    // The first of `tablePaths` that can be read is the mount table. `blockDeviceFolder`
    // is where the kernel describes block devices by number ("/sys/dev/block/").
    explicit MountTableDriveSource(std::vector<std::string> tablePaths = {"/proc/self/mounts", "/proc/mounts"},
                                   std::string blockDeviceFolder = "/sys/dev/block/");

    bool ReadDrives(std::vector<MountedDrive>& drives) const override;
    bool DeviceIsRemovable(const std::string& device) const override;

    // The drives of a mount table's text (lines of device, mount point, type, options...;
    // blanks inside a field written as \040 and the like). Lines that are too short or
    // whose mount point is not absolute are passed over. A mount point that appears twice
    // is one drive, described by its last line: the file system mounted on top.
    static std::vector<MountedDrive> DrivesOfMountTable(std::string_view table);

private:
    std::vector<std::string> TablePaths;
    std::string BlockDeviceFolder;
};
