/*
 * Copies files between the PC and a Windows CE device over the remote API, and answers questions
 * about the device's files, storage folders and free room. Device calls go through the function
 * pointers of the one RapiLibrary instance; methods that reach the device first make a
 * RapiConnection of their own, so connections nest when one method calls another. A copy to the
 * device is normally written under a temporary name, checked for its size and then put in the
 * target's place. Failures travel as a CopyFailure value, which copyToDevice finally turns into a
 * message.
 */
#include "mobileexport/RapiHelper.h"

#include "app/Prompt.h"
#include "mobileexport/RapiLibrary.h"
#include "platform/files/FileReplacement.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QProgressDialog>
#include <QRandomGenerator>

#include <algorithm>

namespace {

// Copies move this much per read and write call and show their progress after each block.
// bench/device_drop_copy, 256 MiB onto the stand-in device (2 of 8 shared cores, load about 20):
// blocks of 8 KiB took 4.8 times cp's time, blocks of 1 MiB 1.05 times; in single runs 128 KiB
// took 0.9 times and 4 MiB was no faster than 1 MiB.
constexpr qint64 kRapiCopyBlock = qint64(1) << 20;

// Gives CE_INVALID_ATTRIBUTES when the path cannot be queried, which callers read as "does not
// exist". Callers must already hold an open connection. The converted path is a temporary that
// lives just until the call returns, so its data() pointer must not be kept.
uint32_t attributesOf(const QString& path)
{
    RapiLibrary* rapi = RapiLibrary::instance();
    return rapi->fileAttributes(RapiLibrary::devicePath(path).data());
}

void tell(const QString& title, const QString& text)
{
    promptMessage(PromptIcon::Information, nullptr, title, text);
}

bool confirmOverwrite()
{
    return promptMessage(PromptIcon::Question, nullptr, RapiHelper::tr("Achtung"),
               RapiHelper::tr("Vorhandene Datei überschreiben?"), QMessageBox::Yes | QMessageBox::No,
               QMessageBox::NoButton)
        == QMessageBox::Yes;
}

// Shows the share copied so far; false when the user cancelled.
bool advance(QProgressDialog* progress, qint64 done, qint64 total)
{
    // Without a dialog there is nobody to cancel, so the copy goes on.
    if (!progress)
        return true;
    progress->raise();
    // An empty total counts as finished, which avoids a division by zero. The product is formed in
    // 64 bits: 1 MiB of 4 MiB gives 25.
    progress->setValue(total > 0 ? int(done * 100 / total) : 100);
    // Pending events are handled first, so that a click on the cancel button is known when
    // wasCanceled() is asked.
    QCoreApplication::processEvents();
    return !progress->wasCanceled();
}

// The macro only marks the text for translation; the lookup happens where tr() is called with the
// constant, so the context name here must match the class.
const char* const kReadOnlyText = QT_TRANSLATE_NOOP("RapiHelper",
    "Die Datei ist schon vorhanden und schreibgeschützt. Daher kann diese nicht überschrieben werden. Der "
    "Vorgang wird abgebrochen.");

const char* const kNoRoomText = QT_TRANSLATE_NOOP("RapiHelper",
    "Die Datei konnte nicht kopiert werden! Bitte überprüfen Sie ob auf dem Zielmedium genügend Speicherplatz "
    "vorhanden ist.");

const char* const kLinkBrokenText = QT_TRANSLATE_NOOP(
    "RapiHelper", "Die Datei konnte nicht kopiert werden! Die Verbindung zum mobilen Gerät ist abgebrochen.");

const char* const kOldFileRemovedText
    = QT_TRANSLATE_NOOP("RapiHelper", "Die vorhandene Datei auf dem Gerät wurde bereits entfernt.");

// Removes what copies to the same target left when the link broke under them: the device has no
// other writer, so every such name is a dead copy.
void removeDeviceLeftovers(const QString& folder, const QString& name)
{
    RapiLibrary* rapi = RapiLibrary::instance();
    const std::string target = name.toStdString();
    // If the listing fails it is empty and nothing is deleted. A leftover that cannot be deleted
    // does not stop the new copy, as the results are ignored.
    for (const QString& file : RapiHelper::deviceFiles(folder))
        if (platform::isReplacementTemporaryName(file.toStdString(), target, platform::kReplacementSuffix))
            rapi->deleteFile(RapiLibrary::devicePath(folder + QLatin1Char('\\') + file).data());
}

// Copies the open local file into the open device file, block by block with the progress shown.
RapiHelper::CopyFailure writeBlocks(RapiLibrary* rapi, QIODevice& local, void* file, QProgressDialog* progress)
{
    const qint64 total = local.size();
    qint64 done = 0;
    std::vector<char> buffer(static_cast<std::size_t>(kRapiCopyBlock));
    char* block = buffer.data();
    for (;;) {
        const qint64 n = local.read(block, kRapiCopyBlock);
        if (n < 0)
            return RapiHelper::CopyFailure::ReadError;
        // The end of the source. An empty file arrives here at once and counts as copied.
        if (n == 0)
            return RapiHelper::CopyFailure::None;
        uint32_t written = 0;
        // A short write is a failure just like a refused one. As the call does not say why it
        // failed, the state of the link decides between a broken connection and a full device. The
        // cast loses nothing, since n is at most one block.
        if (!rapi->writeFile(file, block, uint32_t(n), &written) || written != uint32_t(n))
            return RapiHelper::linkBroken() ? RapiHelper::CopyFailure::LinkBroken : RapiHelper::CopyFailure::NoRoom;
        done += n;
        // Asked after the last block too, so a cancel at that moment still gives up a copy whose
        // bytes were all written.
        if (!advance(progress, done, total))
            return RapiHelper::CopyFailure::Cancelled;
    }
}

// Writes the open local file into the device file just made at devicePath, closes it and checks
// that the device holds every byte; what a failure left there is deleted.
RapiHelper::CopyFailure fillDeviceFile(
    RapiLibrary* rapi, QIODevice& local, void* file, const QString& devicePath, QProgressDialog* progress)
{
    // The handle belongs to this function from here on: it is closed whatever writeBlocks
    // returned, and callers must not close it again. The first failure is kept; a later one from
    // closing does not replace it. Closing also comes before the size check, which opens the file
    // anew.
    RapiHelper::CopyFailure failure = writeBlocks(rapi, local, file, progress);
    // The last bytes may only reach the device as the file is closed.
    if (!rapi->closeHandle(file) && failure == RapiHelper::CopyFailure::None)
        failure = RapiHelper::linkBroken() ? RapiHelper::CopyFailure::LinkBroken : RapiHelper::CopyFailure::NoRoom;
    // What the device holds must be the whole file, not what a dying link let through.
    if (failure == RapiHelper::CopyFailure::None && RapiHelper::deviceFileSize(devicePath) != local.size())
        failure = RapiHelper::linkBroken() ? RapiHelper::CopyFailure::LinkBroken : RapiHelper::CopyFailure::NoRoom;
    // Covers a cancel as well as errors. Over a broken link the delete may have no effect; a
    // temporary left that way is cleared by removeDeviceLeftovers at the next copy to the same
    // target.
    if (failure != RapiHelper::CopyFailure::None)
        rapi->deleteFile(RapiLibrary::devicePath(devicePath).data());
    return failure;
}

} // namespace

