#pragma once

#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdint>

// Whole reads and writes at an offset of a file descriptor, resumed after interruptions and partial
// transfers. False when fewer bytes than asked for could be moved.
namespace PosixFileIO {

inline bool readAt(int fd, void* buffer, size_t count, uint64_t offset)
{
    char* p = static_cast<char*>(buffer);
    while (count > 0) {
        const ssize_t n = pread(fd, p, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        count -= size_t(n);
        offset += uint64_t(n);
    }
    return true;
}

inline bool writeAt(int fd, const void* buffer, size_t count, uint64_t offset)
{
    const char* p = static_cast<const char*>(buffer);
    while (count > 0) {
        const ssize_t n = pwrite(fd, p, count, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        count -= size_t(n);
        offset += uint64_t(n);
    }
    return true;
}

} // namespace PosixFileIO
