// The export dialog's set-up per device: the format offered, the file name, the displays shown and
// where the map goes (a PC folder tree, the Windows CE device, or the folder found on a device drive).
#include "mobileexport/WinMobileDeviceExportDialog.h"

#include "app/Prompt.h"
#include "mobileexport/RapiHelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Target folder modes: a PC folder tree, a device folder tree, the fixed path alone.
constexpr int kTreeOnPc = 5;
constexpr int kTreeOnDevice = 6;
constexpr int kFixedPath = 16;
constexpr int kFixedPathAgain = 22;

// Both constants end in a backslash. The tree gets them in that form, while the existence test
// needs the path without it and cuts off the last character.
const char* const kVantelMaps = "\\Storage Card\\TrovelPND\\Maps\\";
const char* const kVantelAppMaps = "\\Storage Card\\App\\TrovelPND\\Maps\\";

// A folder below a drive's root. A drive is a mount folder here, where a PC names it by a letter
// and a colon.
QString mapFolderOnDrive(const QString& root, const QString& folder)
{
    // Avoids a doubled slash: "/media/nav" and "/media/nav/" both give "/media/nav/MapRegions" for
    // the folder "MapRegions".
    return root.endsWith(QLatin1Char('/')) ? root + folder : root + QLatin1Char('/') + folder;
}

} // namespace

// Searches twice: the first folder pair decides whether the device is there, the second yields the
// folder for the map. The pairs may differ, as in the ExportMyGuide case, which tests for "My
// Raster" but takes "Maps". On failure the user has been told and *found is untouched; found must
// not be null.
bool WinMobileDeviceExportDialog::driveSearch(const QString& testSubFolder, const QString& testDeviceFolder,
    const QString& subFolder, const QString& deviceFolder, bool acceptFixed, const QString& markerFile,
    const QString& title, const QString& text, QString* found)
{
    // The mode is switched before the search, so it stays changed even when no device is found.
    setTreeMode(kFixedPath);
    if (findDeviceFolder(testSubFolder, testDeviceFolder, acceptFixed, markerFile).isEmpty()) {
        promptMessage(PromptIcon::Warning, this, title, text);
        return false;
    }
    *found = findDeviceFolder(subFolder, deviceFolder, acceptFixed, markerFile);
    return true;
}

