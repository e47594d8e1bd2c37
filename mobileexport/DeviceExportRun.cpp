// The export run of the device export dialog: prepare for the device, run the dialog, build the
// job, hand it to the export driver, then take the section's tours and points along.
#include "mobileexport/WinMobileDeviceExportDialog.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/RapiLibrary.h"
#include "mobileexport/WinGammaAdjustment.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include <memory>

namespace {

// Export type indexes of the track formats.
constexpr int kGpxFormatCode = 0;
constexpr int kPthFormatCode = 3;

const char* const kVantelTourFolder = "\\Storage Card\\TrovelPND\\Tracks";
const char* const kVantelAppTourFolder = "\\Storage Card\\App\\TrovelPND\\Tracks";

// The formats whose maps never take the section's objects along.
bool exportsMapOnly(int format)
{
    // DeviceNone is listed with the three DeviceKt2Go formats, so without a format the objects
    // check box stays visible in runExport. A new format counts as map-only until it is added
    // here.
    return format != DeviceKt2Go1 && format != DeviceKt2Go2 && format != DeviceKt2Go3 && format != DeviceNone;
}

// The device's code of the map coordinate system (0 "GK", 1 "UTM", 2 "GEO", 3 "LUREF", 4 "CH1903",
// 5 "BMN").
int exportCoordinateSystem(int system)
{
    // The three systems in the middle pass through unchanged, which holds the device's codes only
    // while csLUREF, csCH1903 and csBMN are 3, 4 and 5. A system not listed falls back to 0.
    switch (system) {
    case csGEO:
        return 2;
    case csUTM:
        return 1;
    case csLUREF:
    case csCH1903:
    case csBMN:
        return system;
    default:
        return 0;
    }
}

} // namespace

// Checks what must hold before the dialog appears and then leaves the run to runExport. False
// covers a missing connection, a cancelled dialog and a failed export alike, so the caller cannot
// tell them apart.
bool WinMobileDeviceExportDialog::startExport(int deviceCode, int targetCode, QBuffer* buffer)
{
    if (gammaWindow)
        gammaWindow->slotStandard();
    // These three targets are not reached over RAPI, so they skip the test. The connection object
    // ends with this block and is not handed to runExport; it just proves that a connection can be
    // opened.
    if (targetCode != TargetPC && targetCode != TargetDeviceDrive && targetCode != TargetPhone) {
        RapiConnection connection;
        if (!connection.open) {
            promptMessage(PromptIcon::Warning, this, tr("Fehler"),
                tr("Es konnte keine Verbindung zum mobilen Gerät hergestellt werden."));
            return false;
        }
    }
    return runExport(deviceCode, targetCode, buffer);
}

