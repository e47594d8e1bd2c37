// The object manager's tour transfers to and from navigation devices and their drives.
#include "OrbelGUI/objectmanager/WinObject.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/VersionControl.h"
#include "devices/WinCicloHac.h"
#include "formats/FormatFactory.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/QtUndoStack.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/SyncWidget.h"
#include "mobileexport/WinMobileDeviceExportDialog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// Where the devices keep their tours, below the drive's root.
const char* const kTourFolder = "Tracks";
// Application folder that the Lowrance, Mando and Becker transfers hand to the drive search.
const char* const kBrandFolder = "App\\TrovelPND";
const char* const kNavigatorFolder = "TrovelPND";
// Tour folders on Windows CE devices.
const char* const kVantelTracks = "\\Storage Card\\TrovelPND\\Tracks";
// Used when kVantelTracks is not on the device.
const char* const kVantelAppTracks = "\\Storage Card\\App\\TrovelPND\\Tracks";
// Key under which RapiHelper looks up the storage folder in crossoverTourFolder.
const char* const kCrossoverProfile = "Tascora";

} // namespace

// A dialog set from outside takes precedence. Otherwise the window creates one on first use, as
// its own child, and keeps it for later exports. Both have exportHost set as their host.
WinMobileDeviceExportDialog* WinObject::exportDialog()
{
    if (deviceExportDialog)
        return deviceExportDialog;
    if (!ownExportDialog) {
        ownExportDialog = new WinMobileDeviceExportDialog(this, Qt::WindowFlags());
        ownExportDialog->setHost(&exportHost);
    }
    return ownExportDialog;
}

void WinObject::setDeviceExportDialog(WinMobileDeviceExportDialog* dialog)
{
    // Null is allowed and makes exportDialog fall back to the window's own dialog.
    deviceExportDialog = dialog;
    if (dialog)
        dialog->setHost(&exportHost);
}

// The outcome of a tour export comes in one box: what the export and the copy told on the way
// (a folder that could not be made, a full drive), then the outcome.
void WinObject::reportTourExport(bool ok, PromptGathering& told)
{
    if (ok)
        told.add(PromptIcon::Information, tr("Die Tour(en) wurde erfolgreich exportiert."));
    else
        told.add(PromptIcon::Warning, tr("Die Tour(en) konnte nicht exportiert werden."));
    told.show(this, ok ? tr("Information") : tr("Fehler"));
}

// An empty subFolder means that the tours go straight into applicationFolder below the drive's
// root. acceptFixed is passed on to the drive search.
void WinObject::exportLinesToDrive(const QString& subFolder, const QString& applicationFolder, bool acceptFixed)
{
    // Declared ahead of the search and the export, because what they tell on the way belongs in
    // the box shown at the end.
    PromptGathering told;
    QString folder
        = WinMobileDeviceExportDialog::findDeviceFolder(subFolder, applicationFolder, acceptFixed, QString());
    // Without a tour folder the search answers the drive's root; the tours go into the folder found there.
    if (subFolder.isEmpty() && !folder.isEmpty())
        folder = QDir(folder).filePath(applicationFolder);
    // When no drive was found, the folder is still empty here: the export gets it that way, and
    // its result decides the message.
    reportTourExport(exportDialog()->exportSelectedLines(folder, 0, true), told);
}

void WinObject::slotExportLinesToLowranceDevice()
{
    exportLinesToDrive(kTourFolder, kBrandFolder, false);
}

void WinObject::slotExportLinesToMandoDevice()
{
    // Mando is the one export here that also accepts fixed drives; its import does the same.
    exportLinesToDrive(kTourFolder, kBrandFolder, true);
}

void WinObject::slot_Becker_Export()
{
    exportLinesToDrive(kTourFolder, kBrandFolder, false);
}

void WinObject::slotExportLinesToRemovableDrive()
{
    exportLinesToDrive(kTourFolder, kNavigatorFolder, false);
}

void WinObject::slot_IBEX_Export()
{
    // With no tour folder given, a drive found at E:/ receives the tours in E:/GPXImport.
    exportLinesToDrive(QString(), QStringLiteral("GPXImport"), false);
}

