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
    // Whether the root folder "/" is a drive when the table has no line for it.
    enum class UnlistedRoot { LeftOut, FixedDrive };

    // The mount table of this process, whose root is always a drive.
    MountTableDriveSource();
    // The first of `tablePaths` that can be read is the mount table. `blockDeviceFolder`
    // is where the kernel describes block devices by number ("/sys/dev/block/"). A table
    // of drives made for a test is taken as it stands: the root folder is left out unless
    // it has a line, so that nothing walks the whole machine by surprise.
    explicit MountTableDriveSource(std::vector<std::string> tablePaths,
                                   std::string blockDeviceFolder = "/sys/dev/block/",
                                   UnlistedRoot unlistedRoot = UnlistedRoot::LeftOut);

    bool ReadDrives(std::vector<MountedDrive>& drives) const override;
    bool DeviceIsRemovable(const std::string& device) const override;

    // The drives of a mount table's text (lines of device, mount point, type, options...;
    // blanks inside a field written as \040 and the like). Lines that are too short or
    // whose mount point is not absolute are passed over. A mount point that appears twice
    // is one drive, described by its last line: the file system mounted on top.
    static std::vector<MountedDrive> DrivesOfMountTable(std::string_view table);

    // The drives of the process's own mount table: those of DrivesOfMountTable, with the
    // root folder as a fixed drive first when no line names it. In a chroot the table
    // holds only the mounts inside it; the file system of its root is mounted outside,
    // and without this no song of the root's own file system would be searched.
    static std::vector<MountedDrive> DrivesOfTheProcessMountTable(std::string_view table);

private:
    std::vector<std::string> TablePaths;
    std::string BlockDeviceFolder;
    UnlistedRoot RootWhenUnlisted;
};