// Runs in a fixed order: prepareForDevice sets target and widgets, the block below resets what an
// earlier run left, the dialog collects the choices, and the job is built after it is accepted.
// Building the job earlier would miss the user's input.
bool WinMobileDeviceExportDialog::runExport(int deviceCode, int targetCode, QBuffer* buffer)
{
    if (!prepareForDevice(deviceCode, targetCode))
        return false;
    {
        // The scope object limits the wait cursor to this block, so that it is gone when the
        // dialog opens for input.
        WaitCursorScope waiting;
        // A line left from an earlier run would otherwise produce a corridor below, although the
        // combo box starts on the whole map.
        line = nullptr;
        // Both sections start equal, at the visible area. Without a host they are a
        // default-constructed box.
        initialSection = section = exportHost ? exportHost->visibleArea() : BBox2D();
        const MapExportSource source = currentSource();
        exportMetersPerPixel = source.exportMetersPerPixel;
        updateSizeInfo(false);

        exportAlongALineGroupBox->setEnabled(false);
        exportAlongALineGroupBox->setChecked(false);
        // The list of an earlier run names objects that may be gone since; the combo box's signals
        // below redraw the preview from it.
        sectionObjects.clear();
        chooseLineComboBox->clear();
        // This entry must come first: index 0, selected a few lines below, stands for the whole
        // map without a line.
        chooseLineComboBox->addItem(tr("-- Ganze Karte --"));
        sectionObjects = collectSectionObjects();
        chooseLineComboBox->setCurrentIndex(0);
        exportObjectsCheckBox->setChecked(!sectionObjects.empty());
        exportObjectsCheckBox->setEnabled(!sectionObjects.empty());
        if (exportsMapOnly(format)) {
            // Hiding is not enough, because the code after the export asks isChecked() and not
            // whether the box is visible. A hidden but checked box would still send the objects
            // along.
            exportObjectsCheckBox->setChecked(false);
            exportObjectsCheckBox->hide();
        } else {
            exportObjectsCheckBox->show();
        }
        drawPreview();
    }
    if (promptExecDialog(this) != QDialog::Accepted)
        return false;

    // Fetched again because the first source ended with its block and the dialog has run since.
    const MapExportSource source = currentSource();
    exporter.setMeterProPixel(source.exportMetersPerPixel);

    // The exporter gets a plain pointer to the job, and exportSectionObjects reads target and
    // folder from it afterwards, so the job has to live until the end of this method.
    auto job = std::make_unique<MobileExportJob>();
    job->target = target;
    job->deviceType = format;
    job->fileName = filenameLineEdit->text().trimmed();
    // The comparison ignores case, so no second extension is added: with ".qvx", "Rastermaps"
    // becomes "Rastermaps.qvx", while "Rastermaps.QVX" stays as typed.
    const QString extension = formatExtension(format);
    if (!extension.isEmpty() && !job->fileName.endsWith(extension, Qt::CaseInsensitive))
        job->fileName += extension;
    job->folder = treeTargetPath().trimmed();
    job->section = section;
    job->coordinateSystem = exportCoordinateSystem(CoordManager::instance()->mapSystem());
    job->coordinateZone = CoordManager::instance()->mapZone();
    // The list index is the power of two: entry 0 gives 1, entry 1 gives 2, entry 2 gives 4. This
    // needs a selected entry, since -1 is no valid shift count, and entries ordered by halved
    // resolution.
    job->resolutionDivisor = 1 << resolutionComboBox->currentIndex();
    if (gammaWindow) {
        job->brightnessAll = gammaWindow->getBrightnessAll();
        job->brightnessGreen = gammaWindow->getBrightnessGreen();
    }
    // Stays null when no line is chosen, which is how exportMap learns that there is no corridor.
    // It is declared outside the condition so that it outlives the call.
    std::unique_ptr<ExportCorridor> corridor;
    if (line) {
        corridor = std::make_unique<ExportCorridor>();
        corridor->points = line->mapPositions();
        corridor->bounds = line->boundingBox();
        corridor->width = corridorWidth;
    }

    exporter.setDataBasisName(source.dataBasisName);
    exporter.setBackgroundColour(source.backgroundRed, source.backgroundGreen, source.backgroundBlue);
    exporter.setMapFile(source.mapFile);
    exporter.setMeterProPixel(source.exportMetersPerPixel);
    exporter.exportLevel = source.exportLevel;
    exporter.setTextureTree(source.textureTree);
    exporter.levelCount = source.levelCount;
    exporter.modelBox = source.modelBox;
    exporter.maxExportTiles = source.maxExportTiles;
    // MobileDeviceExport::programPath joins folder and program name without a separator, so
    // "/opt/tools" must become "/opt/tools/". An empty folder stays empty, because that makes
    // programPath search PATH.
    QString tools = source.toolFolder;
    if (!tools.isEmpty() && !tools.endsWith(QLatin1Char('/')))
        tools += QLatin1Char('/');
    exporter.programFolder = tools.toStdString();
    exporter.gpsExportCopyright = format == DeviceGarmin ? source.gpsMapExportCopyright.toStdString() : std::string();

    const bool mapDone = exporter.exportMap(job.get(), corridor.get(), buffer, source.productName);
    // Starts as true so that a run without objects returns the result of the map alone.
    bool objectsDone = true;
    if (mapDone) {
        // Objects follow only a finished map. DeviceIPhone matches neither this condition nor the
        // next one, so its success is not announced here.
        if (exportObjectsCheckBox->isChecked() && !sectionObjects.empty() && format != DeviceIPhone) {
            QString log;
            objectsDone = exportSectionObjects(*job, log);
            // The log follows the text: the prompt layer's boxes carry no detailed text.
            promptMessage(PromptIcon::Information, this, tr("Objektexport"),
                objectsDone ? tr("Der Export der Karte und der Objekte war erfolgreich.")
                            : tr("Der Export der Objekte ist ganz oder teilweise fehlgeschlagen. "
                                 "Überprüfen Sie bitte das Exportprotokoll.")
                        + QStringLiteral("\n\n") + log);
        } else if (!exportObjectsCheckBox->isChecked() && format != DeviceIPhone) {
            promptMessage(PromptIcon::Information, nullptr, tr("Information"), tr("Der Kartenexport war erfolgreich."));
        }
    } else {
        promptMessage(PromptIcon::Warning, nullptr, tr("Fehler"), tr("Der Kartenexport war nicht erfolgreich."));
    }
    return mapDone && objectsDone;
}