// Receives the file chosen in either kind of picker. It copies the file to a temporary folder,
// imports the copy as a tour and reports the outcome in one box. The mode tells whether the path
// lies on a Windows CE device or on a drive.
void WinObject::slotPDAGPXSelected(QString* path, PDAWidget::TransferMode mode)
{
    // Nothing chosen ends silently, without a failure message.
    if (!path || path->isEmpty())
        return;
    // Device paths use backslashes and drive paths may use slashes, so the later of the two
    // separates folder and name. For "\My\a.gpx" cut is 3 and the name starts at 4. Without a
    // separator cut is -1 and the whole path is the name.
    const int cut = std::max(path->lastIndexOf(QLatin1Char('\\')), path->lastIndexOf(QLatin1Char('/')));
    const QString fileName = path->mid(cut + 1);
    // A private folder of its own: a file left in the shared temporary folder can neither block the
    // copy nor be put in its place by someone else.
    QTemporaryDir temporary;
    // Stays false when the temporary folder, the copy or the import fails, so all three end in the
    // same warning.
    bool ok = false;
    // A path that ends in a separator has no file name and counts as a failure.
    if (temporary.isValid() && !fileName.isEmpty()) {
        WaitCursorScope wait;
        const QString copy = temporary.filePath(fileName);
        // The device path is put together again with a backslash before the name. The lower bound
        // of 0 matters when there is no separator: left() with a negative count returns the whole
        // string, and "a.gpx" would become "a.gpx\a.gpx" instead of "\a.gpx".
        const bool copied = mode == PDAWidget::RapiTransfer
            ? RapiHelper::copyFromDevice(
                path->left(std::max(cut, 0)) + QLatin1Char('\\') + fileName, copy, nullptr, false, false)
            : QFile::copy(*path, copy);
        if (copied) {
            // Import type 0 is GPX, whatever suffix the chosen file has.
            ok = FormatFactory::importInstance()->importFile(0, copy);
            QFile::remove(copy);
            // Undo steps are snapshots of the object list: an undo from before the import would take
            // the imported tour out again.
            if (QtUndoStack* stack = QtUndoStack::instance())
                stack->clear();
            // Sent even if the import failed, so the list and both views match whatever the reader
            // left behind.
            GeoObjectManager::instance()->sendSigObjectListChanged();
            emit sigUpdate2D();
            emit sigUpdate3D();
        }
    }
    if (ok)
        promptMessage(PromptIcon::Information, this, tr("Information"), tr("Die Tour wurde erfolgreich importiert."));
    else
        promptMessage(PromptIcon::Warning, this, tr("Fehler"), tr("Die Tour konnte nicht importiert werden."));
}

// Prefers the folder directly on the storage card. The other path is returned without a check that
// it exists.
QString WinObject::vantelTourFolder()
{
    return RapiHelper::deviceFileExists(kVantelTracks) ? QString(kVantelTracks) : QString(kVantelAppTracks);
}

QString WinObject::crossoverTourFolder()
{
    // The name is appended directly, so the separator has to come from storageFolder.
    return RapiHelper::storageFolder(kCrossoverProfile) + QStringLiteral("GPXTracks");
}

void WinObject::slotExportLinesToVantelDevice()
{
    PromptGathering told;
    // The last argument is false for folders on a Windows CE device, while exportLinesToDrive
    // passes true for drives.
    reportTourExport(exportDialog()->exportSelectedLines(vantelTourFolder(), 0, false), told);
}

void WinObject::slotExportLinesToVantelCrossoverDevice()
{
    PromptGathering told;
    const QString folder = crossoverTourFolder();
    // The tour folder may not exist on the device yet. The result of creating it is not examined;
    // the export's own result decides the message.
    if (!RapiHelper::deviceFileExists(folder))
        RapiHelper::createDeviceFolder(folder);
    WinMobileDeviceExportDialog* dialog = exportDialog();
    // The dialog is shared with the other exports, so its device type is changed just for this
    // run. Keep the restoring call on every path if a return is added in between.
    const int before = dialog->deviceType();
    dialog->setDeviceType(ExportXplova);
    const bool ok = dialog->exportSelectedLines(folder, 0, false);
    dialog->setDeviceType(before);
    reportTourExport(ok, told);
}

// Picks a tour on a connected Windows CE device. A null deviceFolders passes no folders to the
// picker.
void WinObject::openTourPicker(const QString& title, QStringList* deviceFolders)
{
    auto* picker = new PDAWidget(this, Qt::WindowFlags(), deviceFolders);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setWindowTitle(title);
    picker->setModal(true);
    connect(picker, &PDAWidget::sigFileSelected, this, &WinObject::slotPDAGPXSelected);
    // The picker deletes itself on close, but one that was never shown is never closed, so it is
    // deleted here.
    if (!picker->showIfConnected())
        picker->deleteLater();
}

// The counterpart of openTourPicker for drives: it begins in the folder found by the same search
// that the tour exports use.
void WinObject::openDriveTourPicker(const QString& title, const QString& applicationFolder, bool acceptFixed)
{
    auto* picker = new PDAWidget(this, Qt::WindowFlags(), nullptr);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    picker->setWindowTitle(title);
    picker->setModal(true);
    // This mode comes back with the chosen file and makes slotPDAGPXSelected copy with QFile
    // instead of through RapiHelper.
    picker->setTransferMode(PDAWidget::DriveTransfer);
    picker->setStartPaths(
        { WinMobileDeviceExportDialog::findDeviceFolder(kTourFolder, applicationFolder, acceptFixed, QString()) });
    connect(picker, &PDAWidget::sigFileSelected, this, &WinObject::slotPDAGPXSelected);
    picker->showIfConnected();
}

void WinObject::slotImportLineFromVantelDevice()
{
    openTourPicker(tr("PND Tourimport"), nullptr);
}

void WinObject::slotImportLineFromVantelCrossoverDevice()
{
    // The same folder that the tour export writes to, so exported tours can be found again here.
    QStringList folders { crossoverTourFolder() };
    openTourPicker(tr("PND Tourimport"), &folders);
}

