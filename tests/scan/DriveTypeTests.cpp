#include <algorithm>

#include "ScanTestSupport.h"
#include "scan/DriveType.h"

namespace {

// One line with what must come of it. Root is the expected result after parsing, with escapes
// decoded and a closing slash, so it can differ from the text in Line.
struct RecordedMount {
    const char* Line;
    const char* Root;
    bool DeviceIsRemovable;  // what the kernel said of the device on the machine recorded
    const char* TypeText;
};

// Lines recorded from the mount tables of a Debian desktop, a laptop and a container host.
const std::vector<RecordedMount> RecordedMounts{
    {"/dev/nvme0n1p2 / ext4 rw,relatime,errors=remount-ro 0 0", "/", false, "Hard drive; can not be removed"},
    {"/dev/nvme0n1p1 /boot/efi vfat rw,relatime,fmask=0077,dmask=0077 0 0", "/boot/efi/", false,
     "Hard drive; can not be removed"},
    {"/dev/sda1 /home xfs rw,relatime,attr2,inode64 0 0", "/home/", false, "Hard drive; can not be removed"},
    {"/dev/mapper/vg-data /srv/data btrfs rw,relatime,subvol=/data 0 0", "/srv/data/", false,
     "Hard drive; can not be removed"},
    {"/dev/sdc1 /mnt/windows fuseblk rw,relatime,user_id=0,allow_other 0 0", "/mnt/windows/", false,
     "Hard drive; can not be removed"},
    {"overlay /var/lib/docker/overlay2/abc/merged overlay rw,lowerdir=/x,upperdir=/y 0 0",
     "/var/lib/docker/overlay2/abc/merged/", false, "Hard drive; can not be removed"},
    {"/dev/sdb1 /media/ann/USB\\040STICK vfat rw,nosuid,nodev,uid=1000 0 0", "/media/ann/USB STICK/", true,
     "Removable drive"},
    {"/dev/sdd1 /media/ann/card exfat rw,nosuid,nodev 0 0", "/media/ann/card/", true, "Removable drive"},
    {"/dev/sr0 /media/cdrom0 iso9660 ro,nosuid,nodev,noexec 0 0", "/media/cdrom0/", true, "CD-ROM drive"},
    {"/dev/sr1 /media/dvd udf ro,relatime 0 0", "/media/dvd/", true, "CD-ROM drive"},
    {"server:/export/music /mnt/nfs nfs4 rw,relatime,vers=4.2 0 0", "/mnt/nfs/", false, "Remote (network) drive"},
    {"//nas/music /mnt/smb cifs rw,relatime,vers=3.1.1 0 0", "/mnt/smb/", false, "Remote (network) drive"},
    {"ann@host:/ /mnt/ssh fuse.sshfs rw,nosuid,nodev,user_id=1000 0 0", "/mnt/ssh/", false, "Remote (network) drive"},
    {"tmpfs /run tmpfs rw,nosuid,nodev,noexec,relatime,size=1600000k,mode=755 0 0", "/run/", false, "RAM disk"},
    {"ramfs /mnt/ram ramfs rw,relatime 0 0", "/mnt/ram/", false, "RAM disk"},
    {"proc /proc proc rw,nosuid,nodev,noexec,relatime 0 0", "/proc/", false, "The drive type cannot be determined"},
    {"sysfs /sys sysfs rw,nosuid,nodev,noexec,relatime 0 0", "/sys/", false, "The drive type cannot be determined"},
    {"cgroup2 /sys/fs/cgroup cgroup2 rw,nosuid,nodev,noexec,relatime 0 0", "/sys/fs/cgroup/", false,
     "The drive type cannot be determined"},
    {"udev /dev devtmpfs rw,nosuid,relatime,size=8000000k,mode=755 0 0", "/dev/", false,
     "The drive type cannot be determined"},
    {"/dev/loop3 /snap/core22/1380 squashfs ro,nodev,relatime 0 0", "/snap/core22/1380/", false,
     "The drive type cannot be determined"},
    {"systemd-1 /mnt/auto autofs rw,relatime,fd=40 0 0", "/mnt/auto/", false, "The drive type cannot be determined"},
};

}  // namespace