// Gives the folder with a backslash at both ends, "Storage Card" becoming "\Storage Card\", so a
// file name can be appended directly. An empty string means no connection, no such function in the
// library, or a failed query.
QString RapiHelper::storageFolder(const QString& profileName)
{
    RapiConnection connection;
    RapiLibrary* rapi = RapiLibrary::instance();
    if (!connection.open || !rapi->storageFolder)
        return QString();
    uint16_t folder[200] = {};
    if (!rapi->storageFolder(RapiLibrary::devicePath(profileName).data(), folder, 200))
        return QString();
    return QLatin1Char('\\') + QString::fromUtf16(folder) + QLatin1Char('\\');
}

// An empty list can mean an empty folder, but also a missing connection, a missing library
// function or a failed listing; callers cannot tell these apart.
QStringList RapiHelper::deviceFiles(const QString& folder)
{
    RapiConnection connection;
    RapiLibrary* rapi = RapiLibrary::instance();
    if (!connection.open || !rapi->listFiles)
        return {};
    // Room for 65536 UTF-16 units, all zero at first, so an answer that writes nothing reads as an
    // empty list.
    std::vector<uint16_t> names(1 << 16);
    if (rapi->listFiles(RapiLibrary::devicePath(folder).data(), names.data(), uint32_t(names.size())) < 0)
        return {};
    QStringList files;
    // The names lie one after the other, each ended by a zero, and an empty name ends the list.
    // With "a.txt" and "b.txt" the index goes 0, 6, 12 and stops at the zero there. QString counts
    // UTF-16 units as the buffer does, so size() + 1 is the right step.
    for (size_t i = 0; names[i] != 0;) {
        const QString name = QString::fromUtf16(&names[i]);
        files << name;
        i += size_t(name.size()) + 1;
    }
    files.sort(Qt::CaseInsensitive);
    return files;
}