void WinObject::slotImportLineFromLowranceDevice()
{
    openDriveTourPicker(tr("PND Tourimport"), kBrandFolder, false);
}

void WinObject::slotImportLineFromMandoDevice()
{
    openDriveTourPicker(tr("PND Tourimport"), kBrandFolder, true);
}

void WinObject::slot_Becker_Import()
{
    openDriveTourPicker(tr("Becker Tourimport"), kBrandFolder, false);
}

void WinObject::slotImportLineFromRemovableDrive()
{
    openDriveTourPicker(tr("PND Tourimport"), kNavigatorFolder, false);
}

// The map slots from here on differ only in the format and the target they pass on, and they
// return what startExport returns. TargetPC, TargetActiveSync and TargetDeviceDrive select where
// the map goes.
bool WinObject::slotExportMapToPDA()
{
    return exportDialog()->startExport(ExportKartello2Go, TargetActiveSync);
}
bool WinObject::slotKt2GoExportMapToPC()
{
    return exportDialog()->startExport(ExportKartello2Go, TargetPC);
}
bool WinObject::slotExportMapToVantelDevice()
{
    return exportDialog()->startExport(ExportVantel, TargetActiveSync);
}
bool WinObject::slotVantelExportMapToPC()
{
    return exportDialog()->startExport(ExportVantel, TargetPC);
}
bool WinObject::slot_Becker_Map2PC()
{
    // The Becker slots use the Vantel format; the one for the device writes to its drive rather
    // than through ActiveSync.
    return exportDialog()->startExport(ExportVantel, TargetPC);
}
bool WinObject::slot_Becker_Map2Mobile()
{
    return exportDialog()->startExport(ExportVantel, TargetDeviceDrive);
}
bool WinObject::slotRutegoExportMapToPC()
{
    return exportDialog()->startExport(ExportRutego, TargetPC);
}
bool WinObject::slotMyGuideExportMapToPC()
{
    return exportDialog()->startExport(ExportMyGuide, TargetPC);
}
bool WinObject::slotExportMapToVantelCrossoverDevice()
{
    return exportDialog()->startExport(ExportXplova, TargetActiveSync);
}
bool WinObject::slotVantelCrossoverExportMapToPC()
{
    return exportDialog()->startExport(ExportXplova, TargetPC);
}
bool WinObject::slotExportMapToLowranceDevice()
{
    return exportDialog()->startExport(ExportLowrance, TargetDeviceDrive);
}
bool WinObject::slotLowranceExportMapToPC()
{
    return exportDialog()->startExport(ExportLowrance, TargetPC);
}
bool WinObject::slotExportMapToMandoDevice()
{
    return exportDialog()->startExport(ExportMando, TargetDeviceDrive);
}
bool WinObject::slotMandoExportMapToPC()
{
    return exportDialog()->startExport(ExportMando, TargetPC);
}
bool WinObject::slotExportMapToMyNavDevice()
{
    return exportDialog()->startExport(ExportMyNav, TargetActiveSync);
}
bool WinObject::slotExportMapToMyNavDeviceUSB()
{
    return exportDialog()->startExport(ExportMyNav, TargetDeviceDrive);
}
bool WinObject::slotExportMapToMyNavPC()
{
    return exportDialog()->startExport(ExportMyNav, TargetPC);
}
bool WinObject::slot_IBEX_Map2Mobile()
{
    return exportDialog()->startExport(ExportIbex, TargetDeviceDrive);
}
bool WinObject::slot_IBEX_Map2PC()
{
    return exportDialog()->startExport(ExportIbex, TargetPC);
}
bool WinObject::exportMapToPhone(QBuffer* buffer)
{
    // The one map export that hands a buffer to the dialog.
    return exportDialog()->startExport(ExportPhone, TargetPhone, buffer);
}

void WinObject::slotExportMapToGarminGPSDevice()
{
    const VersionControl* product = VersionControl::instance();
    // The same condition as in slotSwitchProduct, so a call that does not come through the menu is
    // bound by it too.
    if (product->ventoraLite() || !product->garminGpsMapExport())
        return;
    exportDialog()->startExport(ExportGarmin, TargetDeviceDrive);
}

void WinObject::slotCicloHacImport()
{
    WinCicloHac dialog;
    dialog.run();
}

// The sync window is created on first use and kept, so later calls show the same one again. The
// result is that of showIfConnected.
bool WinObject::slotPathToPDA()
{
    if (!syncWidget) {
        syncWidget = new SyncWidget(this, Qt::WindowFlags());
        syncWidget->setWindowTitle(tr("Dateiabgleich mit mobilem Gerät"));
        syncWidget->setModal(true);
        syncWidget->setWindowIcon(windowIcon());
    }
    return syncWidget->showIfConnected();
}

void WinObject::slot_IPhoneConnect()
{
    iPhoneConnect->startSearch();
}

void WinObject::slot_AndroidConnect()
{
    androidConnect->startSearch();
}
