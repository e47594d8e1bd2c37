/*
 * Builds lists of drives from mount tables or from environment variables that stand in for them,
 * and tells whether an optical drive holds a disc. Lines of fstab or mounts are split on blanks,
 * filtered by file system type, and their mount points unescaped before any comparison, so one
 * folder spelled in two files matches. The functions ending in From take their paths as arguments,
 * and the others call them with the system's paths when no variable replaces them. Nothing is
 * cached: each call reads the variables and files again, so a result describes that moment only.
 */
#include "platform/media/DriveList.h"

#include <dirent.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace platform {

namespace {

const char* const kOverrideVariable = "VENTORA_OPTICAL_DRIVES";
const char* const kRemovableVariable = "VENTORA_REMOVABLE_DRIVES";
const char* const kFixedVariable = "VENTORA_FIXED_DRIVES";

// fstab and mounts write blanks, tabs, newlines and backslashes in paths as octal escapes ("\040").
std::string unescapeMountPath(const std::string& s)
{
    // Three octal digits make one byte: "\040" gives 0*64 + 4*8 + 0 = 32, a blank. The first digit
    // stops at 3 because "\377" is already 255, the largest byte. A backslash without three such
    // digits after it is copied unchanged.
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 3 < s.size()) {
            const char a = s[i + 1], b = s[i + 2], c = s[i + 3];
            if (a >= '0' && a <= '3' && b >= '0' && b <= '7' && c >= '0' && c <= '7') {
                out += static_cast<char>((a - '0') * 64 + (b - '0') * 8 + (c - '0'));
                // Together with the loop's own step this passes the whole four-character escape.
                i += 3;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

bool isOpticalFileSystem(const std::string& types)
{
    // The type field of fstab may name several types, as in "udf,iso9660"; one optical name among
    // them is enough.
    std::stringstream list(types);
    std::string type;
    while (std::getline(list, type, ','))
        if (type == "iso9660" || type == "udf")
            return true;
    return false;
}

// The mount points of optical file systems in a file of fstab or mounts lines, in file order.
std::vector<std::string> opticalMountPoints(const std::string& path)
{
    std::vector<std::string> points;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, types;
        // Lines with fewer than three fields, blank ones included, are skipped, as are comments. A
        // file that cannot be opened yields no lines and so an empty result.
        if (!(fields >> device >> mountPoint >> types) || device.empty() || device[0] == '#')
            continue;
        if (!isOpticalFileSystem(types))
            continue;
        // Unescaping comes after the split, since a decoded blank would otherwise cut the path in
        // two.
        const std::string point = unescapeMountPath(mountPoint);
        if (std::find(points.begin(), points.end(), point) == points.end())
            points.push_back(point);
    }
    return points;
}

std::vector<std::string> overrideRoots(const char* value)
{
    // Empty pieces and repeats are dropped and the first occurrence keeps its place: "a:b::a"
    // gives a, b.
    std::vector<std::string> roots;
    std::stringstream list(value);
    std::string root;
    while (std::getline(list, root, ':'))
        if (!root.empty() && std::find(roots.begin(), roots.end(), root) == roots.end())
            roots.push_back(root);
    return roots;
}

bool folderHasEntries(const std::string& path)
{
    DIR* dir = ::opendir(path.c_str());
    if (!dir)
        return false;
    // Every folder lists "." and "..", so only another name counts. The loop leaves by break, not
    // return, so that the folder is closed on both ways out.
    bool found = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            found = true;
            break;
        }
    }
    ::closedir(dir);
    return found;
}

bool isOverrideRoot(const std::string& root)
{
    const char* value = std::getenv(kOverrideVariable);
    if (!value)
        return false;
    // Roots are compared as text, so a drive matches only when spelled as in the variable.
    const std::vector<std::string> roots = overrideRoots(value);
    return std::find(roots.begin(), roots.end(), root) != roots.end();
}

} // namespace

bool opticalDrivesOverridden()
{
    // A variable set to an empty text still counts as set; listDrives then returns no optical
    // drives instead of asking the machine.
    return std::getenv(kOverrideVariable) != nullptr;
}

