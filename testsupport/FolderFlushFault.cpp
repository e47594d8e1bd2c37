#include "testsupport/FolderFlushFault.h"

#include <atomic>
#include <cerrno>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace folderflushfault {

namespace {
std::atomic<bool> failing { false };
} // namespace

void setFailing(bool on)
{
    failing = on;
}

} // namespace folderflushfault

extern "C" int fsync(int fd)
{
    struct stat st { };
    if (folderflushfault::failing && ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        errno = EIO;
        return -1;
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}
