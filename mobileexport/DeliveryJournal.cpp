/*
 * Turns the journal of a delivery into lines of text and back, and keeps an entry for a delivery
 * under way in a list folder. text() and parse() share one line format, so a change to one needs
 * the same change in the other. PendingDelivery creates and locks a lock file before it writes the
 * entry, and finish() removes both. isLive() tries that lock from outside to tell a running
 * delivery from a dead one, which decides whether recovery may touch its journal.
 */
#include "mobileexport/DeliveryJournal.h"

#include "app/SpecialFolders.h"
#include "platform/files/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QList>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

const char* const kDeliveryJournalHeader = "Ventora-Kartenlieferung 1";
const char* const kDeliveryJournalSuffix = "_journal";

// Blanks and line ends are what parse() splits at, so they must not stay in a name: "Karte 1.map"
// becomes "Karte%201.map".
QByteArray encodedName(const QString& name)
{
    return name.toUtf8().toPercentEncoding();
}

bool decodedName(const QByteArray& field, QString& name)
{
    // Recovery joins these names to the set's folder and removes or renames what they name, so one
    // that leads elsewhere makes the whole journal unusable.
    name = QString::fromUtf8(QByteArray::fromPercentEncoding(field));
    // One name in the set's folder, never a path.
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != "."
        && name != "..";
}

QString lockPathOf(const QString& id)
{
    return PendingDelivery::listFolder() + QLatin1Char('/') + id + QStringLiteral(".lock");
}

} // namespace

QByteArray DeliveryJournal::text() const
{
    QByteArray out = QByteArray(kDeliveryJournalHeader) + "\nid " + encodedName(id) + '\n';
    for (const File& file : files) {
        QByteArray old = "none";
        if (file.old == Old::Aside)
            old = "aside:" + encodedName(file.aside);
        else if (file.old == Old::Removed)
            old = "removed";
        // Five fields, as parse() demands: an old file set aside gives "file 1200 a.map a.tmp
        // aside:a_old".
        out += "file " + QByteArray::number(file.size) + ' ' + encodedName(file.target) + ' '
            + encodedName(file.temporary) + ' ' + old + '\n';
    }
    for (const Stale& file : stale)
        out += "stale " + encodedName(file.target) + ' ' + encodedName(file.aside) + '\n';
    return out + "end\n";
}

bool DeliveryJournal::parse(const QByteArray& text, DeliveryJournal& journal)
{
    journal = DeliveryJournal();
    // text() ends with a line end, so the split gives an empty last element; a journal with one
    // file makes exactly five elements, and the loop below then visits 1 and 2.
    const QList<QByteArray> lines = text.split('\n');
    // The header, the id, at least one file, "end" and the empty rest after its line end.
    if (lines.size() < 5 || lines.first() != kDeliveryJournalHeader || lines.last() != ""
        || lines[lines.size() - 2] != "end")
        return false;
    for (int i = 1; i + 2 < lines.size(); ++i) {
        const QList<QByteArray> fields = lines[i].split(' ');
        if (i == 1) {
            if (fields.size() != 2 || fields[0] != "id")
                return false;
            journal.id = QString::fromUtf8(QByteArray::fromPercentEncoding(fields[1]));
            continue;
        }
        if (fields[0] == "file" && fields.size() == 5) {
            File file;
            bool ok = false;
            file.size = fields[1].toLongLong(&ok);
            if (!ok || file.size < 0 || !decodedName(fields[2], file.target) || !decodedName(fields[3], file.temporary))
                return false;
            if (fields[4] == "removed") {
                file.old = Old::Removed;
            } else if (fields[4].startsWith("aside:")) {
                file.old = Old::Aside;
                if (!decodedName(fields[4].mid(6), file.aside))
                    return false;
            } else if (fields[4] != "none") {
                return false;
            }
            journal.files.push_back(file);
        } else if (fields[0] == "stale" && fields.size() == 3) {
            Stale file;
            if (!decodedName(fields[1], file.target) || !decodedName(fields[2], file.aside))
                return false;
            journal.stale.push_back(file);
        } else {
            return false;
        }
    }
    // recover() takes files.front() unasked, so a journal without a file must not pass.
    return !journal.id.isEmpty() && !journal.files.empty();
}

QString DeliveryJournal::nameFor(const QString& mapName)
{
    return mapName + QLatin1String(kDeliveryJournalSuffix);
}

bool DeliveryJournal::isJournalName(const QString& name)
{
    return name.size() > int(std::char_traits<char>::length(kDeliveryJournalSuffix))
        && name.endsWith(QLatin1String(kDeliveryJournalSuffix));
}

// --- the list of deliveries under way ---

QString PendingDelivery::listFolder()
{
    if (appDataPath().isEmpty())
        return QString();
    return localFilePath(makerDataPath() + QStringLiteral("Lieferungen"));
}

PendingDelivery::PendingDelivery(const QString& kind, const QString& journalPath)
{
    const QString folder = listFolder();
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return;
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // O_EXCL makes the open fail for an id already taken, and the next round draws another. After
    // 16 failures the id stays empty and the delivery runs without a note.
    for (int attempt = 0; attempt < 16 && lockFd < 0; ++attempt) {
        QString id;
        for (int i = 0; i < 12; ++i)
            id += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
        // The lock file first and locked, then the entry: no one sees an entry without its lock held.
        const int fd
            = ::open(QFile::encodeName(lockPathOf(id)).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0)
            continue;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            continue;
        }
        lockFd = fd;
        entryId = id;
    }
    if (lockFd < 0)
        return;
    // Split at line ends this gives three elements, the last empty, which is what atStart()
    // requires of an entry.
    const QByteArray entry = kind.toUtf8() + '\n' + journalPath.toUtf8() + '\n';
    if (platform::replaceFileWith(QFile::encodeName(folder + QLatin1Char('/') + entryId).toStdString(),
            entry.constData(), std::size_t(entry.size()))
        != platform::FileReplacement::Status::Committed) {
        finish();
    }
}

PendingDelivery::~PendingDelivery()
{
    if (lockFd >= 0)
        ::close(lockFd);
}

void PendingDelivery::finish()
{
    if (entryId.isEmpty())
        return;
    const QString folder = listFolder();
    // The entry goes while the lock is still held: another program that sees the entry until then
    // finds it live and leaves it alone.
    QFile::remove(folder + QLatin1Char('/') + entryId);
    QFile::remove(lockPathOf(entryId));
    if (lockFd >= 0)
        ::close(lockFd);
    lockFd = -1;
    entryId.clear();
}

bool PendingDelivery::isLive(const QString& id)
{
    if (id.isEmpty() || listFolder().isEmpty() || id.contains(QLatin1Char('/')))
        return false;
    const int fd = ::open(QFile::encodeName(lockPathOf(id)).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    // flock() locks belong to the open file, so a delivery in this same process counts as held
    // too. Errors other than EWOULDBLOCK read as not held; a lock won here goes again with the
    // close.
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return held;
}