std::vector<Drive> listDrivesFrom(const std::string& fstabPath, const std::string& mountsPath)
{
    // The root comes first whatever the files say, and the loop below skips "/" so that it is not
    // listed a second time as optical.
    std::vector<Drive> drives { { "/", DriveType::Fixed } };
    // Starting with fstab keeps the positions of its drives the same whether or not a disc is
    // mounted; drives known only from the mounts file are added behind them.
    std::vector<std::string> roots = opticalMountPoints(fstabPath);
    for (const std::string& mounted : opticalMountPoints(mountsPath))
        if (std::find(roots.begin(), roots.end(), mounted) == roots.end())
            roots.push_back(mounted);
    for (const std::string& root : roots)
        if (root != "/")
            drives.push_back({ root, DriveType::CdRom });
    return drives;
}

std::vector<Drive> listDrives()
{
    std::vector<Drive> drives;
    if (const char* value = std::getenv(kOverrideVariable)) {
        drives.push_back({ "/", DriveType::Fixed });
        for (const std::string& root : overrideRoots(value))
            if (root != "/")
                drives.push_back({ root, DriveType::CdRom });
    } else {
        drives = listDrivesFrom("/etc/fstab", "/proc/mounts");
    }
    // Further fixed drives follow the root, as a PC's hard disks precede its optical drives.
    if (const char* value = std::getenv(kFixedVariable)) {
        std::vector<Drive> fixed;
        for (const std::string& root : overrideRoots(value))
            if (root != "/")
                fixed.push_back({ root, DriveType::Fixed });
        // Both branches above put "/" at position 0, so the fixed drives go in at position 1. They
        // push the optical drives back: with one fixed drive, the first optical drive moves from
        // index 1 to 2, which is also the index MediaWatcher reports.
        const auto at = drives.empty() ? drives.begin() : drives.begin() + 1;
        drives.insert(at, fixed.begin(), fixed.end());
    }
    return drives;
}

namespace {

bool readsOne(const std::string& path)
{
    std::ifstream in(path);
    std::string value;
    // Extraction skips white space, so the newline after the digit does not matter. A missing file
    // fails the extraction and reads as false.
    return (in >> value) && value == "1";
}

// Whether the kernel marks the block device (a partition counts by its disk) removable.
bool blockDeviceRemovable(const std::string& device, const std::string& sysBlockPath)
{
    // Sources that are not device paths, such as "tmpfs", end here.
    const std::string prefix = "/dev/";
    if (device.compare(0, prefix.size(), prefix) != 0)
        return false;
    const std::string name = device.substr(prefix.size());
    // The name must be a single path component, because it is appended to sysBlockPath and must
    // not lead to another folder.
    if (name.empty() || name.find('/') != std::string::npos || name == "." || name == "..")
        return false;
    const std::string node = sysBlockPath + "/" + name;
    if (readsOne(node + "/removable"))
        return true;
    // A partition's folder lies inside its disk's folder in sysfs.
    return readsOne(node + "/../removable");
}

} // namespace

std::vector<Drive> listRemovableDrivesFrom(const std::string& mountsPath, const std::string& sysBlockPath)
{
    std::vector<Drive> drives;
    std::ifstream in(mountsPath);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string device, mountPoint, types;
        // Optical discs are left out here even when their device is marked removable; listDrives
        // covers them.
        if (!(fields >> device >> mountPoint >> types) || isOpticalFileSystem(types))
            continue;
        if (!blockDeviceRemovable(device, sysBlockPath))
            continue;
        const std::string root = unescapeMountPath(mountPoint);
        if (std::find(drives.begin(), drives.end(), Drive { root, DriveType::Removable }) == drives.end())
            drives.push_back({ root, DriveType::Removable });
    }
    return drives;
}

std::vector<Drive> listRemovableDrives()
{
    if (const char* value = std::getenv(kRemovableVariable)) {
        std::vector<Drive> drives;
        for (const std::string& root : overrideRoots(value))
            drives.push_back({ root, DriveType::Removable });
        return drives;
    }
    return listRemovableDrivesFrom("/proc/mounts", "/sys/class/block");
}

bool mediumPresentFrom(const Drive& drive, const std::string& mountsPath)
{
    if (drive.type != DriveType::CdRom)
        return false;
    // Folders of the override are usually not mount points, so they are judged by content, before
    // the mounts file is looked at.
    if (isOverrideRoot(drive.root))
        return folderHasEntries(drive.root);
    const std::vector<std::string> mounted = opticalMountPoints(mountsPath);
    return std::find(mounted.begin(), mounted.end(), drive.root) != mounted.end();
}

bool mediumPresent(const Drive& drive)
{
    return mediumPresentFrom(drive, "/proc/mounts");
}

} // namespace platform