// True for folders too; isDeviceFile is the test that leaves them out. Without a connection the
// answer is false, which therefore does not prove that the path is free.
bool RapiHelper::deviceFileExists(const QString& path)
{
    RapiConnection connection;
    return connection.open && attributesOf(path) != CE_INVALID_ATTRIBUTES;
}

bool RapiHelper::isDeviceFile(const QString& path)
{
    RapiConnection connection;
    if (!connection.open)
        return false;
    const uint32_t attributes = attributesOf(path);
    return attributes != CE_INVALID_ATTRIBUTES && !(attributes & CE_ATTRIBUTE_DIRECTORY);
}

bool RapiHelper::createDeviceFolder(const QString& path)
{
    RapiConnection connection;
    return connection.open && RapiLibrary::instance()->createDirectory(RapiLibrary::devicePath(path).data()) != 0;
}

bool RapiHelper::deleteDeviceFile(const QString& path)
{
    RapiConnection connection;
    return connection.open && RapiLibrary::instance()->deleteFile(RapiLibrary::devicePath(path).data()) != 0;
}

// Returns true only when the whole file stands under its target name. The checks run from cheap to
// costly, and the source is proved readable before anything on the device changes. Quiet drops the
// overwrite question and the plain failure messages, but a source that is no file, a folder that
// cannot be made, a read-only target and the loss of the old file are still reported.
bool RapiHelper::copyToDevice(
    const QString& localPath, const QString& devicePath, QProgressDialog* progress, bool quiet, bool askOverwrite)
{
    if (!QFileInfo(localPath).isFile()) {
        tell(tr("Achtung"), tr("Der Quelldateiparameter ist keine Datei! Bitte übergeben Sie eine Datei."));
        return false;
    }
    // Opened here only to find an unreadable source early; the writing methods open the path again
    // themselves.
    QFile local(localPath);
    if (!local.open(QIODevice::ReadOnly)) {
        if (!quiet)
            tell(tr("Achtung"), tr("Die Datei ") + localPath + tr(" kann nicht gelesen werden!"));
        return false;
    }
    RapiConnection connection;
    if (!connection.open)
        return false;
    RapiLibrary* rapi = RapiLibrary::instance();

    // A backslash takes precedence, and a slash counts only where there is none. "\Card\a.qvx"
    // gives the folder "\Card", while "\a.qvx" gives cut 0 and an empty folder, so nothing is
    // created for the root.
    const int cut = devicePath.lastIndexOf(QLatin1Char('\\')) >= 0 ? devicePath.lastIndexOf(QLatin1Char('\\'))
                                                                   : devicePath.lastIndexOf(QLatin1Char('/'));
    const QString folder = cut > 0 ? devicePath.left(cut) : QString();
    if (!folder.isEmpty() && attributesOf(folder) == CE_INVALID_ATTRIBUTES
        && !rapi->createDirectory(RapiLibrary::devicePath(folder).data())) {
        promptMessage(PromptIcon::Warning, nullptr, tr("Fehler"),
            tr("Das folgende Verzeichnis konnte nicht auf dem mobilen Gerät gefunden bzw. erstellt "
               "werden: ")
                + folder + QLatin1Char('\n') + tr("Die Datei konnte nicht übertragen werden."));
        return false;
    }
    const uint32_t attributes = attributesOf(devicePath);
    // Any existing file is a question, whatever its attributes: never replaced unasked.
    if (attributes != CE_INVALID_ATTRIBUTES) {
        // Tested before the question, so that a yes cannot override the write protection.
        if (attributes & CE_ATTRIBUTE_READONLY) {
            tell(tr("Achtung"), tr(kReadOnlyText));
            return false;
        }
        // With quiet set or askOverwrite off, the copy goes on to replace the file without this
        // question.
        if (!quiet && askOverwrite && !confirmOverwrite())
            return false;
    }

    CopyFailure failure = CopyFailure::None;
    bool oldRemoved = false;
    // The direct way shows no progress and cannot be cancelled. An existing file takes the other
    // way even when the library cannot move files: the temporary then proves that the content can
    // be read and fits before the old file is touched.
    if (attributes == CE_INVALID_ATTRIBUTES && !canMoveFiles()) {
        // Nothing to keep, and no move to put a temporary in place: written under its name.
        if (writeDeviceFile(localPath, devicePath, failure))
            return true;
    } else {
        QString temporary;
        if (writeDeviceTemporary(localPath, devicePath, progress, temporary, failure)
            && placeDeviceTemporary(localPath, temporary, devicePath, failure, oldRemoved))
            return true;
    }
    // The old file gone is said even after a cancel: the user must know the device lacks it now.
    if (oldRemoved)
        tell(tr("Achtung"), copyFailureText(failure) + QLatin1Char(' ') + tr(kOldFileRemovedText));
    else if (!quiet && failure != CopyFailure::Cancelled)
        tell(tr("Achtung"), copyFailureText(failure));
    return false;
}

