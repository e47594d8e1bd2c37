#include "Projects/QVXCreator/Driver/ClusterDbLock.h"

#include "Projects/WkCommon/BinUtils/PathNames.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char kClusterDbLockHeader[] = "QVXCreatorCustomerApp cluster database lock\n";
const char kClusterDbLockUnfinished[] = "unfinished\n";
const size_t kClusterDbLockHeaderLength = sizeof kClusterDbLockHeader - 1;

// The file's first bytes (at most size), or an empty text when it cannot be read.
std::string ReadStart(int handle, size_t size)
{
    std::string text(size, '\0');
    const ssize_t count = pread(handle, &text[0], size, 0);
    text.resize(count > 0 ? static_cast<size_t>(count) : 0);
    return text;
}

} // namespace

ClusterDbLock::~ClusterDbLock()
{
    Release();
}

std::string ClusterDbLock::LockPathOf(const ZtString& databasePath)
{
    return NativePath(databasePath) + ".lock";
}

ClusterDbLock::Result ClusterDbLock::Acquire(const ZtString& databasePath)
{
    Release();
    const std::string path = LockPathOf(databasePath);
    // A run that ends removes its lock file: one opened just before that is no longer the file at
    // the path once it is locked, and is opened again.
    for (int attempt = 0; attempt < 8; attempt++) {
        // Neither a link nor a FIFO is followed or waited on.
        const int handle = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
        if (handle < 0) {
            m_error = errno;
            return errno == ELOOP ? NotALockFile : CannotCreate;
        }
        struct stat opened = {};
        if (fstat(handle, &opened) != 0 || !S_ISREG(opened.st_mode)) {
            close(handle);
            return NotALockFile;
        }
        // Another name reaches the same file: never written into, whatever it holds.
        if (opened.st_nlink > 1) {
            close(handle);
            return LinkedElsewhere;
        }
        if (flock(handle, LOCK_EX | LOCK_NB) != 0) {
            m_error = errno;
            close(handle);
            return m_error == EWOULDBLOCK ? InUse : CannotCreate;
        }
        struct stat named = {};
        if (stat(path.c_str(), &named) != 0 || named.st_dev != opened.st_dev || named.st_ino != opened.st_ino) {
            close(handle);
            continue;
        }
        // Read under the lock: the run that held it may have written it last.
        const std::string text = ReadStart(handle, 256);
        if (fstat(handle, &opened) == 0 && opened.st_size != 0
            && text.compare(0, kClusterDbLockHeaderLength, kClusterDbLockHeader) != 0) {
            close(handle);
            return NotALockFile;
        }
        m_leftUnfinished = text.find(kClusterDbLockUnfinished, kClusterDbLockHeaderLength) != std::string::npos;
        m_unfinished = m_leftUnfinished;
        m_handle = handle;
        m_path = path;
        if (!Write(m_unfinished)) {
            Release();
            return CannotCreate;
        }
        return Locked;
    }
    m_error = EAGAIN;
    return CannotCreate;
}

bool ClusterDbLock::Write(bool unfinished)
{
    if (m_handle < 0)
        return false;
    std::string text = kClusterDbLockHeader;
    if (unfinished)
        text += kClusterDbLockUnfinished;
    if (pwrite(m_handle, text.data(), text.size(), 0) != static_cast<ssize_t>(text.size())
        || ftruncate(m_handle, static_cast<off_t>(text.size())) != 0 || fsync(m_handle) != 0) {
        m_error = errno;
        return false;
    }
    m_unfinished = unfinished;
    return true;
}

void ClusterDbLock::Release()
{
    if (m_handle < 0)
        return;
    // Still this run's file (nobody replaced it): removed while locked, so no run takes it over
    // half-gone.
    struct stat opened = {};
    struct stat named = {};
    if (!m_unfinished && fstat(m_handle, &opened) == 0 && lstat(m_path.c_str(), &named) == 0
        && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
        unlink(m_path.c_str());
    close(m_handle);
    m_handle = -1;
    m_path.clear();
    m_leftUnfinished = false;
    m_unfinished = false;
}