// Picks the file format and folder by device format, then writes the paths one by one. Failures
// are added to the log, which the caller shows to the user; the return value says whether all
// attempted exports succeeded.
bool WinMobileDeviceExportDialog::exportSectionObjects(const MobileExportJob& job, QString& log)
{
    // These two formats take all objects in one project file; the others below get one track file
    // per path.
    if (format == DeviceKt2Go2 || format == DeviceKt2Go3)
        return exportProjectFile(job, log);

    int formatCode = kGpxFormatCode;
    QString folder = job.folder;
    switch (format) {
    case DeviceKt2Go1:
        formatCode = kPthFormatCode;
        break;
    case DeviceVantelTrovel:
        // Over ActiveSync the tracks go to a device folder of their own instead of the map folder.
        // The first folder wins if it exists; the second is taken without a check. For other
        // targets the job's folder stays.
        if (job.target == TargetActiveSync)
            folder = RapiHelper::deviceFileExists(kVantelTourFolder) ? QString(kVantelTourFolder)
                                                                     : QString(kVantelAppTourFolder);
        break;
    case DeviceLowrance:
        if (job.target == TargetActiveSync)
            folder = kVantelAppTourFolder;
        break;
    case DeviceRutegoTrovel:
    case DeviceMyGuideBikeTrovel:
        folder = findDeviceFolder(QStringLiteral("Tracks"), QStringLiteral("TrovelPND"), false, QString());
        break;
    default:
        // Formats without object export count as done, so that the map's success is not turned
        // into a failure.
        return true;
    }
    bool done = true;
    for (KtGeoObject* object : sectionObjects) {
        // Objects other than paths are passed over without a log entry and do not affect the
        // result.
        if (object->type() != GEO_PATH)
            continue;
        // A failed object does not stop the loop. With three paths of which the second fails, the
        // third is still written, the log names one object and the result is false.
        if (!exportObject(object, folder, formatCode, job.target)) {
            log += tr("Das Objekt") + QLatin1Char(' ') + object->name() + QLatin1Char(' ')
                + tr("wurde nicht exportiert.") + QLatin1Char('\n');
            done = false;
        }
    }
    return done;
}

bool WinMobileDeviceExportDialog::exportProjectFile(const MobileExportJob& job, QString& log)
{
    const QString failed = tr("Die Objekte konnten nicht im Dateiformat YQT exportiert werden.") + QLatin1Char('\n');
    QString name = filenameLineEdit->text();
    // Another suffix is kept and the new one appended: "tour" becomes "tour.yqt", "tour.k2g"
    // becomes "tour.k2g.yqt", and "tour.YQT" stays.
    const QString suffix = QFileInfo(name).suffix();
    if (suffix.isEmpty() || suffix.compare(QLatin1String("yqt"), Qt::CaseInsensitive) != 0)
        name += QStringLiteral(".yqt");
    const QList<KtGeoObject*> objects(sectionObjects.begin(), sectionObjects.end());
    bool done = false;
    if (job.target == TargetActiveSync) {
        // Written in a private folder first: the shared temporary folder may hold anyone's file.
        QTemporaryDir temporary;
        // Only the bare file name is used inside the temporary folder. QTemporaryDir deletes the
        // folder at the end of this block, so the copy to the device has to happen within it.
        const QString local = temporary.filePath(QFileInfo(name).fileName());
        if (!temporary.isValid() || !exportHost || !exportHost->saveObjects(local, objects))
            log += failed;
        else
            done = RapiHelper::copyToDevice(local, job.folder + QLatin1Char('\\') + name, nullptr, false, false);
    } else {
        // Local paths are joined with a slash, the device path above with a backslash.
        const QString fullName = job.folder + QLatin1Char('/') + name;
        if (QFileInfo::exists(fullName)) {
            const QMessageBox::StandardButton answer
                = promptMessage(PromptIcon::Question, this, tr("Datei existiert bereits"),
                    tr("Eine Datei mit dem folgenden Dateinamen existiert bereits: ") + fullName + QLatin1Char(' ')
                        + tr("Wollen Sie diese überschreiben?"),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::No);
            // No and Cancel are both a refusal, and No is the default button, so a hasty Enter
            // keeps the existing file. The refusal returns false, and runExport then shows the log
            // with the failure text.
            if (answer != QMessageBox::Yes) {
                log += tr("Der Export der folgenden Datei wurde vom Benutzer abgebrochen:") + QLatin1Char(' ')
                    + fullName + QLatin1Char('\n');
                log += failed;
                return false;
            }
        }
        done = exportHost && exportHost->saveObjects(fullName, objects);
    }
    if (!done)
        log += failed;
    return done;
}
