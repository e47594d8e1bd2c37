/*
 * Carries a set of files, the map file first and its companions after it, into a folder of the PC
 * or onto a Windows CE device. deliver() sets the order of steps, and a DeliveryTarget does the
 * file work, either with system calls and FileReplacement or through RapiHelper. Usually the new
 * files are written under temporary names, a journal is written, the old files are renamed aside,
 * the temporaries are placed and the old files removed. Where the target cannot rename, or the
 * user agrees for want of room, the old set is removed instead. The target keeps the reason of a
 * failure, and whyText() turns it into the user's sentence.
 */
#include "mobileexport/DeviceDelivery.h"

#include "app/Prompt.h"
#include "app/SystemErrorText.h"
#include "mobileexport/DeliveryJournal.h"
#include "mobileexport/DeliveryRecovery.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/RapiLibrary.h"
#include "platform/files/FileReplacement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace {

const char* const kDeliveryRoomBesideText = QT_TRANSLATE_NOOP("MobileDeviceExport",
    "Auf dem Gerät ist nicht genug Platz für die neue Rasterkarte neben der alten (nötig: %1, frei: %2).");
const char* const kDeliveryNoRoomText = QT_TRANSLATE_NOOP(
    "MobileDeviceExport", "Auf dem Gerät ist nicht genug Platz für den Kartenausschnitt (nötig: %1, frei: %2).");
const char* const kDeliveryKeptOldText
    = QT_TRANSLATE_NOOP("MobileDeviceExport", "Die alte Rasterkarte bleibt auf dem Gerät.");

// Counts whole allocation units: 5000 bytes in units of 4096 become (5000 + 4095) / 4096 = 2
// units, so 8192. A unit of 1 leaves the size as it is.
qint64 roundedUp(qint64 bytes, qint64 unit)
{
    return unit > 1 ? (bytes + unit - 1) / unit * unit : bytes;
}

QString systemWords(int error)
{
    return systemErrorText(error);
}

} // namespace

// --- a folder of the PC ---

struct LocalDeliveryTarget::Written {
    // Stays open from writeTemporary() until placeTemporary() commits it or the entry is
    // destroyed.
    std::unique_ptr<platform::FileReplacement> file;
    QString temporary;
};

LocalDeliveryTarget::LocalDeliveryTarget() = default;

LocalDeliveryTarget::~LocalDeliveryTarget()
{
    for (int fd : held)
        ::close(fd);
}

// Puts a shared lock on the journal and keeps the descriptor, since closing it would give the lock
// up; it lasts until this target is destroyed. Failing to get it does not stop the delivery. The
// lock belongs to the open file, so heldByAnother() answers yes for it even from within this
// process.
void LocalDeliveryTarget::holdWhileDelivering(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_SH | LOCK_NB) == 0)
        held.push_back(fd);
    else
        ::close(fd);
}

bool LocalDeliveryTarget::heldByAnother(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    // An exclusive lock cannot be had while a shared one is held elsewhere, so the attempt shows a
    // running delivery without waiting for it. Errors other than EWOULDBLOCK count as not held.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return locked;
}

bool LocalDeliveryTarget::folderExists(const QString& folder)
{
    return QFileInfo(folder).isDir();
}

// Gives -1 for a missing path and also for a folder or device node, so callers use ">= 0" as the
// test for an existing file. An empty file gives 0 and exists.
qint64 LocalDeliveryTarget::fileSize(const QString& path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return -1;
    return qint64(info.st_size);
}