// Second half of a replacement, after writeDeviceTemporary has succeeded. With a move function the
// old file is deleted and the temporary renamed; without one the content is written again from
// localPath. oldRemoved is set once the old file is gone, also when a later step fails, so the
// caller can tell the user.
bool RapiHelper::placeDeviceTemporary(const QString& localPath, const QString& temporary, const QString& devicePath,
    CopyFailure& failure, bool& oldRemoved)
{
    failure = CopyFailure::None;
    oldRemoved = false;
    RapiConnection connection;
    RapiLibrary* rapi = RapiLibrary::instance();
    if (!connection.open) {
        failure = CopyFailure::LinkBroken;
        return false;
    }
    const bool canMove = canMoveFiles();
    // Without a move the temporary has done its work as a trial. It goes first, so that its room
    // is free for the second write.
    if (!canMove)
        rapi->deleteFile(RapiLibrary::devicePath(temporary).data());
    if (attributesOf(devicePath) != CE_INVALID_ATTRIBUTES) {
        if (!rapi->deleteFile(RapiLibrary::devicePath(devicePath).data())) {
            // The old file is still there, so only the temporary has to go; without a move it was
            // already deleted above.
            failure = linkBroken() ? CopyFailure::LinkBroken : CopyFailure::CannotCreate;
            if (canMove)
                rapi->deleteFile(RapiLibrary::devicePath(temporary).data());
            return false;
        }
        oldRemoved = true;
    }
    if (!canMove)
        return writeDeviceFile(localPath, devicePath, failure);
    if (moveDeviceFile(temporary, devicePath))
        return true;
    // The reason is taken before the clean-up, which is itself a call to the device.
    failure = linkBroken() ? CopyFailure::LinkBroken : CopyFailure::CannotCreate;
    rapi->deleteFile(RapiLibrary::devicePath(temporary).data());
    return false;
}

bool RapiHelper::writeDeviceFile(const QString& localPath, const QString& devicePath, CopyFailure& failure)
{
    QFile local(localPath);
    if (!local.open(QIODevice::ReadOnly)) {
        failure = CopyFailure::ReadError;
        return false;
    }
    return writeDeviceFileFrom(local, devicePath, failure);
}