TEST(DriveTypes, RecordedMountTableLinesRowByRow) {
    std::string table;
    for (const RecordedMount& mount : RecordedMounts) table += std::string(mount.Line) + "\n";
    const std::vector<MountedDrive> drives = MountTableDriveSource::DrivesOfMountTable(table);
    // No line may be dropped or merged, not even those whose type ends up as undetermined.
    ASSERT_EQ(drives.size(), RecordedMounts.size());
    EXPECT_TRUE(
        std::is_sorted(drives.begin(), drives.end(), [](const auto& a, const auto& b) { return a.Root < b.Root; }));
    for (const RecordedMount& mount : RecordedMounts) {
        // The drives come back sorted by root while the records are not, so they are matched by
        // root and not by position.
        const auto drive =
            std::find_if(drives.begin(), drives.end(), [&](const auto& d) { return d.Root == mount.Root; });
        ASSERT_NE(drive, drives.end()) << mount.Line;
        // The removable flag matters only for some types: vfat gives a hard drive at /boot/efi/
        // but a removable one for the USB stick, while iso9660 is a CD-ROM drive and nfs4 a remote
        // one.
        EXPECT_EQ(DriveTypeTextOf(DriveKindOfMount(drive->FileSystemType, mount.DeviceIsRemovable), drive->Root),
                  mount.TypeText)
            << mount.Line;
    }
}

TEST(DriveTypes, MountTableOddities) {
    // Of these lines two drives remain. The short line, the blank one and the one with a relative
    // folder are skipped, and the two for /data make one drive. Mount tables write special
    // characters as octal escapes, so \011 becomes a tab and \134 a backslash.
    const std::vector<MountedDrive> drives = MountTableDriveSource::DrivesOfMountTable(
        "/dev/sda1 /data ext4 rw 0 0\n"
        "tmpfs /data tmpfs rw 0 0\n"  // mounted over /data: the top one counts
        "short line\n"
        "none relative ext4 rw 0 0\n"
        "\n"
        "/dev/sdb1 /tab\\011and\\134slash ext4 rw 0 0");  // no line end at the end
    ASSERT_EQ(drives.size(), 2u);
    EXPECT_EQ(drives[0].Root, "/data/");
    EXPECT_EQ(drives[0].FileSystemType, "tmpfs");
    EXPECT_EQ(drives[1].Root, "/tab\tand\\slash/");
    EXPECT_EQ(drives[1].Device, "/dev/sdb1");
}

// A chroot's mount table lists only the mounts inside it; the disk that holds its root is
// mounted outside. The process's own table still has the root, as a fixed drive; any other
// table is taken as it stands.
TEST(DriveTypes, TheProcessRootIsAFixedDriveWhenItsMountTableLacksIt) {
    const std::string chroot =
        "proc /proc proc rw,relatime 0 0\n"
        "udev /dev devtmpfs rw,nosuid,relatime,mode=755 0 0\n"
        "tmpfs /tmp tmpfs rw,relatime 0 0\n";
    struct Case {
        std::string Table;
        std::vector<std::string> Roots;
        std::string RootText;  // of "/", when it is a drive
    };
    const std::vector<Case> cases{
        {chroot, {"/", "/dev/", "/proc/", "/tmp/"}, "Hard drive; can not be removed"},
        {"", {"/"}, "Hard drive; can not be removed"},
        // A table that names the root keeps its own line for it.
        {"tmpfs / tmpfs rw 0 0\n" + chroot, {"/", "/dev/", "/proc/", "/tmp/"}, "RAM disk"},
        {"/dev/vda1 / ext4 rw 0 0\n", {"/"}, "Hard drive; can not be removed"},
    };
    for (const Case& c : cases) {
        const std::vector<MountedDrive> drives = MountTableDriveSource::DrivesOfTheProcessMountTable(c.Table);
        std::vector<std::string> roots;
        for (const MountedDrive& drive : drives) roots.push_back(drive.Root);
        EXPECT_EQ(roots, c.Roots) << c.Table;
        ASSERT_FALSE(drives.empty());
        EXPECT_EQ(DriveTypeTextOf(DriveKindOfMount(drives.front().FileSystemType, false), "/"), c.RootText) << c.Table;
    }
    EXPECT_EQ(MountTableDriveSource::DrivesOfMountTable(chroot).front().Root, "/dev/");
}