qint64 LocalDeliveryTarget::freeBytes(const QString& folder)
{
    struct statvfs info { };
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return -1;
    // f_bavail leaves out the blocks reserved for the superuser, and it counts in units of
    // f_frsize, not of f_bsize.
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

qint64 LocalDeliveryTarget::allocationUnit(const QString& folder)
{
    struct statvfs info { };
    // With a unit of 1 roundedUp() changes nothing, so an unknown unit still leaves a usable sum.
    if (::statvfs(QFile::encodeName(folder).constData(), &info) != 0)
        return 1;
    return std::max<qint64>(qint64(info.f_frsize), 1);
}

// Sorts an errno into the reasons the user is told. The folder is looked at first, because once it
// has vanished the errno says little about the cause. The error comes in as a value, so this check
// cannot overwrite it.
void LocalDeliveryTarget::failedWith(int error, const QString& path)
{
    if (!folderExists(folderOf(path)))
        failed(Failure::Gone);
    else if (error == ENOSPC || error == EDQUOT || error == EFBIG)
        failed(Failure::Full);
    else if (error == ENOENT || error == ENODEV || error == ENXIO || error == EIO || error == ESTALE)
        failed(Failure::Gone);
    else
        failed(Failure::CannotWrite, systemWords(error));
}

// Copies the source into a temporary for the target and hands its path back, without touching the
// file that holds the final name. Until the last lines the entry is only local: each early return
// destroys it, and placeTemporary() never learns of it.
bool LocalDeliveryTarget::writeTemporary(const QString& source, const QString& target, QString& temporary)
{
    QFile input(source);
    if (!input.open(QIODevice::ReadOnly)) {
        failed(Failure::CannotWrite, input.errorString());
        return false;
    }
    auto entry = std::make_unique<Written>();
    entry->file = std::make_unique<platform::FileReplacement>(QFile::encodeName(target).toStdString());
    platform::FileReplacement& file = *entry->file;
    if (!file.open()) {
        if (file.status() == platform::FileReplacement::Status::NoFolder)
            failed(Failure::Gone);
        else if (file.status() == platform::FileReplacement::Status::NotRegular)
            failed(Failure::CannotWrite, systemWords(EISDIR));
        else
            failedWith(file.error(), target);
        return false;
    }
    std::vector<char> block(std::size_t(1) << 20);
    for (;;) {
        const qint64 n = input.read(block.data(), qint64(block.size()));
        if (n < 0) {
            failed(Failure::CannotWrite, input.errorString());
            return false;
        }
        if (n == 0)
            break;
        // A failed write has its error in the replacement, a failed read above in the input file;
        // the two are told apart so that a fault of the source is not blamed on the target.
        if (!file.write(block.data(), std::size_t(n))) {
            failedWith(file.error(), target);
            return false;
        }
    }
    // On the medium now, not at the rename: the old map is set aside only once every new file is.
    if (::fsync(file.fd()) != 0) {
        failedWith(errno, target);
        return false;
    }
    // Whole, and still the file in the folder (a drive pulled and put back, a folder removed).
    struct stat opened { };
    struct stat named { };
    const QString path = QFile::decodeName(file.temporaryPath().c_str());
    // The open descriptor and the name must lead to the same inode on the same device; after a
    // drive was swapped the path could exist and be another file. The size is checked against the
    // source as well.
    if (::fstat(file.fd(), &opened) != 0 || ::stat(file.temporaryPath().c_str(), &named) != 0
        || opened.st_ino != named.st_ino || opened.st_dev != named.st_dev || qint64(named.st_size) != input.size()) {
        // A mismatch sets no errno of its own, so ENOENT is given, which failedWith() reports as a
        // folder or drive that is gone.
        failedWith(ENOENT, target);
        return false;
    }
    entry->temporary = path;
    temporary = path;
    written.push_back(std::move(entry));
    return true;
}

// Commits the replacement that writeTemporary() stored under this path, so the path must be passed
// back exactly as it was handed out. The entry leaves the list whether or not the commit succeeds,
// and the same temporary cannot be placed twice.
bool LocalDeliveryTarget::placeTemporary(const QString& temporary)
{
    const auto it = std::find_if(
        written.begin(), written.end(), [&](const std::unique_ptr<Written>& w) { return w->temporary == temporary; });
    if (it == written.end())
        return false;
    platform::FileReplacement& file = *(*it)->file;
    const QString target = QFile::decodeName(file.targetPath().c_str());
    // An unflushed folder still has the new file under the name.
    if (!file.commit() && file.status() != platform::FileReplacement::Status::FolderNotFlushed) {
        // EEXIST by itself would be told as "cannot write"; passed on as ENOENT it is told as
        // gone.
        failedWith(file.error() == EEXIST ? ENOENT : file.error(), target);
        // Only after the error was read: `file` refers to the object that this destroys.
        written.erase(it);
        return false;
    }
    written.erase(it);
    return true;
}

void LocalDeliveryTarget::dropTemporaries()
{
    // Destroying the entries is all that is done here; what becomes of an uncommitted temporary is
    // up to FileReplacement.
    written.clear();
}

bool LocalDeliveryTarget::rename(const QString& from, const QString& to)
{
    // POSIX rename() replaces a file that already has the new name, so callers see to it that the
    // name is free: asideName() looks for an unused one, and putOldBack() first removes what was
    // placed.
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    failedWith(errno, to);
    return false;
}

bool LocalDeliveryTarget::remove(const QString& path)
{
    // A file already missing counts as removed, so cleaning up may be repeated and callers need
    // not ask whether it exists.
    if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT)
        return true;
    failedWith(errno, path);
    return false;
}