// Wraps the bytes as a device of Qt's own kind, so they pass through the same writing and size
// check as a file. The data must be set before the buffer is opened, since QBuffer ignores setData
// while open.
bool RapiHelper::writeDeviceBytes(const QByteArray& bytes, const QString& devicePath, CopyFailure& failure)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return writeDeviceFileFrom(buffer, devicePath, failure);
}

// Expects local to be open for reading. It writes straight under the target name, and what a
// failed write leaves is deleted, so this alone does not preserve an older file.
bool RapiHelper::writeDeviceFileFrom(QIODevice& local, const QString& devicePath, CopyFailure& failure)
{
    failure = CopyFailure::None;
    RapiConnection connection;
    RapiLibrary* rapi = RapiLibrary::instance();
    if (!connection.open) {
        failure = CopyFailure::LinkBroken;
        return false;
    }
    const std::vector<uint16_t> target = RapiLibrary::devicePath(devicePath);
    // Creating this way empties a file that already has the name, before the first byte is
    // written.
    void* file = rapi->createFile(target.data(), CE_CREATE_ALWAYS);
    if (file == CE_INVALID_HANDLE) {
        failure = linkBroken() ? CopyFailure::LinkBroken : CopyFailure::CannotCreate;
        return false;
    }
    // No dialog is passed, so the result here is never Cancelled.
    failure = fillDeviceFile(rapi, local, file, devicePath, nullptr);
    return failure == CopyFailure::None;
}

// Reads the whole file into memory, but no more than maxBytes. After false, bytes may hold the
// part read so far and must not be used as the content.
bool RapiHelper::readDeviceFile(const QString& devicePath, qint64 maxBytes, QByteArray& bytes)
{
    bytes.clear();
    RapiConnection connection;
    RapiLibrary* rapi = RapiLibrary::instance();
    if (!connection.open || !isDeviceFile(devicePath))
        return false;
    void* file = rapi->createFile(RapiLibrary::devicePath(devicePath).data(), CE_OPEN_READ);
    if (file == CE_INVALID_HANDLE)
        return false;
    bool ok = true;
    std::vector<char> block(64 * 1024);
    for (;;) {
        uint32_t n = 0;
        if (!rapi->readFile(file, block.data(), uint32_t(block.size()), &n)) {
            ok = false;
            break;
        }
        if (n == 0)
            break;
        // Checked before appending, so the limit is never passed. With a limit of 100000, blocks
        // of 65536 and 34464 bytes are accepted, and one further byte ends the read as failed.
        if (bytes.size() + qint64(n) > maxBytes) {
            ok = false;
            break;
        }
        bytes.append(block.data(), int(n));
    }
    rapi->closeHandle(file);
    // An empty read looks like the end of the file, so the link is asked once more before the
    // content counts as complete.
    return ok && !linkBroken();
}

// Builds path, suffix, a dot and six random characters. removeDeviceLeftovers has to recognise
// names of this form, so the two must change together. The name is not checked here; the caller
// must see that it is free.
QString RapiHelper::sideName(const QString& path, const char* suffix)
{
    static const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString name = path + QString::fromLatin1(suffix) + QLatin1Char('.');
    // sizeof counts the closing zero of the array, hence the 1 taken off: 62 characters, and
    // bounded() yields 0 to 61.
    for (int i = 0; i < 6; ++i)
        name += QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return name;
}

// Decides in copyToDevice and placeDeviceTemporary which way a file gets its final name; both must
// get the same answer, which depends only on the loaded library.
bool RapiHelper::canMoveFiles()
{
    return RapiLibrary::instance()->moveFile != nullptr;
}

// Meant to be asked right after a failed call. If the library lacks the error function the answer
// is false, and the failure is then reported as lack of room or as a file that cannot be created.
bool RapiHelper::linkBroken()
{
    RapiLibrary* rapi = RapiLibrary::instance();
    return rapi->rapiError && rapi->rapiError() != 0;
}

