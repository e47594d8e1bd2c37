#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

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
    // under a temporary name beside the target and moved over it only when whole and of the local
    // file's size: a cancelled progress dialog (may be null), a full card or a cut link leave the
    // device file that was there (none when there was none).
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
    // A name beside the path for a file of our own: path + suffix + "." + six random letters or
    // digits (what FileReplacement's temporaries are called).
    static QString sideName(const QString& path, const char* suffix);
    // Renames a device file, replacing a file at `to` in the same step.
    static bool moveDeviceFile(const QString& from, const QString& to);
    // Whether the device library can move files (else copies write over the target in place).
    static bool canMoveFiles();
    // Whether the connection broke (the device was pulled or reset) since it was made.
    static bool linkBroken();
    // The size of a device file; -1 when there is none (or no device).
    static qint64 deviceFileSize(const QString& path);
    // The text of a failed copy onto the device: the full card, the cut link, ...
    static QString copyFailureText(CopyFailure failure);

    // "0 B", " 1023 B", " 1.00 KB", " 1.00 MB", " 1.00 GB".
    // The count taken as unsigned 32-bit (as the device lists give it).
    static QString formatSize(int bytes);
    static QString formatSize(quint64 bytes);
};
