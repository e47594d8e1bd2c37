// The tour operations of the device export dialog: finding a device's folder on the drives and
// writing the selected lines into it.
#include "mobileexport/WinMobileDeviceExportDialog.h"

#include "app/Prompt.h"
#include "app/SafeFileName.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/RapiLibrary.h"
#include "platform/media/DriveList.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>
#include <QTemporaryDir>

namespace {

// The status a tour writer leaves when the target file can't be opened.
constexpr int kNotOpened = 20;

WinMobileDeviceExportDialog::TourWriter& tourWriter()
{
    static WinMobileDeviceExportDialog::TourWriter writer;
    return writer;
}

// Writes through the installed writer; without one nothing is written.
bool writeTour(KtGeoObject* path, int formatCode, const QString& file, int& status)
{
    status = 0;
    return tourWriter() && tourWriter()(path, formatCode, file, status);
}

// The size of the tour's file, written once more into a private folder of the PC; 0 when that
// fails as well.
qint64 tourBytes(KtGeoObject* path, int formatCode, const QString& fileName)
{
    QTemporaryDir scratch;
    int status = 0;
    const QString file = scratch.filePath(fileName);
    return scratch.isValid() && writeTour(path, formatCode, file, status) ? QFileInfo(file).size() : 0;
}

// Device folders are written the Windows way ("App\TrovelPND"); the drives here take '/'.
QString localPath(const QString& devicePath)
{
    QString path = devicePath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

QString joined(const QString& root, const QString& folder)
{
    if (folder.isEmpty())
        return root;
    QString path = root;
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + folder;
}

} // namespace

void WinMobileDeviceExportDialog::setTourWriter(TourWriter writer)
{
    tourWriter() = std::move(writer);
}

QString WinMobileDeviceExportDialog::tourFileName(const QString& tourName, int formatCode)
{
    // Names come from imported files and phones: no separator or reserved character reaches the
    // path, and a name of nothing but blanks makes no file.
    const QString name = safeFileName(tourName);
    if (name.isEmpty())
        return QString();
    return name + (formatCode == 3 ? QStringLiteral(".pth") : QStringLiteral(".gpx"));
}

QString WinMobileDeviceExportDialog::findDeviceFolder(
    const QString& subFolder, const QString& deviceFolder, bool acceptFixedDrives, const QString& markerFile)
{
    // The fixed drives first, then the removable ones: the order of drive letters a PC gives them.
    std::vector<platform::Drive> drives;
    for (const platform::Drive& drive : platform::listDrives())
        if (drive.type == platform::DriveType::Fixed)
            drives.push_back(drive);
    for (const platform::Drive& drive : platform::listRemovableDrives())
        drives.push_back(drive);

    for (const platform::Drive& drive : drives) {
        if (drive.type == platform::DriveType::Fixed && !acceptFixedDrives)
            continue;
        const QString root = QString::fromStdString(drive.root);
        const QString device = joined(root, localPath(deviceFolder));
        if (!QFileInfo(device).isDir())
            continue;
        if (!markerFile.isEmpty() && !QFileInfo::exists(joined(root, localPath(markerFile))))
            continue;
        if (subFolder.isEmpty())
            return root;
        const QString folder = joined(device, localPath(subFolder));
        if (!QDir().mkpath(folder))
            return QString();
        return folder;
    }
    return QString();
}

bool WinMobileDeviceExportDialog::exportPathToFolder(KtGeoObject* path, const QString& folder, int formatCode)
{
    if (!path)
        return false;
    const QString fileName = tourFileName(path->name(), formatCode);
    const QString fullName = joined(folder, fileName);
    if (fileName.isEmpty()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Die Tour mit dem folgenden Namen konnte nicht exportiert werden:") + QLatin1Char(' ') + path->name());
        return false;
    }
    if (QFileInfo::exists(fullName)) {
        const QMessageBox::StandardButton answer
            = promptMessage(PromptIcon::Question, nullptr, tr("Datei überschreiben?"),
                tr("Eine Datei mit dem folgenden Dateinamen existiert bereits") + QStringLiteral(": ") + fileName
                    + QLatin1Char('\n') + tr("Wollen Sie diese überschreiben?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    int status = 0;
    if (writeTour(path, formatCode, fullName, status))
        return true;
    // A drive without room for the tour is told as such, with what the tour needs and what is free.
    const qint64 needed = tourBytes(path, formatCode, fileName);
    const QStorageInfo drive(folder);
    if (needed > 0 && drive.isValid() && drive.isReady() && drive.bytesAvailable() >= 0
        && drive.bytesAvailable() < needed) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Die Tour mit dem folgenden Namen konnte nicht exportiert werden, da auf dem Laufwerk nicht "
               "genügend Speicherplatz frei ist:")
                + QLatin1Char(' ') + fullName + QLatin1Char('\n')
                + tr("Die Tour braucht %1 KB, frei sind %2 KB.")
                      .arg((needed + 1023) / 1024)
                      .arg(drive.bytesAvailable() / 1024));
        return false;
    }
    if (status == kNotOpened)
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Der Export des folgenden Objektes schlug fehl, da nicht in das Zielverzeichnis "
               "geschrieben werden konnte:")
                + QLatin1Char(' ') + folder);
    else
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Die Tour mit dem folgenden Namen konnte nicht exportiert werden:") + QLatin1Char(' ') + fullName);
    return false;
}