QString LocalDeliveryTarget::resolve(const QString& path)
{
    const platform::ReplaceTarget resolved = platform::resolveReplaceTarget(QFile::encodeName(path).toStdString());
    // Any other kind keeps the path as given and is left for the write to judge.
    if (resolved.kind == platform::ReplaceTarget::Kind::Regular
        || resolved.kind == platform::ReplaceTarget::Kind::Absent)
        return QFile::decodeName(resolved.path.c_str());
    return path;
}

QString LocalDeliveryTarget::folderOf(const QString& path) const
{
    return QFileInfo(path).absolutePath();
}

QString LocalDeliveryTarget::nameOf(const QString& path) const
{
    return QFileInfo(path).fileName();
}

QString LocalDeliveryTarget::pathIn(const QString& folder, const QString& name) const
{
    return folder + QLatin1Char('/') + name;
}

QStringList LocalDeliveryTarget::filesIn(const QString& folder)
{
    // Hidden files are listed too: the journal of a map whose name begins with a dot would
    // otherwise be missed by recoverFolder().
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

bool LocalDeliveryTarget::writeFile(const QString& path, const QByteArray& bytes)
{
    platform::FileReplacement file(QFile::encodeName(path).toStdString());
    if (!file.open()) {
        if (file.status() == platform::FileReplacement::Status::NoFolder)
            failed(Failure::Gone);
        else
            failedWith(file.error() ? file.error() : EIO, path);
        return false;
    }
    if (!file.write(bytes.constData(), std::size_t(bytes.size())) || !platform::commitInPlace(file)) {
        // A failure without an error number is passed on as EIO, which is then told as a drive
        // that is gone.
        failedWith(file.error() ? file.error() : EIO, path);
        return false;
    }
    return true;
}

bool LocalDeliveryTarget::readFile(const QString& path, qint64 maxBytes, QByteArray& bytes)
{
    bytes.clear();
    if (fileSize(path) < 0 || fileSize(path) > maxBytes)
        return false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // One byte more than allowed is asked for, so a file that grew after the size check is still
    // noticed: with a limit of 65536 a result of 65537 bytes is refused.
    bytes = file.read(maxBytes + 1);
    return bytes.size() <= maxBytes;
}

// --- the Windows CE device ---

CeDeliveryTarget::CeDeliveryTarget(QProgressDialog* shown)
    : progress(shown)
    , open(RapiLibrary::instance()->connect())
{
}

// The temporaries go first, as deleting them needs the connection. Only a connect() that succeeded
// is paired with a disconnect().
CeDeliveryTarget::~CeDeliveryTarget()
{
    dropTemporaries();
    if (open)
        RapiLibrary::instance()->disconnect();
}

// A broken link explains any other error, so it is asked about before the caller's own reason is
// used.
void CeDeliveryTarget::failedOnDevice(Failure otherwise)
{
    failed(!open || RapiHelper::linkBroken() ? Failure::LinkBroken : otherwise);
}

void CeDeliveryTarget::failedWith(int copyFailure)
{
    const auto why = RapiHelper::CopyFailure(copyFailure);
    switch (why) {
    case RapiHelper::CopyFailure::NoRoom:
        failed(Failure::Full);
        break;
    case RapiHelper::CopyFailure::LinkBroken:
        failed(Failure::LinkBroken);
        break;
    case RapiHelper::CopyFailure::Cancelled:
        failed(Failure::Cancelled);
        break;
    default:
        failed(Failure::CannotWrite, RapiHelper::copyFailureText(why));
        break;
    }
}

bool CeDeliveryTarget::folderExists(const QString& folder)
{
    const uint32_t attributes = open ? RapiLibrary::instance()->fileAttributes(RapiLibrary::devicePath(folder).data())
                                     : CE_INVALID_ATTRIBUTES;
    // The invalid value has to be ruled out before the directory bit is tested, because it might
    // contain that bit.
    return attributes != CE_INVALID_ATTRIBUTES && (attributes & CE_ATTRIBUTE_DIRECTORY);
}

qint64 CeDeliveryTarget::fileSize(const QString& path)
{
    return open ? RapiHelper::deviceFileSize(path) : -1;
}

qint64 CeDeliveryTarget::freeBytes(const QString& folder)
{
    quint64 available = 0, total = 0, free = 0;
    if (!open || !RapiHelper::freeSpace(folder.toLocal8Bit(), available, total, free))
        return -1;
    // The device reports an unsigned number; the cap at 2^62 keeps it positive as a qint64, where
    // a negative value would mean "not known".
    return qint64(std::min<quint64>(available, quint64(1) << 62));
}

qint64 CeDeliveryTarget::allocationUnit(const QString&)
{
    // Sizes on the device are summed without rounding, so checkRoom() gives a lower bound there
    // and the copy itself may still report a full device.
    return 1;
}

bool CeDeliveryTarget::writeTemporary(const QString& source, const QString& target, QString& temporary)
{
    if (!open) {
        failed(Failure::LinkBroken);
        return false;
    }
    RapiHelper::CopyFailure why = RapiHelper::CopyFailure::None;
    if (!RapiHelper::writeDeviceTemporary(source, target, progress, temporary, why)) {
        failedWith(int(why));
        return false;
    }
    // Source and target are remembered as well, because placing the temporary needs all three
    // paths.
    temporaries.push_back({ temporary, target, source });
    return true;
}

bool CeDeliveryTarget::placeTemporary(const QString& temporary)
{
    const auto it = std::find_if(
        temporaries.begin(), temporaries.end(), [&](const Temporary& t) { return t.temporary == temporary; });
    if (it == temporaries.end())
        return false;
    // The delivery has freed the name: the old file is aside (or, without a move, removed).
    RapiHelper::CopyFailure why = RapiHelper::CopyFailure::None;
    bool oldRemoved = false;
    const bool placed = RapiHelper::placeDeviceTemporary(it->source, it->temporary, it->target, why, oldRemoved);
    // Taken off the list in either case, so dropTemporaries() will not delete this path
    // afterwards. The call above has already used the iterator, which is invalid from here on.
    temporaries.erase(it);
    if (!placed)
        failedWith(int(why));
    return placed;
}

void CeDeliveryTarget::dropTemporaries()
{
    for (const Temporary& t : temporaries)
        RapiHelper::deleteDeviceFile(t.temporary);
    temporaries.clear();
}

bool CeDeliveryTarget::rename(const QString& from, const QString& to)
{
    if (RapiHelper::moveDeviceFile(from, to))
        return true;
    failedOnDevice(Failure::CannotWrite);
    return false;
}

bool CeDeliveryTarget::canRename() const
{
    // Decides in deliver() whether the old files can wait aside or have to be removed before the
    // new ones are placed.
    return RapiHelper::canMoveFiles();
}

bool CeDeliveryTarget::remove(const QString& path)
{
    if (!RapiHelper::deviceFileExists(path) || RapiHelper::deleteDeviceFile(path))
        return true;
    failedOnDevice(Failure::CannotWrite);
    return false;
}

QString CeDeliveryTarget::folderOf(const QString& path) const
{
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    // "\Karten\a.map" gives "\Karten". With the separator at 0, as in "\a.map", or with none at
    // all, the result is the root "\".
    return cut > 0 ? path.left(cut) : QStringLiteral("\\");
}

QString CeDeliveryTarget::nameOf(const QString& path) const
{
    const int cut = std::max(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1);
}

QString CeDeliveryTarget::pathIn(const QString& folder, const QString& name) const
{
    // The root already ends in a backslash and gets no second one: "\" and "a.map" give "\a.map".
    return (folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\')) + name;
}

QStringList CeDeliveryTarget::filesIn(const QString& folder)
{
    return open ? RapiHelper::deviceFiles(folder) : QStringList();
}

bool CeDeliveryTarget::writeFile(const QString& path, const QByteArray& bytes)
{
    if (!open) {
        failed(Failure::LinkBroken);
        return false;
    }
    RapiHelper::CopyFailure why = RapiHelper::CopyFailure::None;
    if (RapiHelper::writeDeviceBytes(bytes, path, why))
        return true;
    failedWith(int(why));
    return false;
}

bool CeDeliveryTarget::readFile(const QString& path, qint64 maxBytes, QByteArray& bytes)
{
    return open && RapiHelper::readDeviceFile(path, maxBytes, bytes);
}

// --- the delivery ---

struct DeviceDelivery::Pending {
    Pending(const QString& kind, const QString& journal)
        : entry(kind, journal)
    {
    }
    // Destroying it without finish() gives up the lock but keeps the entry, which then reads as a
    // delivery to be recovered.
    PendingDelivery entry;
};

DeviceDelivery::DeviceDelivery(DeliveryTarget& where)
    : target(where)
{
}

// Defined here, where Pending is a complete type, as its unique_ptr needs that to destroy it.
DeviceDelivery::~DeviceDelivery() = default;

// An empty function unless someone sets it, and one for the whole process. writeAll() calls it
// after each temporary with the number written so far, starting at 1.
std::function<void(int)>& DeviceDelivery::betweenFiles()
{
    static std::function<void(int)> hook;
    return hook;
}

std::function<void(int)>& DeviceDelivery::beforeRename()
{
    static std::function<void(int)> hook;
    return hook;
}

// Called before each step that changes names in the folder under a journal, and once before the
// clearing up. Two files that both replace old ones, with nothing stale, give 0 and 1 for setting
// aside, 2 and 3 for placing and 4 before the old files go.
void DeviceDelivery::step()
{
    if (beforeRename())
        beforeRename()(steps);
    ++steps;
}

// The order of the calls matters: the first file added is taken as the map file, which gives the
// set its folder and its journal name and is placed last. The target path is resolved once here,
// so later steps work on one fixed path.
void DeviceDelivery::add(const QString& source, const QString& targetPath)
{
    Entry entry;
    entry.source = source;
    entry.target = target.resolve(targetPath);
    entries.push_back(entry);
}

// For old files that get no new counterpart but must not stay beside the new map. The journal
// keeps only their names, so they have to lie in the set's folder.
void DeviceDelivery::addStale(const QString& targetPath)
{
    stale << target.resolve(targetPath);
}

bool DeviceDelivery::replacesFiles()
{
    for (const Entry& entry : entries)
        if (target.fileSize(entry.target) >= 0)
            return true;
    for (const QString& path : stale)
        if (target.fileSize(path) >= 0)
            return true;
    return false;
}

QString DeviceDelivery::folder() const
{
    return entries.empty() ? QString() : target.folderOf(entries.front().target);
}

QString DeviceDelivery::sizeText(qint64 bytes)
{
    return RapiHelper::formatSize(quint64(std::max<qint64>(bytes, 0))).trimmed();
}

// Returns false so that a caller can set the text and leave in one statement.
bool DeviceDelivery::fail(const QString& text)
{
    failure = text;
    return false;
}

// Words the target's last failure, so it must be called before another operation on the target can
// change the reason. A cancelled copy gives an empty text.
QString DeviceDelivery::whyText() const
{
    QString text;
    const QString where = QDir::toNativeSeparators(folder());
    switch (target.failure()) {
    case DeliveryTarget::Failure::Full: {
        qint64 needed = 0;
        const qint64 unit = target.allocationUnit(folder());
        for (const Entry& entry : entries)
            needed += roundedUp(entry.size, unit);
        // An unknown free space of -1 is shown as zero, as sizeText() cuts off negative values.
        text = tr(kDeliveryNoRoomText).arg(sizeText(needed), sizeText(target.freeBytes(folder())));
        break;
    }
    case DeliveryTarget::Failure::Gone:
        text = goneText();
        break;
    case DeliveryTarget::Failure::CannotWrite:
        // The system's words where it gave some; never an empty pair of brackets.
        if (target.reason().isEmpty())
            text = tr("In das Zielverzeichnis \"%1\" kann nicht geschrieben werden.").arg(where);
        else
            text = tr("In das Zielverzeichnis \"%1\" kann nicht geschrieben werden (%2).").arg(where, target.reason());
        break;
    case DeliveryTarget::Failure::LinkBroken:
        text = tr("Die Verbindung zum mobilen Gerät ist abgebrochen.");
        break;
    case DeliveryTarget::Failure::Cancelled:
    case DeliveryTarget::Failure::None:
        return QString();
    }
    return text;
}

// Compares the new set with the free space while the old one still lies there. True lets the
// delivery go on, and removeOldFirst then says whether the old set has to go before the copy.
bool DeviceDelivery::checkRoom(bool& removeOldFirst)
{
    removeOldFirst = false;
    const QString where = folder();
    const qint64 unit = target.allocationUnit(where);
    qint64 needed = 0;
    for (const Entry& entry : entries)
        needed += roundedUp(entry.size, unit);
    const qint64 free = target.freeBytes(where);
    // Not known: the copy tells.
    if (free < 0 || needed <= free)
        return true;
    qint64 old = 0;
    for (const Entry& entry : entries)
        old += roundedUp(std::max<qint64>(target.fileSize(entry.target), 0), unit);
    for (const QString& path : stale)
        old += roundedUp(std::max<qint64>(target.fileSize(path), 0), unit);
    const QString beside = tr(kDeliveryRoomBesideText).arg(sizeText(needed), sizeText(free));
    // With 8 MB needed and 5 MB free, an old set of 4 MB makes room (5 + 4 = 9) and the user is
    // asked; one of 2 MB does not (5 + 2 = 7), and the delivery fails without a question.
    if (old > 0 && needed <= free + old) {
        // Only on the user's word: until the new map is whole the device then has none.
        if (promptMessage(PromptIcon::Question, nullptr, tr("Zu wenig Speicherplatz"),
                beside + QLatin1Char(' ')
                    + tr("Soll die alte Rasterkarte zuerst entfernt werden? Schlägt das Kopieren dann "
                         "fehl, ist keine Karte mehr auf dem Gerät."),
                QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
            == QMessageBox::Yes) {
            removeOldFirst = true;
            return true;
        }
        return fail(beside + QLatin1Char(' ') + tr(kDeliveryKeptOldText));
    }
    QString text = tr(kDeliveryNoRoomText).arg(sizeText(needed), sizeText(free));
    if (old > 0)
        text += QLatin1Char(' ') + tr(kDeliveryKeptOldText);
    return fail(text);
}

bool DeviceDelivery::removeOldSet()
{
    // The map file first: from here on the folder holds no map until the new one is whole.
    for (const Entry& entry : entries) {
        // The journal path is empty when the old set goes for want of room, before any journal is
        // written; steps are counted only for removals under a journal.
        if (!journalPath.isEmpty() && target.fileSize(entry.target) >= 0)
            step();
        if (!target.remove(entry.target))
            return fail(whyText());
    }
    for (const QString& path : stale)
        if (!target.remove(path))
            return fail(whyText());
    return true;
}

// Writes the temporaries while the old files keep their names. One failure drops those already
// written, so the folder is left with the old set alone.
bool DeviceDelivery::writeAll()
{
    int count = 0;
    for (Entry& entry : entries) {
        if (!target.writeTemporary(entry.source, entry.target, entry.temporary)) {
            target.dropTemporaries();
            return fail(whyText());
        }
        if (betweenFiles())
            betweenFiles()(++count);
    }
    return true;
}

QString DeviceDelivery::asideName(const QString& path)
{
    QString name;
    // Asks for another name as long as the one offered is taken, so setting a file aside never
    // lands on an existing one.
    do
        name = RapiHelper::sideName(path, "_old");
    while (target.fileSize(name) >= 0);
    return name;
}

// Has to run after writeAll(), which supplies the temporary names, and before the first old file
// is moved, since recovery can only undo what is noted here. It also chooses the names under which
// the old files will wait. With oldRemoved the old files are noted as removed and get no such
// name.
bool DeviceDelivery::writeJournal(bool oldRemoved)
{
    DeliveryJournal journal;
    for (Entry& entry : entries) {
        DeliveryJournal::File file;
        file.target = target.nameOf(entry.target);
        file.size = entry.size;
        file.temporary = target.nameOf(entry.temporary);
        // A name that holds no file yet keeps Old::None, which tells recovery that there is
        // nothing to put back under it.
        if (target.fileSize(entry.target) >= 0) {
            file.old = oldRemoved ? DeliveryJournal::Old::Removed : DeliveryJournal::Old::Aside;
            if (!oldRemoved) {
                entry.aside = asideName(entry.target);
                file.aside = target.nameOf(entry.aside);
            }
        }
        journal.files.push_back(file);
    }
    if (!oldRemoved)
        for (const QString& path : stale)
            if (target.fileSize(path) >= 0) {
                const QString aside = asideName(path);
                // A flat list of pairs: the path at an even index, its name aside right after it.
                // The loops over it therefore go in steps of two.
                staleAside << path << aside;
                journal.stale.push_back({ target.nameOf(path), target.nameOf(aside) });
            }
    journalPath = setJournalPath();
    // The list entry comes before the journal, because the journal carries the entry's id and
    // atStart() compares the two.
    pending = std::make_unique<Pending>(target.kind(), journalPath);
    journal.id = pending->entry.id();
    // Without an entry a made-up id takes its place, as parse() refuses a journal whose id is
    // empty.
    if (journal.id.isEmpty())
        journal.id = RapiHelper::sideName(QStringLiteral("unnoted"), "");
    if (target.writeFile(journalPath, journal.text())) {
        // Locked once it is written, so that another program's recovery sees the delivery running
        // even if it does not share this list.
        target.holdWhileDelivering(journalPath);
        return true;
    }
    target.remove(journalPath);
    endJournal();
    // No old file has moved yet, so the names chosen for them must not be taken for files that
    // wait aside.
    for (Entry& entry : entries)
        entry.aside.clear();
    staleAside.clear();
    return fail(whyText());
}

QString DeviceDelivery::setJournalPath() const
{
    // Named after the map file, so a second delivery of the same map into this folder meets the
    // same journal and can see that it is there.
    return target.pathIn(folder(), DeliveryJournal::nameFor(target.nameOf(entries.front().target)));
}

void DeviceDelivery::endJournal()
{
    // A journal that cannot go (the link cut) keeps its note, for the next start.
    if ((journalPath.isEmpty() || target.remove(journalPath)) && pending)
        pending->entry.finish();
    journalPath.clear();
    // If finish() was not called before, this still gives up the lock, and recovery may then take
    // up the entry.
    pending.reset();
}

bool DeviceDelivery::setOldAside()
{
    // The map file first: from here on the folder holds no map until the new one is whole.
    for (Entry& entry : entries) {
        if (entry.aside.isEmpty())
            continue;
        step();
        if (!target.rename(entry.target, entry.aside)) {
            entry.aside.clear();
            return fail(whyText());
        }
    }
    // Collects the pairs really renamed. If the second of three fails, the list shrinks to the
    // first pair, and putOldBack() moves only that one back.
    QStringList moved;
    for (int i = 0; i + 1 < staleAside.size(); i += 2) {
        step();
        if (!target.rename(staleAside[i], staleAside[i + 1])) {
            staleAside = moved;
            return fail(whyText());
        }
        moved << staleAside[i] << staleAside[i + 1];
    }
    return true;
}

// Three entries give 1, 2, 0. A map file under its final name thus means that its companions are
// already there, both when placing and when putting back.
std::vector<std::size_t> DeviceDelivery::placementOrder() const
{
    // The companions first, the map file last.
    std::vector<std::size_t> order;
    for (std::size_t i = 1; i < entries.size(); ++i)
        order.push_back(i);
    if (!entries.empty())
        order.push_back(0);
    return order;
}

QString DeviceDelivery::goneText() const
{
    return tr("Das Zielverzeichnis \"%1\" ist nicht mehr vorhanden: Das Gerät oder Laufwerk wurde entfernt.")
        .arg(QDir::toNativeSeparators(folder()));
}

// Gives the temporaries their final names and then measures every file again. A wrong size at the
// end fails the delivery although each single step succeeded, and the caller then takes the set
// back.
bool DeviceDelivery::placeAll()
{
    for (std::size_t i : placementOrder()) {
        step();
        if (!target.placeTemporary(entries[i].temporary))
            return fail(whyText());
        // Marks the file under this name as new; removePlaced() relies on it and leaves unmarked
        // names alone.
        entries[i].placed = true;
    }
    // What the folder holds now must be what was written: a drive swapped or gone says otherwise.
    for (const Entry& entry : entries)
        if (target.fileSize(entry.target) != entry.size)
            return fail(target.failure() == DeliveryTarget::Failure::LinkBroken ? whyText() : goneText());
    return true;
}

// True only when every old file noted as aside is back. On false the caller keeps the journal,
// with which recovery can try again.
bool DeviceDelivery::putOldBack()
{
    // The new files out again, then each old one back under its name (the map file last): the
    // device's move replaces nothing, so a name is freed before its old file returns.
    removePlaced();
    bool restored = true;
    for (int i = 0; i + 1 < staleAside.size(); i += 2)
        restored = target.rename(staleAside[i + 1], staleAside[i]) && restored;
    staleAside.clear();
    for (std::size_t i : placementOrder()) {
        Entry& entry = entries[i];
        // The map file only beside its own companions: with one of them still aside it waits too.
        if (entry.aside.isEmpty() || (i == 0 && !restored))
            continue;
        if (target.rename(entry.aside, entry.target))
            entry.aside.clear();
        else
            restored = false;
    }
    return restored;
}

// The mark is cleared only when the removal worked, and names this run did not fill are not
// touched, as an old file may still be there.
void DeviceDelivery::removePlaced()
{
    for (Entry& entry : entries)
        if (entry.placed && target.remove(entry.target))
            entry.placed = false;
}

// After this there is no way back to the old set, so it may run only once placeAll() has found
// every new file in place with its full size.
void DeviceDelivery::removeAside()
{
    // The old map file last: while it waits aside, a cut here still reads as a whole new set.
    for (int i = 0; i + 1 < staleAside.size(); i += 2)
        target.remove(staleAside[i + 1]);
    staleAside.clear();
    for (std::size_t i : placementOrder())
        if (!entries[i].aside.isEmpty())
            target.remove(entries[i].aside);
}

// Returns false with the reason in `failure`, which can be empty when the user cancelled. Up to
// the journal a failure only needs the temporaries dropped; after it, moved files have to be put
// back or the journal left for recovery.
bool DeviceDelivery::deliver()
{
    failure.clear();
    steps = 0;
    if (entries.empty())
        return true;
    if (!target.folderExists(folder()))
        return fail(goneText());
    // What an earlier delivery into this folder left half done is put right first.
    DeliveryRecovery::tell(DeliveryRecovery::recoverFolder(target, folder()));
    // A journal of this set that is still there is another program's delivery under way, or one
    // whose old map could not go back: this delivery's journal would take its place and lose it.
    if (target.fileSize(setJournalPath()) >= 0)
        return fail(tr("Ein früherer Kartenexport nach \"%1\" ist noch nicht abgeschlossen.")
                        .arg(QDir::toNativeSeparators(entries.front().target)));
    // The sizes are read now and serve three times: for the room check, in the journal and for the
    // final comparison. The rest clears what an earlier call on this object left.
    for (Entry& entry : entries) {
        entry.size = QFileInfo(entry.source).size();
        entry.temporary.clear();
        entry.aside.clear();
        entry.placed = false;
    }
    staleAside.clear();
    // Asked before anything is removed; afterwards the answer would be no even for a set that had
    // old files.
    const bool replaces = replacesFiles();
    bool removeOldFirst = false;
    if (!checkRoom(removeOldFirst))
        return false;
    if (removeOldFirst && !removeOldSet())
        return false;
    // A failure before any old file moved: the old map is where it was.
    const auto keptOld = [&]() {
        // An empty text stays empty, so a cancelled copy does not turn into half a message. After
        // the old set was removed for want of room the sentence would be untrue and is left out.
        if (replaces && !removeOldFirst && !failure.isEmpty())
            failure += QLatin1Char(' ') + tr(kDeliveryKeptOldText);
        return false;
    };
    if (!writeAll())
        return keptOld();
    // Without renames the old set must go before the new one takes its names.
    const bool inPlace = !target.canRename() && replaces && !removeOldFirst;
    if (!writeJournal(inPlace)) {
        target.dropTemporaries();
        return keptOld();
    }
    const bool ready = inPlace ? removeOldSet() : setOldAside();
    if (!ready || !placeAll()) {
        if (inPlace) {
            // The old set is gone: nothing of the new one stays half there either.
            removePlaced();
            target.dropTemporaries();
            endJournal();
            if (!failure.isEmpty())
                failure += QLatin1Char(' ');
            failure += tr("Die alte Rasterkarte wurde vor der Übertragung entfernt.");
            return false;
        }
        // The placed files go and the old ones return before the temporaries are dropped, so the
        // folder has its old map again as early as possible.
        const bool restored = putOldBack();
        target.dropTemporaries();
        if (!restored) {
            // The link or the drive went while the old map was set aside: say where it is. The
            // journal stays, so that the next connection or start puts it back.
            for (const Entry& entry : entries)
                if (!entry.aside.isEmpty()) {
                    failure += QLatin1Char(' ')
                        + tr("Die alte Rasterkarte liegt unter \"%1\".").arg(QDir::toNativeSeparators(entry.aside));
                    break;
                }
            // Dropped without finish(): the entry and the journal stay for recovery, while the
            // lock is given up so that it no longer counts as running.
            pending.reset();
            return false;
        }
        endJournal();
        return keptOld();
    }
    step();
    // Before the journal goes, because until then it names the old files still waiting aside, and
    // a cut in between can be cleared up from it.
    removeAside();
    endJournal();
    return true;
}
