#pragma once

#include <string>
#include <string_view>

// The kinds of drive the searches tell apart. Only fixed drives are searched.
enum class DriveKind {
    CannotBeDetermined,  // pseudo file systems (proc, sysfs, cgroup, ...) and anything unknown
    NoRootDirectory,     // the root is no mounted folder
    Removable,           // a disk file system on a device that says its medium can be removed
    Fixed,               // a disk file system on a fixed device
    Remote,              // a network file system
    CdRom,               // iso9660, udf
    RamDisk,             // tmpfs, ramfs
};

// The file-system type given to the root folder when the mount table has no line for it (a
// chroot): a fixed drive, whatever disk holds it outside. No mount table holds a blank
// inside a type, so no real type is it.
inline constexpr std::string_view UnlistedRootFileSystemType = "unlisted root";

// The kind of a mounted file system, from its type ("ext4", "fuse.sshfs") and whether its
// device reports itself removable. The table is in DriveType.cpp.
DriveKind DriveKindOfMount(std::string_view fileSystemType, bool deviceIsRemovable);

// The text that the searches show and test for each kind ("Hard drive; can not be
// removed" for a fixed drive). A removable drive whose root begins with "a" or "b" is
// reported as a floppy drive. A value outside the enumeration gives "".
std::string DriveTypeTextOf(DriveKind kind, const std::string& root);

// Whether a drive type text names a drive to search: its lower-case form contains "hard".
bool IsHardDriveText(const std::string& text);