bool WinMobileDeviceExportDialog::exportObject(KtGeoObject* object, const QString& folder, int formatCode, int target)
{
    if (folder.isEmpty()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Das Exportverzeichnis ist ungültig."));
        return false;
    }
    if (target == 1)
        return exportPathToFolder(object, folder, formatCode);
    if (target == 2)
        return exportPathToActiveSyncDevice(object, folder, formatCode);
    return false;
}

bool WinMobileDeviceExportDialog::exportSelectedLines(const QString& folder, int formatCode, bool toFolder)
{
    if (folder.isEmpty()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Das Exportverzeichnis ist ungültig."));
        return false;
    }
    QList<KtGeoObject*> paths;
    for (KtGeoObject* object : GeoObjectManager::instance()->selectedObjects())
        if (object->type() == GEO_PATH)
            paths.append(object);
    if (paths.isEmpty()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Sie müssen mindestens eine Linie auswählen, die exportiert werden soll."));
        return false;
    }
    for (KtGeoObject* path : paths) {
        const bool ok = toFolder ? exportPathToFolder(path, folder, formatCode)
                                 : exportPathToActiveSyncDevice(path, folder, formatCode);
        if (!ok)
            return false;
    }
    return true;
}

bool WinMobileDeviceExportDialog::exportPathToActiveSyncDevice(
    KtGeoObject* path, const QString& deviceFolder, int formatCode)
{
    if (!path)
        return false;
    RapiConnection connection;
    if (!connection.open) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"), noConnectionText());
        return false;
    }
    const QString fileName = tourFileName(path->name(), formatCode);
    if (fileName.isEmpty()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Die Tour mit dem folgenden Namen konnte nicht exportiert werden:") + QLatin1Char(' ') + path->name());
        return false;
    }
    // A private folder: nothing of the same name in the shared temporary folder is in the way.
    QTemporaryDir temporary;
    const QString local = temporary.filePath(fileName);
    int status = 0;
    if (!temporary.isValid() || !writeTour(path, formatCode, local, status)) {
        if (status == kNotOpened || !temporary.isValid())
            promptMessage(PromptIcon::Warning, this, tr("Fehler"),
                tr("Der Export des folgenden Objektes nach GPX schlug fehl, da nicht in das temporäre "
                   "Windowsverzeichnis geschrieben werden konnte:")
                    + QLatin1Char(' ') + local);
        else
            promptMessage(PromptIcon::Warning, this, tr("Fehler"),
                tr("Die Tour mit dem folgenden Namen konnte nicht exportiert werden:") + QLatin1Char(' ') + local);
        return false;
    }
    const QString remote = deviceFolder + QLatin1Char('\\') + fileName;
    bool asked = false;
    if (device == ExportXplova && RapiHelper::deviceFileExists(remote)) {
        const QMessageBox::StandardButton answer = promptMessage(PromptIcon::Question, this,
            tr("Tourexport auf Xplova"), tr("Die Tour besteht schon auf dem Gerät. Wollen Sie sie überschreiben?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
        if (answer != QMessageBox::Ok)
            return false;
        asked = true;
    }
    // The copy replaces the old tour only once the new one is whole on the device: a link that
    // breaks on the way leaves the old tour, where deleting it first would leave none.
    const bool copied = RapiHelper::copyToDevice(local, remote, nullptr, false, !asked);
    QFile::remove(local);
    if (!copied) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
            tr("Die Tour mit dem folgenden Namen konnte nicht auf das Gerät übertragen werden:") + QLatin1Char(' ')
                + path->name());
        return false;
    }
    return true;
}

QString WinMobileDeviceExportDialog::noConnectionText()
{
    return tr("Es konnte keine Verbindung zum mobilen Gerät hergestellt werden. Überprüfen Sie ob Ihr mobiles "
              "Gerät an den PC angeschlossen ist und \"Microsoft ActiveSync\" bzw. das \"Windows "
              "Mobile-Gerätecenter\" aktiv ist.");
}
