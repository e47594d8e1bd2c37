#pragma once

#include <string>
#include <vector>

namespace platform {

// The kinds of drive the system tells apart.
enum class DriveType { Unknown, Removable, Fixed, Remote, CdRom, RamDisk };

// A drive: the folder its file system is (or gets) mounted on, and its kind.
struct Drive {
    std::string root;
    DriveType type = DriveType::Unknown;

    bool operator==(const Drive& o) const { return root == o.root && type == o.type; }
};

// The drives of the machine, in a stable order: the root file system "/" (Fixed) first, then the
// optical drives. $VENTORA_OPTICAL_DRIVES (folders separated by ':') replaces the machine's optical
// drives when it is set (tests point it at temporary folders); otherwise they are the mount points
// of iso9660 and udf file systems in /etc/fstab (fixed mount points, listed also without a disc),
// followed by those mounted now (/proc/mounts) that fstab does not name. $VENTORA_FIXED_DRIVES
// (folders separated by ':') adds fixed drives right after the root (tests play hard disks with
// temporary folders).
std::vector<Drive> listDrives();

// The same from the given fstab and mounts files (a missing file lists nothing), for the machine's
// drives when no override is set.
std::vector<Drive> listDrivesFrom(const std::string& fstabPath, const std::string& mountsPath);

// Whether a medium is in an optical drive: a drive of the override list holds one when its folder
// has at least one entry; a drive of the machine when an iso9660 or udf file system is mounted on
// its root. False for other kinds of drive.
bool mediumPresent(const Drive& drive);
bool mediumPresentFrom(const Drive& drive, const std::string& mountsPath);

// The removable drives (USB sticks, memory cards, devices that show as a drive), by mount point in
// mount order. $VENTORA_REMOVABLE_DRIVES (folders separated by ':') replaces them when it is set;
// otherwise they are the file systems mounted now (/proc/mounts) whose block device the kernel
// marks removable (/sys/class/block/<device>/removable, or its parent disk's for a partition).
std::vector<Drive> listRemovableDrives();
std::vector<Drive> listRemovableDrivesFrom(const std::string& mountsPath, const std::string& sysBlockPath);

// Whether $VENTORA_OPTICAL_DRIVES is set.
bool opticalDrivesOverridden();

} // namespace platform
