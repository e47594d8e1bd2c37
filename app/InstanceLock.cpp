/*
 * Tells through an flock on a file in the settings folder whether the program already runs for it,
 * and lets the user decide what happens then. claimUserFolder() calls acquire(): alone, the lock
 * is taken at once; otherwise the descriptor stays open without a lock while the question is
 * shown, and join() or release() follows from the answer. checkUserFolderWritable() works apart
 * from the lock, with a throwaway file.
 */
#include "app/InstanceLock.h"

#include "app/Prompt.h"
#include "app/SystemErrorText.h"
#include "app/config/ConfigManager.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString trInstanceText(const char* text)
{
    return QCoreApplication::translate("main", text);
}

// Whether the name still names the file open on fd: a leaving instance may have removed it between
// the open and the lock.
bool stillNamed(int fd, const QByteArray& path)
{
    // Device and inode together identify a file, so a new file under the same name does not pass.
    // lstat looks at the name itself and follows no link, in keeping with O_NOFOLLOW in acquire().
    struct stat opened { };
    struct stat named { };
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

// flock, asked again while a signal interrupts it; errno tells why it failed.
int flockUninterrupted(int fd, int operation)
{
    int locked;
    do
        locked = ::flock(fd, operation);
    while (locked != 0 && errno == EINTR);
    return locked;
}

} // namespace

InstanceLock::~InstanceLock()
{
    release();
}

InstanceLock::State InstanceLock::acquire(const QString& folder)
{
    release();
    m_path = folder + (folder.endsWith(QLatin1Char('/')) ? QString() : QStringLiteral("/"))
        + QStringLiteral("Ventora.lock");
    const QByteArray path = QFile::encodeName(m_path);
    // Another round is needed when a leaving instance unlinked the file after the open here: the
    // lock would then sit on a file without a name, while a newcomer creates and locks a different
    // one. After eight such rounds the answer is Alone with no lock held.
    for (int attempt = 0; attempt < 8; ++attempt) {
        // An flock belongs to the open file, so without O_CLOEXEC a program started by exec would
        // inherit the descriptor and keep the lock alive after this process.
        const int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return State::Alone;
        if (flockUninterrupted(fd, LOCK_EX | LOCK_NB) != 0) {
            // Read before stillNamed() and close(), which may overwrite errno.
            const bool othersRun = errno == EWOULDBLOCK;
            if (othersRun && stillNamed(fd, path)) {
                m_fd = fd;
                return State::OthersRun;
            }
            ::close(fd);
            if (!othersRun)
                return State::Alone;
            continue;
        }
        if (!stillNamed(fd, path)) {
            ::close(fd);
            continue;
        }
        // Alone: from now on shared, so that an instance started beside this one can join.
        m_fd = fd;
        m_held = ::flock(fd, LOCK_SH) == 0;
        return State::Alone;
    }
    return State::Alone;
}

void InstanceLock::join()
{
    // Without LOCK_NB this waits while another instance holds the lock exclusively.
    if (m_fd >= 0 && !m_held)
        m_held = flockUninterrupted(m_fd, LOCK_SH) == 0;
}

void InstanceLock::release()
{
    if (m_fd < 0)
        return;
    // The last one out (no other instance holds it any more) removes the file, while it still holds
    // it exclusively and the name is still its file's.
    const QByteArray path = QFile::encodeName(m_path);
    // An instance that never joined skips the removal, and one that leaves while others hold their
    // shared lock is refused the exclusive one; in both cases the file stays.
    if (m_held && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0 && stillNamed(m_fd, path))
        ::unlink(path.constData());
    ::close(m_fd);
    // With -1 a second release() returns at once instead of closing a number that may by then
    // belong to another file.
    m_fd = -1;
    m_held = false;
}

InstanceLock& programInstanceLock()
{
    static InstanceLock lock;
    return lock;
}

void releaseInstanceLock()
{
    programInstanceLock().release();
}

namespace {

// Why no file can be made in the folder, in the user's words.
QString instanceFolderFailure(int error)
{
    switch (error) {
    case EROFS:
        return trInstanceText("der Datenträger ist schreibgeschützt");
    case EACCES:
    case EPERM:
        return trInstanceText("Sie haben dort keine Schreibrechte");
    case ENOSPC:
    case EDQUOT:
        return trInstanceText("der Datenträger ist voll");
    case ENOENT:
    case ENOTDIR:
        return trInstanceText("der Ordner fehlt und konnte nicht angelegt werden");
    default:
        return systemErrorText(error);
    }
}

} // namespace

bool checkUserFolderWritable(const QString& folder)
{
    QByteArray probe = QFile::encodeName(folder);
    if (!probe.endsWith('/'))
        probe += '/';
    probe += ".Ventora-write-test.XXXXXX";
    // mkostemp writes the chosen name over the six X in probe's own buffer, so the unlink below
    // gets the real name. Creating a file also catches read-only and full media, which permission
    // bits do not show.
    const int fd = ::mkostemp(probe.data(), O_CLOEXEC);
    if (fd >= 0) {
        ::close(fd);
        ::unlink(probe.constData());
        return true;
    }
    const int error = errno;
    ConfigManager::instance()->setUserFolderWritable(false);
    promptMessage(PromptIcon::Warning, nullptr, trInstanceText("Einstellungen werden nicht gespeichert"),
        trInstanceText("In den Ordner der Benutzereinstellungen \"%1\" kann nicht geschrieben werden: %2.\n\n"
                       "Die Einstellungen und die Fensteranordnung werden bei diesem Programmlauf nicht "
                       "gespeichert, und ein weiterer Start des Programms für diesen Benutzer wird nicht "
                       "erkannt.")
            .arg(folder, instanceFolderFailure(error)),
        QMessageBox::Ok, QMessageBox::Ok);
    return false;
}

bool claimUserFolder(const QString& folder)
{
    static const bool registered = std::atexit(releaseInstanceLock) == 0;
    static_cast<void>(registered);
    InstanceLock& lock = programInstanceLock();
    if (lock.acquire(folder) == InstanceLock::State::Alone)
        return true;
    const int answer = promptChoice(PromptIcon::Question, nullptr, trInstanceText("Programm läuft bereits"),
        trInstanceText("Das Programm läuft für diesen Benutzer bereits.\n\nWenn Sie es trotzdem ein weiteres Mal "
                       "starten, speichert es beim Beenden nur die Einstellungen und die Fensteranordnung, die Sie "
                       "in ihm ändern; die übrigen Einstellungen bleiben, wie das andere Programm sie speichert."),
        { trInstanceText("&Trotzdem starten"), trInstanceText("&Beenden") }, 1, 1);
    // 0 is the first button, start anyway; every other answer ends. release() then just closes the
    // descriptor, as no lock was joined.
    if (answer != 0) {
        lock.release();
        return false;
    }
    lock.join();
    ConfigManager::instance()->setSharedUserFolder(true);
    return true;
}