bool RapiHelper::moveDeviceFile(const QString& from, const QString& to)
{
    RapiConnection connection;
    RapiLibrary* rapi = RapiLibrary::instance();
    return connection.open && rapi->moveFile
        && rapi->moveFile(RapiLibrary::devicePath(from).data(), RapiLibrary::devicePath(to).data()) != 0;
}

// Gives -1 for a missing file, a folder, a failed open or a broken link. No real size is negative,
// so the comparison in fillDeviceFile then fails as it should.
qint64 RapiHelper::deviceFileSize(const QString& path)
{
    RapiConnection connection;
    if (!connection.open || !isDeviceFile(path))
        return -1;
    RapiLibrary* rapi = RapiLibrary::instance();
    void* file = rapi->createFile(RapiLibrary::devicePath(path).data(), CE_OPEN_READ);
    if (file == CE_INVALID_HANDLE)
        return -1;
    // Held back until the link has been checked, as a size obtained over a broken link means
    // nothing.
    const qint64 size = rapi->fileSize(file);
    rapi->closeHandle(file);
    return linkBroken() ? -1 : size;
}

// None and Cancelled have no text. The switch has no default, so that a compiler can warn when a
// new value is added without one.
QString RapiHelper::copyFailureText(CopyFailure failure)
{
    switch (failure) {
    case CopyFailure::LinkBroken:
        return tr(kLinkBrokenText);
    case CopyFailure::CannotCreate:
        return tr("Die Datei kann nicht erstellt werden!");
    case CopyFailure::ReadError:
        return tr("Die Datei konnte nicht kopiert werden! Es gab einen Fehler beim Lesen der Daten aus der "
                  "Quelldatei.");
    case CopyFailure::NoRoom:
        return tr(kNoRoomText);
    case CopyFailure::None:
    case CopyFailure::Cancelled:
        break;
    }
    return QString();
}

// First half of a replacement: copies the file beside its target and leaves the target untouched.
// On success temporary holds the name, and the caller must place or delete that file; on failure
// it is empty and there is nothing to place.
bool RapiHelper::writeDeviceTemporary(const QString& localPath, const QString& devicePath, QProgressDialog* progress,
    QString& temporary, CopyFailure& failure)
{
    temporary.clear();
    failure = CopyFailure::None;
    QFile local(localPath);
    if (!local.open(QIODevice::ReadOnly)) {
        failure = CopyFailure::ReadError;
        return false;
    }
    RapiConnection connection;
    RapiLibrary* rapi = RapiLibrary::instance();
    if (!connection.open) {
        failure = CopyFailure::LinkBroken;
        return false;
    }
    // Without a separator cut is -1: the folder is then empty and the name is the whole path,
    // since mid(0) takes everything. The candidate below then starts with a single backslash, in
    // the root.
    const int cut = std::max(devicePath.lastIndexOf(QLatin1Char('\\')), devicePath.lastIndexOf(QLatin1Char('/')));
    const QString folder = devicePath.left(std::max(cut, 0));
    const QString name = devicePath.mid(cut + 1);
    // Done before the new copy begins, so the room of dead copies is available to it.
    removeDeviceLeftovers(folder, name);
    // A name of our own beside the target: an unfinished copy never stands under the target's name.
    void* file = CE_INVALID_HANDLE;
    // A name already taken or a failed creation uses up one of 16 attempts; a broken link ends the
    // loop at once, since another name would not help.
    for (int attempt = 0; attempt < 16 && file == CE_INVALID_HANDLE; ++attempt) {
        const QString candidate = sideName(folder + QLatin1Char('\\') + name, platform::kReplacementSuffix);
        // Creating would empty an existing file, so a taken name must be skipped beforehand.
        if (attributesOf(candidate) != CE_INVALID_ATTRIBUTES)
            continue;
        file = rapi->createFile(RapiLibrary::devicePath(candidate).data(), CE_CREATE_ALWAYS);
        if (file != CE_INVALID_HANDLE)
            temporary = candidate;
        else if (linkBroken())
            break;
    }
    if (file == CE_INVALID_HANDLE) {
        failure = linkBroken() ? CopyFailure::LinkBroken : CopyFailure::CannotCreate;
        return false;
    }
    failure = fillDeviceFile(rapi, local, file, temporary, progress);
    if (failure == CopyFailure::None)
        return true;
    temporary.clear();
    return false;
}

