// The kernel's mount table: any bytes as its text, and the same bytes read as a table file.
// Property: every drive has an absolute root ending with the separator, each root once, in
// ascending order; the process's own table has the root folder first, whatever it holds.
#include "FuzzSupport.h"
#include "scan/MountTableDriveSource.h"

namespace {

void CheckDrives(const std::vector<MountedDrive>& drives) {
    for (std::size_t k = 0; k < drives.size(); ++k) {
        const std::string& root = drives[k].Root;
        if (root.empty() || root.front() != '/' || root.back() != '/') Fuzz::PropertyBroken("a drive root is not an absolute folder");
        if (k > 0 && !(drives[k - 1].Root < root)) Fuzz::PropertyBroken("drive roots out of order or twice");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view table = Fuzz::Input(data, size);
    const std::string path = Fuzz::WorkFolder() + "mounts";
    Fuzz::WriteFile(path, table);
    // No block device folder: a device number the table names must not reach the machine's own.
    const MountTableDriveSource source({path}, Fuzz::WorkFolder() + "block/");
    std::vector<MountedDrive> drives;
    if (!source.ReadDrives(drives)) Fuzz::PropertyBroken("a readable mount table was refused");
    CheckDrives(drives);
    for (const MountedDrive& drive : drives) source.DeviceIsRemovable(drive.Device);
    const std::vector<MountedDrive> withRoot = MountTableDriveSource::DrivesOfTheProcessMountTable(table);
    CheckDrives(withRoot);
    if (withRoot.empty() || withRoot.front().Root != "/") Fuzz::PropertyBroken("the root folder is no drive");
    return 0;
}
