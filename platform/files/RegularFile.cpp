/*
 * Opens a file first and checks its kind afterwards, on the descriptor, then puts failures into
 * words. openRegularFile() leaves its reason in errno; openFailureText() takes that number and
 * looks at the path anew through nonRegularKind().
 */
#include "platform/files/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

int openRegularFile(const std::string& path, int flags, mode_t mode)
{
    if (path.empty()) {
        errno = ENOENT;
        return -1;
    }
    // Non-blocking only for the open itself: a FIFO is found by the check after it, not waited on.
    const int handle = ::open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, mode);
    if (handle < 0)
        return -1;
    struct stat status = {};
    int error = 0;
    // Asks the descriptor, not the path, so the file checked is the one opened even if the name
    // changes meanwhile.
    if (::fstat(handle, &status) != 0)
        error = errno;
    else if (S_ISDIR(status.st_mode))
        error = EISDIR;
    else if (!S_ISREG(status.st_mode))
        error = EINVAL;
    else if (::fcntl(handle, F_SETFL, ::fcntl(handle, F_GETFL) & ~O_NONBLOCK) != 0)
        error = errno;
    if (error != 0) {
        ::close(handle);
        // Set after close(), which may itself change errno.
        errno = error;
        return -1;
    }
    return handle;
}

std::string nonRegularKind(const std::string& path)
{
    struct stat status = {};
    // A dangling link fails here too, as stat() follows it.
    if (::stat(path.c_str(), &status) != 0)
        return "something else";
    if (S_ISDIR(status.st_mode))
        return "a folder";
    if (S_ISFIFO(status.st_mode))
        return "a FIFO";
    if (S_ISSOCK(status.st_mode))
        return "a socket";
    if (S_ISCHR(status.st_mode))
        return "a character device";
    if (S_ISBLK(status.st_mode))
        return "a block device";
    return "something else";
}

std::string openFailureText(const std::string& path, int error)
{
    const std::string kind = nonRegularKind(path);
    // A folder is named as such whatever the errno, EACCES for instance.
    if (error == EISDIR || kind == "a folder")
        return "is a folder";
    // ENXIO: a FIFO opened for writing that no one reads.
    if (error == EINVAL || error == ENXIO)
        return kind == "something else" ? std::string("is not a regular file") : "is not a regular file (" + kind + ")";
    return std::strerror(error);
}

} // namespace platform
