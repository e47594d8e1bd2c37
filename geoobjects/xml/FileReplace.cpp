#include "geoobjects/xml/FileReplace.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// Qt's QSaveFile is not used: with a full disk (or a file size limit) its commit reports success
// for a file cut short after the first partial write.
FileReplaceResult replaceFileContents(const QString& path, const QByteArray& bytes)
{
    const QByteArray target = QFile::encodeName(path);
    QByteArray pattern = target + ".XXXXXX";
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0)
        return FileReplaceResult::CannotCreate;
    // A new file gets the permissions an ordinary create would give it; an existing one keeps its own.
    struct stat existing { };
    if (::stat(target.constData(), &existing) == 0) {
        ::fchmod(fd, existing.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }

    bool ok = true;
    const char* data = bytes.constData();
    qint64 left = bytes.size();
    while (ok && left > 0) {
        const ssize_t n = ::write(fd, data, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        data += n;
        left -= n;
    }
    if (ok && ::fsync(fd) != 0)
        ok = false;
    if (::close(fd) != 0)
        ok = false;
    if (ok && ::rename(pattern.constData(), target.constData()) != 0)
        ok = false;
    if (!ok) {
        ::unlink(pattern.constData());
        return FileReplaceResult::CannotWrite;
    }
    return FileReplaceResult::Done;
}
