#include "scan/DriveType.h"

#include <array>
#include <utility>

#include "platform/TextCase.h"

namespace {

enum class Family { Disk, Remote, CdRom, RamDisk };

// File-system types by family. A disk file system is fixed or removable by its device.
// "overlay" is the root of a container and "fuseblk" a user-space driver of a local disk
// (ntfs-3g, exfat), both local disks in every way that matters to a song search. Read-only
// package images (squashfs) and automount points are left out on purpose: they are in no
// one's music collection, and an automount point would mount every remote share on touch.
constexpr std::array<std::pair<std::string_view, Family>, 44> FileSystemFamilies{{
    {"ext2", Family::Disk},     {"ext3", Family::Disk},     {"ext4", Family::Disk},        {"xfs", Family::Disk},
    {"btrfs", Family::Disk},    {"f2fs", Family::Disk},     {"jfs", Family::Disk},         {"reiserfs", Family::Disk},
    {"vfat", Family::Disk},     {"msdos", Family::Disk},    {"exfat", Family::Disk},       {"ntfs", Family::Disk},
    {"ntfs3", Family::Disk},    {"fuseblk", Family::Disk},  {"hfs", Family::Disk},         {"hfsplus", Family::Disk},
    {"zfs", Family::Disk},      {"bcachefs", Family::Disk}, {"nilfs2", Family::Disk},      {"ufs", Family::Disk},
    {"minix", Family::Disk},    {"overlay", Family::Disk},  {"ecryptfs", Family::Disk},    {"iso9660", Family::CdRom},
    {"udf", Family::CdRom},     {"nfs", Family::Remote},    {"nfs4", Family::Remote},      {"cifs", Family::Remote},
    {"smb3", Family::Remote},   {"smbfs", Family::Remote},  {"sshfs", Family::Remote},     {"9p", Family::Remote},
    {"afs", Family::Remote},    {"ceph", Family::Remote},   {"glusterfs", Family::Remote}, {"ncpfs", Family::Remote},
    {"coda", Family::Remote},   {"davfs", Family::Remote},  {"davfs2", Family::Remote},    {"rclone", Family::Remote},
    {"lustre", Family::Remote}, {"s3fs", Family::Remote},   {"tmpfs", Family::RamDisk},    {"ramfs", Family::RamDisk},
}};

}  // namespace

DriveKind DriveKindOfMount(std::string_view fileSystemType, bool deviceIsRemovable) {
    if (fileSystemType == UnlistedRootFileSystemType) return DriveKind::Fixed;
    // A user-space file system names its driver after "fuse." ("fuse.sshfs").
    constexpr std::string_view fusePrefix = "fuse.";
    if (fileSystemType.substr(0, fusePrefix.size()) == fusePrefix) fileSystemType.remove_prefix(fusePrefix.size());
    for (const auto& [type, family] : FileSystemFamilies) {
        if (type != fileSystemType) continue;
        switch (family) {
            case Family::Disk: return deviceIsRemovable ? DriveKind::Removable : DriveKind::Fixed;
            case Family::Remote: return DriveKind::Remote;
            case Family::CdRom: return DriveKind::CdRom;
            case Family::RamDisk: return DriveKind::RamDisk;
        }
    }
    return DriveKind::CannotBeDetermined;
}

std::string DriveTypeTextOf(DriveKind kind, const std::string& root) {
    switch (kind) {
        case DriveKind::CannotBeDetermined: return "The drive type cannot be determined";
        case DriveKind::NoRootDirectory: return "The root directory does not exist";
        case DriveKind::Removable:
            return (!root.empty() && (root[0] == 'a' || root[0] == 'b')) ? "Floppy drive" : "Removable drive";
        case DriveKind::Fixed: return "Hard drive; can not be removed";
        case DriveKind::Remote: return "Remote (network) drive";
        case DriveKind::CdRom: return "CD-ROM drive";
        case DriveKind::RamDisk: return "RAM disk";
    }
    return "";
}

bool IsHardDriveText(const std::string& text) { return LowerCaseForm(text).find("hard") != std::string::npos; }
