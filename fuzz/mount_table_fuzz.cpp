// The kernel's mount table: any bytes as its text, and the same bytes read as a table file.
// Properties: every drive has an absolute root ending with the separator, each root once, in
// ascending order; the process's own table has the root folder first, whatever it holds; and
// for a table as the kernel writes it, the roots are the mount points that the C library's
// own reader (getmntent_r) finds in it.
#include <mntent.h>

#include <cstdio>
#include <set>

#include "FuzzSupport.h"
#include "scan/MountTableDriveSource.h"
#include "scan/ScanHelpers.h"

namespace {

void CheckDrives(const std::vector<MountedDrive>& drives) {
    for (std::size_t k = 0; k < drives.size(); ++k) {
        const std::string& root = drives[k].Root;
        if (root.empty() || root.front() != '/' || root.back() != '/')
            Fuzz::PropertyBroken("a drive root is not an absolute folder");
        if (k > 0 && !(drives[k - 1].Root < root)) Fuzz::PropertyBroken("drive roots out of order or twice");
    }
}

// What the kernel never writes, and where the C library reads otherwise than the kernel's
// rules say: a comment line, a NUL, a backslash other than the four escapes the kernel
// writes (blank, tab, newline, backslash), two backslashes, and a line end other than LF.
bool WrittenAsTheKernelWrites(std::string_view table) {
    if (table.find('\0') != std::string_view::npos || table.find('\r') != std::string_view::npos ||
        table.find("\\\\") != std::string_view::npos)
        return false;
    for (std::size_t at = table.find('\\'); at != std::string_view::npos; at = table.find('\\', at + 1)) {
        const std::string_view escape = table.substr(at, 4);
        if (escape != "\\040" && escape != "\\011" && escape != "\\012" && escape != "\\134") return false;
    }
    std::size_t start = 0;
    while (start < table.size()) {
        const std::size_t first = table.find_first_not_of(" \t", start);
        if (first != std::string_view::npos && table[first] == '#') return false;
        const std::size_t end = table.find('\n', start);
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return true;
}

// The roots of the mount points the C library reads from the table file, for the lines
// that give a mount point and a type, as ours need.
std::set<std::string> RootsOfTheCLibrary(const std::string& path, std::size_t size) {
    std::set<std::string> roots;
    FILE* file = ::setmntent(path.c_str(), "r");
    if (file == nullptr) return roots;
    std::string buffer(size + 2, '\0');  // room for the longest line, so none is split
    struct mntent entry {};
    while (::getmntent_r(file, &entry, buffer.data(), static_cast<int>(buffer.size())) != nullptr) {
        const std::string folder = entry.mnt_dir;
        if (!folder.empty() && folder.front() == '/' && entry.mnt_type[0] != '\0')
            roots.insert(WithTrailingBackslash(folder));
    }
    ::endmntent(file);
    return roots;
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
    if (WrittenAsTheKernelWrites(table)) {
        std::set<std::string> ours;
        for (const MountedDrive& drive : drives) ours.insert(drive.Root);
        if (ours != RootsOfTheCLibrary(path, size)) Fuzz::PropertyBroken("the roots differ from the C library's");
    }
    const std::vector<MountedDrive> withRoot = MountTableDriveSource::DrivesOfTheProcessMountTable(table);
    CheckDrives(withRoot);
    if (withRoot.empty() || withRoot.front().Root != "/") Fuzz::PropertyBroken("the root folder is no drive");
    return 0;
}
