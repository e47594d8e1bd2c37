// The tour operations of the device export dialog: finding a device's folder on the drives and
// writing the selected lines into it.
#include "mobileexport/WinMobileDeviceExportDialog.h"

#include "app/Prompt.h"
#include "app/SafeFileName.h"
#include "formats/FormatFactory.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "platform/media/DriveList.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Device folders are written the Windows way ("App\TrekPND"); the drives here take '/'.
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

}  // namespace

QString WinMobileDeviceExportDialog::tourFileName(const QString& tourName, int formatCode)
{
    return safeFileName(tourName) + (formatCode == 3 ? QStringLiteral(".pth") : QStringLiteral(".gpx"));
}

QString WinMobileDeviceExportDialog::findDeviceFolder(const QString& subFolder, const QString& deviceFolder,
                                                      bool acceptFixedDrives, const QString& markerFile)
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
    if (QFileInfo::exists(fullName)) {
        const QMessageBox::StandardButton answer = promptMessage(
            PromptIcon::Question, nullptr, tr("Datei überschreiben?"),
            tr("Eine Datei mit dem folgenden Dateinamen existiert bereits") + QStringLiteral(": ") + fileName +
                QLatin1Char('\n') + tr("Wollen Sie diese überschreiben?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
        if (answer != QMessageBox::Yes)
            return false;
    }
    FormatFactory* factory = FormatFactory::exportInstance();
    if (factory->exportObject(formatCode, fullName, path))
        return true;
    if (factory->status() == FormatFactory::NotOpened)
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
                      tr("Der Export des folgenden Objektes schlug fehl, da nicht in das Zielverzeichnis "
                         "geschrieben werden konnte:") +
                          QLatin1Char(' ') + folder);
    else
        promptMessage(PromptIcon::Warning, this, tr("Fehler"),
                      tr("Die Tour mit dem folgenden Namen konnte nicht exportiert werden:") + QLatin1Char(' ') +
                          fullName);
    return false;
}

bool WinMobileDeviceExportDialog::exportObject(KtGeoObject* object, const QString& folder, int formatCode,
                                               int target)
{
    if (folder.isEmpty()) {
        promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Das Exportverzeichnis ist ungültig."));
        return false;
    }
    if (target == 1)
        return exportPathToFolder(object, folder, formatCode);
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
    // The Windows CE link comes with its remote file access; until then only folders are written.
    if (!toFolder)
        return false;
    for (KtGeoObject* path : paths)
        if (!exportPathToFolder(path, folder, formatCode))
            return false;
    return true;
}
