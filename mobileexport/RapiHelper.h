#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

class QIODevice;
class QProgressDialog;

// File work on the Windows CE device: queries, folders, deletion, copies in both directions with a
// progress dialog, the storage card folder of a storage profile. Each operation opens and lets go
// of its own connection; without a device (or the library) each answers false or an empty text.
// Messages go through the program's prompter.
class RapiHelper {
    Q_DECLARE_TR_FUNCTIONS(RapiHelper)
public:
    // "\<folder>\" of the profile's storage card; empty when the device has none.
    static QString storageFolder(const QString& profileName);
    // "\<folder>\" of every storage card of the device, in registry order.
    static QStringList storageCardFolders();
    // The device library's answers for the path: bytes available to the caller, total and free.
    // False unless all three came as decimal counts (a longer or malformed answer is refused).
    static bool freeSpace(const QByteArray& path, quint64& available, quint64& total, quint64& free);
    // The names of the files in a device folder, sorted; empty without a device or folder.
    static QStringList deviceFiles(const QString& folder);
    static bool deviceFileExists(const QString& path);
    // Exists and is no folder.
    static bool isDeviceFile(const QString& path);
    static bool createDeviceFolder(const QString& path);
    static bool deleteDeviceFile(const QString& path);
    // Copies a local file onto the device, creating the device folder when missing. quiet keeps
    // most messages back; askOverwrite asks before any file there is replaced. The file is written
    // under a temporary name beside the target, and only when that is whole and of the local file's
    // size does the old file go and the new one take its name (placeDeviceTemporary): a cancelled
    // progress dialog (may be null), a full card or a cut link while the file is written leave the
    // device file that was there (none when there was none). A failure after the old file went says
    // so in its box.
    static bool copyToDevice(
        const QString& localPath, const QString& devicePath, QProgressDialog* progress, bool quiet, bool askOverwrite);
    // Copies a device file to a local file, written beside it and renamed over it when whole: a
    // failed or cancelled copy leaves the local file as it was (none when there was none).
    static bool copyFromDevice(
        const QString& devicePath, const QString& localPath, QProgressDialog* progress, bool quiet, bool askOverwrite);
    // Why a device copy failed.
    enum class CopyFailure { None, NoRoom, LinkBroken, CannotCreate, ReadError, Cancelled };
    // The copy's first half: the local file written to a fresh temporary beside devicePath
    // ("<name>_temp.XXXXXX" in the same folder, which must exist), in blocks, each shown in the
    // progress dialog (may be null), and checked for its size. True with the temporary's device
    // path in `temporary`; on failure the temporary is deleted (while the link allows it) and
    // `failure` says why. Temporaries that earlier copies to the same target left are removed
    // first. No box.
    static bool writeDeviceTemporary(const QString& localPath, const QString& devicePath, QProgressDialog* progress,
        QString& temporary, CopyFailure& failure);
    // Puts a temporary that writeDeviceTemporary made whole under devicePath. With the device's
    // move (which refuses a name that is taken) a file there is removed first and the temporary
    // moved; a library without the move removes the temporary and the old file and writes the local
    // file again under the name, checked for its size. `oldRemoved` tells whether a file that was at
    // devicePath is gone, also when the placement then failed. No box.
    static bool placeDeviceTemporary(const QString& localPath, const QString& temporary, const QString& devicePath,
        CopyFailure& failure, bool& oldRemoved);
    // Writes a local file under devicePath itself (created anew), checked for its size; what a
    // failed write left there is deleted. No box.
    static bool writeDeviceFile(const QString& localPath, const QString& devicePath, CopyFailure& failure);
    static bool writeDeviceBytes(const QByteArray& bytes, const QString& devicePath, CopyFailure& failure);
    // A device file of at most maxBytes, whole; false without a device, for a missing or a longer file.
    static bool readDeviceFile(const QString& devicePath, qint64 maxBytes, QByteArray& bytes);
    // A name beside the path for a file of our own: path + suffix + "." + six random letters or
    // digits (what FileReplacement's temporaries are called).
    static QString sideName(const QString& path, const char* suffix);
    // Renames a device file to a name where nothing is (the device refuses a name that is taken).
    static bool moveDeviceFile(const QString& from, const QString& to);
    // Whether the device library can move files (an older one cannot: a file is then only written
    // under its own name).
    static bool canMoveFiles();
    // Whether the connection broke (the device was pulled or reset) since it was made.
    static bool linkBroken();
    // The size of a device file; -1 when there is none (or no device).
    static qint64 deviceFileSize(const QString& path);

private:
    static bool writeDeviceFileFrom(QIODevice& local, const QString& devicePath, CopyFailure& failure);

public:
    // The text of a failed copy onto the device: the full card, the cut link, ...
    static QString copyFailureText(CopyFailure failure);

    // "0 B", " 1023 B", " 1.00 KB", " 1.00 MB", " 1.00 GB".
    // The count taken as unsigned 32-bit (as the device lists give it).
    static QString formatSize(int bytes);
    static QString formatSize(quint64 bytes);
};