// Chooses the card or, failing that, the internal memory, clears the way for the new map and fixes
// the tree on the MapRegions folder. False means that the user kept the old map or that it could
// not be deleted; the messages have then been shown.
bool WinMobileDeviceExportDialog::prepareStorageCardMapFolder(const QString& mapFile, const QString& title)
{
    QString card = RapiHelper::storageFolder(QStringLiteral("SDMemory"));
    const QString internal = RapiHelper::storageFolder(QStringLiteral("Tascora"));
    bool hasCard = true;
    // The empty test must come first, since chopped(1) needs at least one character. It removes
    // the trailing backslash, which the existence test does without.
    if (card.isEmpty() || !RapiHelper::deviceFileExists(card.chopped(1))) {
        card = internal;
        // Besides choosing the target, this turns off the separate look into internal memory
        // below. The target folder is checked anyway, and the same map would otherwise be looked
        // up twice.
        hasCard = false;
    }
    // Relies on the storage path ending in a backslash: "\Storage Card\" gives "\Storage
    // Card\MapRegions".
    const QString mapFolder = card + QStringLiteral("MapRegions");
    if (!RapiHelper::deviceFileExists(mapFolder))
        RapiHelper::createDeviceFolder(mapFolder);

    // The device holds one raster map: the old one in either memory goes first.
    auto replaceOldMap = [&](const QString& oldMap) {
        const QMessageBox::StandardButton answer = promptMessage(PromptIcon::Question, this, title,
            tr("Die auf dem Gerät vorhandene Rasterkarte muss ausgetauscht werden. Es darf nur eine Karte auf dem "
               "Gerät sein. Die alte Rasterkarte jetzt löschen?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok);
        if (answer != QMessageBox::Ok)
            return false;
        // The old map is deleted during preparation, before the export dialog opens. Cancelling
        // that dialog later does not bring it back.
        if (!RapiHelper::deleteDeviceFile(oldMap)) {
            // The text depends on which of the two callers' file names was passed. A third map
            // file would need its own text here, as the second one serves for all other names.
            promptMessage(PromptIcon::Warning, this, title,
                mapFile == QLatin1String("Rastermaps.qvx")
                    ? tr("Die Rasterkarte Rastermaps.qvx konnte nicht gelöscht werden.")
                    : tr("Die Rasterkarte Kartello.qvx konnte nicht gelöscht werden."));
            return false;
        }
        return true;
    };
    // With the card as target, a map in internal memory must go as well, or the device would hold
    // two.
    if (hasCard && !internal.isEmpty() && RapiHelper::deviceFileExists(internal.chopped(1))) {
        const QString old = internal + QStringLiteral("MapRegions\\") + mapFile;
        // The question appears only if the file exists. A refusal ends the preparation before the
        // tree is changed.
        if (RapiHelper::deviceFileExists(old) && !replaceOldMap(old))
            return false;
    }
    // When both memories hold a map, the user is asked a second time, now for the one in the
    // target folder.
    const QString inTarget = mapFolder + QLatin1Char('\\') + mapFile;
    if (RapiHelper::deviceFileExists(inTarget) && !replaceOldMap(inTarget))
        return false;
    setTreeMode(kFixedPath);
    setTreeBasePath(mapFolder);
    setTreeTargetPath(mapFolder);
    return true;
}

// Resets the widgets that earlier devices changed, then sets format list, file name and target
// tree for this one. True lets runExport open the dialog; false means that the device was not
// found or an old map stays, and the run ends there.
bool WinMobileDeviceExportDialog::prepareForDevice(int deviceCode, int targetCode)
{
    // Stored in members because later steps read them: runExport copies the target into the job.
    device = deviceCode;
    target = targetCode;
    // A phone export or an unknown device disabled them: the next export starts usable again.
    setEnabled(true);
    setTreeEnabled(true);
    extentionLabel->setText(QStringLiteral(".k2g"));
    filenameLineEdit->setEnabled(true);
    // This list has to name what the cases below hide. A widget hidden by a new case but missing
    // here would stay hidden for the next device.
    for (QWidget* shown : std::initializer_list<QWidget*> { filesizeValueLabel, filesizeLabel, mbLabel,
             groupBoxStorageOnDevice, exportAlongALineGroupBox, exportObjectsCheckBox })
        shown->show();
    exportAlongALineGroupBox->setEnabled(true);
    auto hideSizeLabels = [this] {
        filesizeValueLabel->hide();
        filesizeLabel->hide();
        mbLabel->hide();
    };
    // Replaces the default ".k2g" label and the file name together. A name that is not editable
    // keeps the user from changing what the device side is prepared for.
    auto fixedName = [this](const QString& extension, const QString& name, bool editable) {
        extentionLabel->setText(extension);
        filenameLineEdit->setText(name);
        filenameLineEdit->setEnabled(editable);
    };
    QString found;
    switch (deviceCode) {
    case ExportKartello2Go:
        // The formats are combined as bits, so one call can offer several. The other cases offer a
        // single format.
        fillFormatList(DeviceKt2Go1 | DeviceKt2Go2 | DeviceKt2Go3);
        if (targetCode == TargetPC)
            setTreeMode(kTreeOnPc);
        else if (targetCode == TargetActiveSync) {
            setTreeBasePath(QString());
            setTreeMode(kTreeOnDevice);
        }
        return true;
    case ExportVantel:
        fillFormatList(DeviceVantelTrovel);
        if (targetCode == TargetPC)
            setTreeMode(kTreeOnPc);
        else if (targetCode == TargetActiveSync) {
            // Falls back to the App folder when the first one is missing, without testing that the
            // fallback exists.
            const QString folder = RapiHelper::deviceFileExists(QString(kVantelMaps).chopped(1))
                ? QString(kVantelMaps)
                : QString(kVantelAppMaps);
            setTreeBasePath(folder);
            setTreeTargetPath(folder);
            setTreeMode(kTreeOnDevice);
        }
        return true;
    case ExportRutego:
        fillFormatList(DeviceRutegoTrovel);
        // The drive is searched whatever targetCode says, because this device has no branch for a
        // PC folder. The same holds for the next case.
        if (!driveSearch("Maps", "TrovelPND", "Maps", "TrovelPND", false, QString(), tr("Kein Rutegogerät gefunden"),
                tr("Es konnte kein Rutego-Gerät am PC gefunden werden. Bitte verbinden Sie Ihr "
                   "Rutego-Gerät mit dem PC."),
                &found))
            return false;
        setTreeTargetPath(found);
        return true;
    case ExportMyGuide:
        fillFormatList(DeviceMyGuideBikeTrovel);
        if (!driveSearch("My Raster", "TrovelPND", "Maps", "TrovelPND", false, QString(),
                tr("Kein MyGuidegerät gefunden"),
                tr("Es konnte kein MyGuide-Gerät am PC gefunden werden. Bitte verbinden Sie Ihr "
                   "MyGuide-Gerät mit dem PC."),
                &found))
            return false;
        setTreeTargetPath(found);
        return true;
    case ExportXplova:
        fillFormatList(DeviceXplova);
        // Label and name together form "Rastermaps.qvx", the very file that
        // prepareStorageCardMapFolder looks for and replaces. The field is locked so that the two
        // cannot drift apart.
        fixedName(QStringLiteral(".qvx"), QStringLiteral("Rastermaps"), false);
        hideSizeLabels();
        if (targetCode == TargetPC)
            setTreeMode(kTreeOnPc);
        else if (targetCode == TargetActiveSync)
            return prepareStorageCardMapFolder(QStringLiteral("Rastermaps.qvx"), tr("Kartenexport auf Xplova"));
        return true;
    case ExportLowrance:
        fillFormatList(DeviceLowrance);
        if (targetCode == TargetPC)
            setTreeMode(kTreeOnPc);
        else if (targetCode == TargetDeviceDrive) {
            if (!driveSearch("Maps", "App/TrovelPND", "Maps", "App\\TrovelPND", false, QString(),
                    tr("Kein Lowrancegerät gefunden"),
                    tr("Es konnte kein Lowrance-Gerät am PC gefunden werden. Bitte verbinden Sie Ihr "
                       "Lowrance-Gerät mit dem PC."),
                    &found))
                return false;
            setTreeTargetPath(found);
        }
        return true;
    case ExportGarmin:
        fillFormatList(DeviceGarmin);
        // The common set-up has put ".k2g" into the label, which does not fit this format.
        extentionLabel->setText(QString());
        hideSizeLabels();
        groupBoxStorageOnDevice->hide();
        if (targetCode == TargetDeviceDrive) {
            // The one search that passes a marker file. Devices of this kind keep a description of
            // themselves under that name, which tells them from a drive that merely has a folder
            // of the same name.
            if (!driveSearch("CustomMaps", "Garmin", "CustomMaps", "Garmin", false,
                    QStringLiteral("Garmin\\GarminDevice.xml"), tr("Kein unterstütztes Garmingerät gefunden"),
                    tr("Es konnte kein unterstütztes Garmin-Gerät am PC gefunden werden.\nDer Kartenexport "
                       "funktioniert nur mit folgenden GPS-Geräten von Garmin:\nColorado 300/400 (ab "
                       "3.10)\nOregon 200/300/400 (ab 3.30)\nOregon 550/550t, 450/450t (ab 2.60)\nDakota "
                       "10/20 (ab 2.30).\nGPSmap 62/62s/62st, 78/78s\nEdge 800\nBitte verbinden Sie Ihr "
                       "Garmin-Gerät mit dem PC."),
                    &found))
                return false;
            setTreeTargetPath(found);
        }
        return true;
    case ExportMando:
        fillFormatList(DeviceMando);
        if (targetCode == TargetPC)
            setTreeMode(kTreeOnPc);
        else if (targetCode == TargetDeviceDrive) {
            if (!driveSearch("Maps", "App/TrovelPND", "Maps", "App\\TrovelPND", true, QString(),
                    tr("Kein Mandogerät gefunden"),
                    tr("Es konnte kein Mando-Gerät am PC gefunden werden. Bitte verbinden Sie Ihr "
                       "Mando-Gerät mit dem PC."),
                    &found))
                return false;
            setTreeTargetPath(found);
        }
        return true;
    // The braces are needed: title and text are initialised inside the case, and a jump to a later
    // label past them would not compile.
    case ExportMyNav: {
        fillFormatList(DeviceMyNav);
        fixedName(QStringLiteral(".bin"), QStringLiteral("Raster"), false);
        const QString title = tr("Kein MyNavgerät gefunden");
        const QString text
            = tr("Es konnte kein MyNav-Gerät am PC gefunden werden. Bitte verbinden Sie Ihr MyNav-Gerät mit dem PC.");
        if (targetCode == TargetPC)
            setTreeMode(kTreeOnPc);
        else if (targetCode == TargetActiveSync) {
            // Paths on the device start at its root.
            const QString fixed = QStringLiteral("\\SDMMC\\My Raster\\Kartello");
            // The parent folder proves that the device is there, so its absence ends the
            // preparation. Only the subfolder below it is created when missing.
            if (!RapiHelper::deviceFileExists(QStringLiteral("\\SDMMC\\My Raster"))) {
                promptMessage(PromptIcon::Warning, this, title, text);
                return false;
            }
            if (!RapiHelper::deviceFileExists(fixed))
                RapiHelper::createDeviceFolder(fixed);
            // The same path is set under both fixed modes, and the second mode is the one left in
            // force. The drive branch below ends in the same state.
            setTreeMode(kFixedPath);
            setTreeTargetPath(fixed);
            setTreeMode(kFixedPathAgain);
            setTreeTargetPath(fixed);
        } else if (targetCode == TargetDeviceDrive) {
            if (!driveSearch(QString(), "My Raster", QString(), "My Raster", true, QString(), title, text, &found))
                return false;
            // The search result is used as the drive's root here: "/media/nav" becomes
            // "/media/nav/My Raster/Kartello".
            const QString fixed = mapFolderOnDrive(found, QStringLiteral("My Raster/Kartello"));
            setTreeTargetPath(fixed);
            setTreeMode(kFixedPathAgain);
            setTreeTargetPath(fixed);
        }
        return true;
    }
    case ExportIbex:
        fillFormatList(DeviceVantelIbex);
        // Unlike the other ".qvx" case, the name is only a suggestion and can be edited.
        fixedName(QStringLiteral(".qvx"), QStringLiteral("Kartello"), true);
        hideSizeLabels();
        if (targetCode == TargetPC)
            setTreeMode(kTreeOnPc);
        else if (targetCode == TargetActiveSync)
            return prepareStorageCardMapFolder(QStringLiteral("Kartello.qvx"), tr("Kartenexport auf Vantel IBEX"));
        else if (targetCode == TargetDeviceDrive) {
            if (!driveSearch(QString(), "MapRegions", QString(), "MapRegions", true, QString(),
                    tr("Kein Vantel IBEX gefunden"),
                    tr("Es konnte kein Vantel IBEX am PC gefunden werden. Bitte verbinden Sie Ihr Vantel "
                       "IBEX mit dem PC."),
                    &found))
                return false;
            const QString fixed = mapFolderOnDrive(found, QStringLiteral("MapRegions"));
            setTreeTargetPath(fixed);
            setTreeMode(kFixedPathAgain);
            setTreeTargetPath(fixed);
        }
        return true;
    // A phone export has no folder to choose, so the tree is emptied and locked, and the corridor
    // and object options disappear. The start of this method makes them usable again for the next
    // device.
    case ExportPhone:
        fillFormatList(DeviceIPhone);
        fixedName(QString(), QStringLiteral("Karte"), true);
        hideSizeLabels();
        clearTree();
        setTreeEnabled(false);
        groupBoxStorageOnDevice->hide();
        exportAlongALineGroupBox->setEnabled(false);
        exportAlongALineGroupBox->hide();
        exportObjectsCheckBox->hide();
        return true;
    default:
        // An unknown device locks the whole dialog but still returns true, so runExport goes on
        // and opens it in that state. The format list is not refilled.
        setEnabled(false);
        return true;
    }
}