// Returns true only after the finished file has been put in place. A read-only local file is
// reported even when quiet; with quiet set or askOverwrite off, a writable one is replaced without
// a question.
bool RapiHelper::copyFromDevice(
    const QString& devicePath, const QString& localPath, QProgressDialog* progress, bool quiet, bool askOverwrite)
{
    RapiConnection connection;
    if (!connection.open)
        return false;
    RapiLibrary* rapi = RapiLibrary::instance();
    const uint32_t attributes = attributesOf(devicePath);
    if (attributes == CE_INVALID_ATTRIBUTES) {
        if (!quiet)
            tell(tr("Achtung"), tr("Die Quelldatei konnte nicht auf dem mobilen Gerät gelesen werden!"));
        return false;
    }
    if (attributes & CE_ATTRIBUTE_DIRECTORY) {
        if (!quiet)
            tell(tr("Achtung"), tr("Der angegebene Quellpfad zeigt auf keine Datei!"));
        return false;
    }
    // Opened before the local file is looked at, so the user is not asked about overwriting for a
    // source that cannot be read. From here on each way out has to close the handle.
    void* file = rapi->createFile(RapiLibrary::devicePath(devicePath).data(), CE_OPEN_READ);
    if (file == CE_INVALID_HANDLE) {
        if (!quiet)
            tell(tr("Achtung"), tr("Die Datei konnte nicht auf dem mobile Gerät gelesen werden!"));
        return false;
    }
    const QFileInfo existing(localPath);
    if (existing.exists()) {
        if (!existing.isWritable()) {
            tell(tr("Achtung"), tr(kReadOnlyText));
            rapi->closeHandle(file);
            return false;
        }
        if (!quiet && askOverwrite && !confirmOverwrite()) {
            rapi->closeHandle(file);
            return false;
        }
    }
    // Written beside the old file and renamed over it when whole: a full disk, a pulled device or a
    // cancel leaves the file that was there.
    platform::FileReplacement local(QFile::encodeName(localPath).toStdString());
    bool failed = false;
    if (!local.open()) {
        if (!quiet)
            tell(tr("Achtung"), tr("Die Datei ") + localPath + tr(" kann nicht geschrieben werden!"));
        failed = true;
    } else {
        const qint64 total = rapi->fileSize(file);
        qint64 done = 0;
        std::vector<char> buffer(static_cast<std::size_t>(kRapiCopyBlock));
        char* block = buffer.data();
        for (;;) {
            uint32_t n = 0;
            if (!rapi->readFile(file, block, uint32_t(kRapiCopyBlock), &n)) {
                failed = true;
                break;
            }
            if (n == 0)
                break;
            if (!local.write(block, n)) {
                if (!quiet)
                    tell(tr("Achtung"), tr("Die Datei konnte nicht kopiert werden!"));
                failed = true;
                break;
            }
            done += n;
            if (!advance(progress, done, total)) {
                failed = true;
                break;
            }
        }
        // Committed only after a complete loop; after an error or a cancel the replacement is left
        // uncommitted.
        if (!failed && !platform::commitInPlace(local)) {
            if (!quiet)
                tell(tr("Achtung"), tr("Die Datei konnte nicht kopiert werden!"));
            failed = true;
        }
    }
    rapi->closeHandle(file);
    return !failed;
}

// Passes through 32 unsigned bits first, so a size beyond the int range that arrived negative is
// shown correctly: -2147483648 becomes 2147483648 and gives 2 GB. A direct widening would extend
// the sign.
QString RapiHelper::formatSize(int bytes)
{
    return formatSize(quint64(quint32(bytes)));
}

