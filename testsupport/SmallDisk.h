#pragma once

#include <string>
#include <sys/mount.h>

// A full disk of its own for a test: a tmpfs of the given size mounted on an empty folder, taken
// down at the end of the scope; or, made read-only, a disk that takes no writes at all. Mounting needs the rights to
// mount; where it fails, active() is false and the test falls back to FileSizeLimit or skips, saying why (reason()).
class SmallDisk {
public:
    SmallDisk(const std::string& folder, std::size_t bytes)
        : where(folder)
    {
        const std::string options = "size=" + std::to_string(bytes);
        mounted = ::mount("tmpfs", where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            ::umount2(where.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool active() const { return mounted; }
    // Makes the disk read-only, its files kept (a write-protected card, a read-only home).
    bool makeReadOnly()
    {
        return mounted
            && ::mount("tmpfs", where.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) == 0;
    }
    static const char* reason() { return "no tmpfs can be mounted here (no rights to mount)"; }

private:
    std::string where;
    bool mounted = false;
};
