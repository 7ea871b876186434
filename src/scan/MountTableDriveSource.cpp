#include "scan/MountTableDriveSource.h"

#include <algorithm>
#include <map>

#include "platform/AtomicFile.h"
#include "platform/FileStatus.h"
#include "platform/PathHelpers.h"
#include "scan/DriveType.h"
#include "scan/ScanHelpers.h"

namespace {

// The kernel writes blank, tab, newline and backslash inside a field as a backslash and
// three octal digits.
std::string DecodedField(std::string_view field) {
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        const auto isOctal = [&](std::size_t k) { return k < field.size() && field[k] >= '0' && field[k] <= '7'; };
        // "\040" gives (0 << 6) | (4 << 3) | 0 = 32, a blank. A backslash without three octal
        // digits after it is copied unchanged.
        if (field[i] == '\\' && isOctal(i + 1) && isOctal(i + 2) && isOctal(i + 3)) {
            out += static_cast<char>(((field[i + 1] - '0') << 6) | ((field[i + 2] - '0') << 3) | (field[i + 3] - '0'));
            i += 3;
        } else {
            out += field[i];
        }
    }
    return out;
}

// The fields are views into `line` and must not outlive its text. A run of blanks counts as one
// separator, so no field is empty.
std::vector<std::string_view> FieldsOf(std::string_view line) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    while (start < line.size()) {
        start = line.find_first_not_of(" \t", start);
        if (start == std::string_view::npos) break;
        std::size_t end = line.find_first_of(" \t", start);
        if (end == std::string_view::npos) end = line.size();
        fields.push_back(line.substr(start, end - start));
        start = end;
    }
    return fields;
}

bool ReadFirstReadable(const std::vector<std::string>& paths, std::string& content) {
    return std::any_of(paths.begin(), paths.end(),
                       [&](const std::string& path) { return ReadWholeFile(path, content); });
}

}  // namespace

MountTableDriveSource::MountTableDriveSource()
    : MountTableDriveSource({"/proc/self/mounts", "/proc/mounts"}, "/sys/dev/block/", UnlistedRoot::FixedDrive) {}

MountTableDriveSource::MountTableDriveSource(std::vector<std::string> tablePaths, std::string blockDeviceFolder,
                                             UnlistedRoot unlistedRoot)
    : TablePaths(std::move(tablePaths)),
      BlockDeviceFolder(std::move(blockDeviceFolder)),
      RootWhenUnlisted(unlistedRoot) {}

std::vector<MountedDrive> MountTableDriveSource::DrivesOfMountTable(std::string_view table) {
    std::map<std::string, MountedDrive> byRoot;
    std::size_t start = 0;
    while (start < table.size()) {
        std::size_t end = table.find('\n', start);
        if (end == std::string_view::npos) end = table.size();
        const std::vector<std::string_view> fields = FieldsOf(table.substr(start, end - start));
        start = end + 1;
        if (fields.size() < 3) continue;
        std::string mountPoint = DecodedField(fields[1]);
        if (mountPoint.empty() || mountPoint.front() != PathSeparator) continue;
        std::string root = WithTrailingBackslash(mountPoint);
        // Assigning replaces an earlier entry, so the last line for a root wins. The key already
        // ends with the separator, and the map's order makes the result ascending.
        byRoot[root] = MountedDrive{root, DecodedField(fields[2]), DecodedField(fields[0])};
    }
    std::vector<MountedDrive> drives;
    drives.reserve(byRoot.size());
    for (auto& [root, drive] : byRoot) drives.push_back(std::move(drive));
    return drives;
}

std::vector<MountedDrive> MountTableDriveSource::DrivesOfTheProcessMountTable(std::string_view table) {
    std::vector<MountedDrive> drives = DrivesOfMountTable(table);
    const std::string root(1, PathSeparator);
    // The drives are in ascending order, so the root would be the first.
    if (drives.empty() || drives.front().Root != root)
        drives.insert(drives.begin(), MountedDrive{root, std::string(UnlistedRootFileSystemType), ""});
    return drives;
}

bool MountTableDriveSource::ReadDrives(std::vector<MountedDrive>& drives) const {
    std::string table;
    if (!ReadFirstReadable(TablePaths, table)) return false;
    drives =
        RootWhenUnlisted == UnlistedRoot::FixedDrive ? DrivesOfTheProcessMountTable(table) : DrivesOfMountTable(table);
    return true;
}

bool MountTableDriveSource::DeviceIsRemovable(const std::string& device) const {
    // Sources such as "tmpfs" or "server:/export" are no device paths and end here.
    if (device.empty() || device.front() != PathSeparator) return false;
    const std::string number = BlockDeviceNumber(device);
    if (number.empty()) return false;
    // The flag belongs to the whole disk; a partition's folder sits inside its disk's.
    const std::string resolved = CanonicalPath(BlockDeviceFolder + number);
    if (resolved.empty()) return false;
    std::string deviceFolder = WithTrailingBackslash(resolved);
    if (FileExists(deviceFolder + "partition")) {
        // The closing separator goes first, or the search would find it and cut nothing:
        // ".../sda/sda1/" becomes ".../sda/".
        deviceFolder.pop_back();
        deviceFolder.erase(deviceFolder.find_last_of(PathSeparator) + 1);
    }
    std::string flag;
    // A flag that is missing or empty counts as not removable, so DriveKindOfMount takes a disk
    // file system on that device as fixed.
    return ReadWholeFile(deviceFolder + "removable", flag) && !flag.empty() && flag.front() == '1';
}