QString RapiHelper::formatSize(quint64 count)
{
    if (count == 0)
        return QStringLiteral("0 B");
    // With the decimal mark of the user's language ("1,00 KB" in German), five places wide.
    QLocale locale;
    // Values can reach four digits, and a group mark would make them wider and easy to misread.
    locale.setNumberOptions(locale.numberOptions() | QLocale::OmitGroupSeparator);
    const auto scaled = [&locale](double value, const char* unit) {
        return QStringLiteral("%1 %2").arg(locale.toString(value, 'f', 2), 5).arg(QLatin1String(unit));
    };
    // The unit follows from the byte count, not from the rounded value: 1048575 is still below the
    // limit for MB and appears as 1024,00 KB, one byte more as 1,00 MB.
    if (count > 1073741823u)
        return scaled(count / 1073741824.0, "GB");
    if (count > 1048575u)
        return scaled(count / 1048576.0, "MB");
    if (count > 1023u)
        return scaled(count / 1024.0, "KB");
    // At most 1023 here, so the narrowing loses nothing. The number is padded to five places like
    // the others.
    return QString::asprintf("%5u B", unsigned(count));
}

// Gives each folder with a backslash at both ends, as storageFolder does. An empty list stands for
// no cards as well as for a failed query.
QStringList RapiHelper::storageCardFolders()
{
    RapiConnection connection;
    RapiLibrary* rapi = RapiLibrary::instance();
    if (!connection.open || !rapi->storageFolders)
        return {};
    std::vector<uint16_t> names(1 << 14);
    if (rapi->storageFolders(names.data(), uint32_t(names.size())) < 0)
        return {};
    QStringList folders;
    // The same list form as in deviceFiles: names ended by zeros, with an empty name at the end.
    for (size_t i = 0; names[i] != 0;) {
        const QString name = QString::fromUtf16(&names[i]);
        folders << QLatin1Char('\\') + name + QLatin1Char('\\');
        i += size_t(name.size()) + 1;
    }
    return folders;
}

namespace {

// One answer of the device library: a decimal count of at most 20 digits, ended by its zero byte
// within the answer; anything else is refused (the answer is never copied unbounded).
bool askDeviceFreeSpace(RapiLibrary* rapi, const QByteArray& path, const char* function, quint64& value)
{
    // Needs an open connection and a library with invoke, both of which freeSpace checks
    // beforehand.
    uint32_t size = 0;
    uint8_t* answer = nullptr;
    if (rapi->invoke("Kt2GRapi", function, uint32_t(path.size()), reinterpret_cast<const uint8_t*>(path.constData()),
            &size, &answer)
            != 0
        || !answer)
        return false;
    // Copied before the library's buffer is freed. At most 64 bytes are taken, ample for 20 digits
    // and the zero byte.
    const QByteArray text(reinterpret_cast<const char*>(answer), int(std::min<uint32_t>(size, 64)));
    if (rapi->freeBuffer)
        rapi->freeBuffer(answer);
    // Without a zero byte indexOf gives -1, and for an empty answer 0; both are refused. "123456"
    // followed by its zero gives 6 and passes.
    const int end = text.indexOf('\0');
    if (end < 1 || end > 20)
        return false;
    bool ok = false;
    // Twenty digits can still exceed 64 bits; the conversion then clears ok and the answer is
    // refused.
    value = text.left(end).trimmed().toULongLong(&ok);
    return ok;
}

} // namespace

// Succeeds only if all three numbers were obtained. After false some of them may have been filled
// in, so none should be used.
bool RapiHelper::freeSpace(const QByteArray& path, quint64& available, quint64& total, quint64& free)
{
    RapiConnection connection;
    RapiLibrary* rapi = RapiLibrary::instance();
    if (!connection.open || !rapi->invoke)
        return false;
    bool result = askDeviceFreeSpace(rapi, path, "GetFreeBytesAvailToCaller", available);
    // The call stands left of && so that it runs even when an earlier query failed; the other way
    // round it would be skipped.
    result = askDeviceFreeSpace(rapi, path, "GetTotalNumberOfBytes", total) && result;
    return askDeviceFreeSpace(rapi, path, "GetTotalNumberOfFreeBytes", free) && result;
}