TEST_F(DriveFixture, AScannerOverAChrootsMountTableSearchesTheRoot) {
    const std::string c = AddDrive("C", "ext4");
    const std::string tablePath = Folder.Path() + "mounts";
    WriteBytes(tablePath, MountTable);
    for (const auto unlisted :
         {MountTableDriveSource::UnlistedRoot::FixedDrive, MountTableDriveSource::UnlistedRoot::LeftOut}) {
        const bool rootIsADrive = unlisted == MountTableDriveSource::UnlistedRoot::FixedDrive;
        const DiskScanner scanner(
            Application.Library, Application.Settings, Application.SettingsFilePath, Application.CancelSearch,
            &Progress,
            std::make_shared<MountTableDriveSource>(std::vector<std::string>{tablePath}, "/sys/dev/block/", unlisted));
        EXPECT_EQ(scanner.GetDriveList(), (rootIsADrive ? std::string("/") + '\0' : "") + c + '\0' + '\0');
        EXPECT_EQ(scanner.DriveTypeText("/"),
                  rootIsADrive ? "Hard drive; can not be removed" : "The root directory does not exist");
        EXPECT_EQ(scanner.DriveTypeText(c), "Hard drive; can not be removed");
    }
}

TEST(DriveTypes, FloppyNamesAndUnknownKinds) {
    // The floppy names are matched in lower case only: "a/" is a floppy drive, "A/" an ordinary
    // removable one.
    EXPECT_EQ(DriveTypeTextOf(DriveKind::Removable, "a/"), "Floppy drive");
    EXPECT_EQ(DriveTypeTextOf(DriveKind::Removable, "b/"), "Floppy drive");
    EXPECT_EQ(DriveTypeTextOf(DriveKind::Removable, "A/"), "Removable drive");
    // A value outside the enumeration must still give a defined result, here an empty text.
    EXPECT_EQ(DriveTypeTextOf(static_cast<DriveKind>(99), "/"), "");
    EXPECT_EQ(DriveKindOfMount("fuse", false), DriveKind::CannotBeDetermined);
    // The check works on the text and not on the kind, so the wording of the hard drive text has
    // to stay in step with it.
    EXPECT_TRUE(IsHardDriveText("Hard drive; can not be removed"));
    EXPECT_FALSE(IsHardDriveText("Removable drive"));
}

TEST_F(DriveFixture, DriveTypeTextOfRootsInAndOutOfTheList) {
    const std::string c = AddDrive("C", "ext4");
    // Only the table gets this line; no folder is made, so the drive is listed but its root is
    // missing.
    MountTable += "ovrane-test-disk " + Folder.Path() + "drives/Gone ext4 rw 0 0\n";
    // A network share is not asked about its root: with its server gone that waits for ever.
    MountTable += "server:/music " + Folder.Path() + "drives/Offline nfs4 rw 0 0\n";
    const DiskScanner scanner = Scanner();
    // Each root is followed by a NUL and one more NUL closes the list, so it has to be compared as
    // a string with a length, not as a C string.
    EXPECT_EQ(scanner.GetDriveList(),
              c + '\0' + Folder.Path() + "drives/Gone/" + '\0' + Folder.Path() + "drives/Offline/" + '\0' + '\0');
    EXPECT_EQ(scanner.DriveTypeText(c), "Hard drive; can not be removed");
    EXPECT_EQ(scanner.DriveTypeText(Folder.Path() + "drives/Gone/"), "The root directory does not exist");
    // This folder is missing just as Gone is, yet the answer is the network text, which shows that
    // the type is settled before the root would be looked at.
    EXPECT_EQ(scanner.DriveTypeText(Folder.Path() + "drives/Offline/"), "Remote (network) drive");
    // This folder does exist but is not a root in the list, and that alone gives the same text as
    // a missing one.
    EXPECT_EQ(scanner.DriveTypeText(Folder.Path()), "The root directory does not exist");
}

TEST(DriveTypes, TheMachineMountTableHasTheRootFolder) {
    const MountTableDriveSource machine;
    std::vector<MountedDrive> drives;
    ASSERT_TRUE(machine.ReadDrives(drives));
    ASSERT_FALSE(drives.empty());
    // The roots are sorted and each begins with a slash, so the root folder, being the shortest,
    // comes first.
    EXPECT_EQ(drives.front().Root, "/");
    for (const MountedDrive& drive : drives) EXPECT_EQ(drive.Root.back(), '/') << drive.Root;
    // A pseudo file system has a bare word in place of a device path, and the answer for it must
    // be a plain no.
    EXPECT_FALSE(machine.DeviceIsRemovable("tmpfs"));
    EXPECT_FALSE(machine.DeviceIsRemovable("/dev/null"));  // a device, but no block device
}
