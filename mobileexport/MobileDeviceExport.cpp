/*
 * Runs the export of one map section for a mobile device, from the questions before the work to
 * the transfer onto a Windows CE device. exportMap keeps the job and corridor, settles which
 * device files may be replaced and hands an ExportArea to the road of the device type. The default
 * road gets an output opened in a private work folder, which must be finished before it is
 * delivered. resultPath links opening, finishing and delivery, and the list of agreed replacements
 * carries the user's answer from before the computation to the transfer after it.
 */
#include "mobileexport/MobileDeviceExport.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "mapdata/blob/blobContainer.h"
#include "mapdata/blob/blobObject.h"
#include "mobileexport/DeviceDelivery.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/RapiLibrary.h"
#include "mobileexport/WorkFolders.h"
#include "platform/media/DriveList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <algorithm>

MobileDeviceExport::MobileDeviceExport() = default;

// The output is closed first because its file lies in the work folder that is removed next.
MobileDeviceExport::~MobileDeviceExport()
{
    closeOutputFile();
    dropOutputWork();
}

// Clearing the name makes a second call do nothing, so both the destructor and openOutputFile can
// call it freely.
void MobileDeviceExport::dropOutputWork()
{
    if (outputWork.empty())
        return;
    WorkFolders::release(outputWork);
    outputWork.clear();
}

void MobileDeviceExport::setBackgroundColour(int red, int green, int blue)
{
    backgroundRed = red;
    backgroundGreen = green;
    backgroundBlue = blue;
}

namespace {

// The macro only marks the text for the translation files; the lookup happens in tr() at the time
// of use, when the translator is installed.
const char* const kDeviceExportNoConnectionText = QT_TRANSLATE_NOOP("MobileDeviceExport",
    "Es konnte keine Verbindung zum mobilen Gerät hergestellt werden. Bitte überprüfen Sie ob Ihr mobiles Gerät "
    "angeschlossen ist und Microsoft ActiveSync bzw. das Windows Mobile-Gerätecenter aktiv sind.");
const char* const kDeviceExportNoCapacityText
    = QT_TRANSLATE_NOOP("MobileDeviceExport", "Kapazitäten konnten nicht vom mobilen Gerät ermittelt werden!");

} // namespace

// Job and corridor are kept as plain pointers and must stay alive as long as this object may use
// them. The order matters: connection, then the files on the device, then the road, so that a
// refusal costs no computing time.
bool MobileDeviceExport::exportMap(
    MobileExportJob* exportJob, ExportCorridor* exportCorridor, QIODevice* phoneBuffer, const QString& productText)
{
    job = exportJob;
    corridor = exportCorridor;
    if (!job)
        return false;
    // Only a probe: the connection object lives for this block, and later steps open their own.
    if (job->target == TargetActiveSync) {
        RapiConnection connection;
        if (!connection.open) {
            promptMessage(PromptIcon::Warning, nullptr, tr("Fehler"), tr(kDeviceExportNoConnectionText));
            return false;
        }
    }
    // Every road that puts its result onto the Windows CE device asks about the files there before
    // its work, once: never after the computation, under the transfer's progress window.
    if (job->target == TargetActiveSync && job->deviceType != DeviceGarmin && job->deviceType != DeviceIPhone
        && !prepareDeviceFolder(job->folder, job->fileName)) {
        // A read-only file was already reported in a box by confirmDeviceReplacement, so a second
        // one is left out.
        if (deviceReplacement != DeviceReplacement::ReadOnly)
            promptMessage(PromptIcon::Warning, nullptr, tr("Warnung"),
                tr("Die Datei konnte nicht auf dem mobilen Gerät angelegt werden."));
        return false;
    }
    ExportArea area;
    area.section = job->section;
    area.brightnessAll = job->brightnessAll;
    area.brightnessGreen = job->brightnessGreen;
    area.resolutionDivisor = job->resolutionDivisor;
    // Copied by value, so a road can change its area without touching the caller's corridor.
    // Without a corridor the area keeps its default one.
    if (corridor)
        area.corridor = *corridor;
    switch (job->deviceType) {
    case DeviceXplova:
        return runRasterMapCompiler(area);
    case DeviceGarmin:
        return runGarminMapExport(area);
    case DeviceMyNav:
        return runRasterArchiver(area);
    case DeviceVantelIbex:
        return runMapCompiler(area);
    case DeviceIPhone:
        return runPhoneMapExport(area, phoneBuffer, productText);
    default:
        break;
    }
    // For the Windows CE target the question was already asked by prepareDeviceFolder; here only
    // local folders are looked at.
    if (job->target != TargetActiveSync && !confirmOverwrite(job->folder, job->fileName)) {
        promptMessage(PromptIcon::Warning, nullptr, tr("Warnung"), tr("Die Datei konnte nicht angelegt werden."));
        return false;
    }
    // Reports no failure itself: when no output could be made, both output pointers stay empty and
    // writeToOutput answers false.
    openOutputFile();
    return runContainerExport(area);
}

// Leaves at most one of the two outputs set: the blob for DeviceKt2Go1, the container for the
// other types that come here.
void MobileDeviceExport::openOutputFile()
{
    if (!job)
        return;
    if (job->target != TargetActiveSync && job->target != TargetPC && job->target != TargetDeviceDrive)
        return;
    // These three steps must come before resultPath is set anew: removeResultFiles still works on
    // the path of the previous run, and that file has to be closed before it and its folder go.
    closeOutputFile();
    removeResultFiles();
    dropOutputWork();
    // The container is made in a work folder of its own and delivered when whole: an old map of
    // the same name stays until then.
    outputWork = makeWorkFolder();
    // The work folder ends in a separator, so the file name is simply appended. An empty folder
    // name gives an empty path, which ends the method; makeWorkFolder has already told the user.
    resultPath = outputWork.empty() ? QString() : QFile::decodeName(outputWork.c_str()) + job->fileName;
    if (resultPath.isEmpty())
        return;
    const QByteArray path = QFile::encodeName(resultPath);
    if (job->deviceType == DeviceKt2Go1) {
        outputBlob = std::make_unique<blobObject>(path.constData(), true, false);
    } else {
        outputContainer = std::make_unique<blobContainer>(path.constData(), 2, 0);
        outputContainer->reserveBuckets(1);
    }
}

// Container entries and raw blob bytes share this one call, so the caller need not know which
// output is open. The blob reports failure as -1, which is turned into false here.
bool MobileDeviceExport::writeToOutput(const void* data, int length)
{
    if (outputContainer)
        return outputContainer->addEntry(nullptr, data, length, false, true);
    if (outputBlob)
        return outputBlob->blobwrite(data, length, false) != -1;
    return false;
}

// Success has to be read here, because closeOutputFile drops the result of closing. After an
// explicit close the container is no longer open, so the call below merely frees it. With no
// output at all the answer is false.
bool MobileDeviceExport::finishOutputFile()
{
    bool result = false;
    if (outputContainer)
        result = outputContainer->isOpen() && outputContainer->close();
    else if (outputBlob)
        result = outputBlob->isValid() && outputBlob->flush();
    closeOutputFile();
    return result;
}

void MobileDeviceExport::closeOutputFile()
{
    outputBlob.reset();
    if (outputContainer && outputContainer->isOpen())
        outputContainer->close();
    outputContainer.reset();
}

// Entries of equal index in both lists belong together, so the two must grow in step.
void MobileDeviceExport::addResultFiles(const QString& destination, QStringList& sources, QStringList& targets) const
{
    sources << resultPath;
    targets << destination;
    if (job && job->deviceType == DeviceKt2Go1) {
        const QString directory = blobDirectoryOf(resultPath);
        sources << directory;
        // The suffix is what the directory's path has beyond the result's: "/t/K/map.bin.blobDir"
        // less the 12 characters of "/t/K/map.bin" leaves ".blobDir", which is put behind the
        // destination.
        targets << destination + directory.mid(resultPath.size());
    }
}

QString MobileDeviceExport::blobDirectoryOf(const QString& dataPath)
{
    return QFile::decodeName(blobObject::directoryPathFor(QFile::encodeName(dataPath).toStdString()).c_str());
}

// Removes the data file and its directory file in either spelling, as both can exist side by side
// on a file system that tells upper from lower case. A folder of the same name is left alone.
void MobileDeviceExport::removeResultFiles()
{
    if (resultPath.isEmpty())
        return;
    if (QFileInfo(resultPath).isFile())
        QFile::remove(resultPath);
    const QString directory
        = QFile::decodeName(blobObject::directoryPathFor(QFile::encodeName(resultPath).toStdString()).c_str());
    if (QFileInfo(directory).isFile())
        QFile::remove(directory);
    if (QFileInfo(resultPath + ".blobdir").isFile())
        QFile::remove(resultPath + ".blobdir");
}

bool MobileDeviceExport::confirmOverwrite(const QString& folder, const QString& name)
{
    if (!QFileInfo::exists(folder + QDir::separator() + name))
        return true;
    return promptMessage(PromptIcon::Question, nullptr, tr("Achtung"),
               tr("Eine Datei mit diesem Dateinamen existiert bereits. Wollen Sie die vorhandene Datei "
                  "überschreiben?"),
               QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::No;
}

// Lists the files that might be written, whether or not they exist yet. For DeviceMyNav that is
// four archives, though copyResultToDevice later leaves out the last three where they were not
// made.
QStringList MobileDeviceExport::deviceTargetsFor(const QString& folder, const QString& name) const
{
    const QString path = folder + '\\' + name;
    QStringList targets { path };
    const int type = job ? job->deviceType : DeviceNone;
    if (type == DeviceKt2Go1) {
        targets << path + QStringLiteral(".blobDir");
    } else if (type == DeviceMyNav) {
        // Cuts off the 10 characters of the fixed file name: "\Maps\raster.bin" leaves "\Maps\".
        // The job must carry exactly this name, or the cut falls in the wrong place.
        const QString stem = path.left(path.size() - 10); // "raster.bin"
        for (const char* archive : { "Img00000.mnr", "Img00001.mnr", "Img00002.mnr", "Img00003.mnr" })
            targets << stem + QLatin1String(archive);
    } else if (type == DeviceVantelIbex) {
        const QString stem = path.left(path.size() - 12); // "Kartello.qvx"
        targets << stem + QStringLiteral("Kartello.bbs") << stem + QStringLiteral("Kartello.zls");
    }
    return targets;
}

// The caller must hold an open connection while this runs. A single read-only file ends it before
// the question is put, since the files are replaced as a set.
MobileDeviceExport::DeviceReplacement MobileDeviceExport::confirmDeviceReplacement(const QStringList& targets)
{
    RapiLibrary* rapi = RapiLibrary::instance();
    QStringList there;
    for (const QString& target : targets) {
        const uint32_t attributes = rapi->fileAttributes(RapiLibrary::devicePath(target).data());
        // This value stands for no attributes at all, which is taken as a file that is not there.
        if (attributes == CE_INVALID_ATTRIBUTES)
            continue;
        if (attributes & CE_ATTRIBUTE_READONLY) {
            promptMessage(PromptIcon::Information, nullptr, RapiHelper::tr("Achtung"),
                RapiHelper::tr("Die Datei ist schon vorhanden und schreibgeschützt. Daher kann diese nicht "
                               "überschrieben werden. Der Vorgang wird abgebrochen."));
            return DeviceReplacement::ReadOnly;
        }
        there << target;
    }
    if (there.isEmpty())
        return DeviceReplacement::Nothing;
    // Any existing file is asked about, whatever its other attributes.
    if (promptMessage(PromptIcon::Question, nullptr, tr("Achtung"), tr("Vorhandene Datei überschreiben?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton)
        != QMessageBox::Yes)
        return DeviceReplacement::Refused;
    // Appended, not assigned: the call from copyResultToDevice adds late arrivals to what was
    // agreed before the work. The paths are later compared as text, so they must be built the same
    // way in both places.
    agreedDeviceReplacements += there;
    return DeviceReplacement::Agreed;
}

bool MobileDeviceExport::prepareDeviceFolder(const QString& folder, const QString& rawName)
{
    // The answers of an earlier export are dropped first, or its agreed files would be overwritten
    // now without a question.
    deviceReplacement = DeviceReplacement::Nothing;
    agreedDeviceReplacements.clear();
    RapiConnection connection;
    if (!connection.open) {
        promptMessage(PromptIcon::Warning, nullptr, tr("Fehler"), tr(kDeviceExportNoConnectionText));
        return false;
    }
    const QString name = rawName.trimmed();
    if (folder.isEmpty())
        return false;
    RapiLibrary* rapi = RapiLibrary::instance();
    uint32_t attributes = rapi->fileAttributes(RapiLibrary::devicePath(folder).data());
    if (attributes == CE_INVALID_ATTRIBUTES) {
        rapi->createDirectory(RapiLibrary::devicePath(folder).data());
        // The result of the creation is not read; asking for the attributes again decides. The
        // comparison is exact, so a folder with further attribute bits counts as failed too.
        attributes = rapi->fileAttributes(RapiLibrary::devicePath(folder).data());
        if (attributes != CE_ATTRIBUTE_DIRECTORY) {
            promptMessage(
                PromptIcon::Warning, nullptr, tr("Warnung"), tr("Übertragung zum mobilen Gerät gescheitert."));
            return false;
        }
    }
    deviceReplacement = confirmDeviceReplacement(deviceTargetsFor(folder, name));
    return deviceReplacement == DeviceReplacement::Nothing || deviceReplacement == DeviceReplacement::Agreed;
}

// Checks everything it can before the transfer starts: sources, connection, folder, then the files
// to be replaced. Some failures show their own box and leave deviceCopyFailure empty; the others
// put their reason there for the caller to show.
bool MobileDeviceExport::copyResultToDevice()
{
    deviceCopyFailure.clear();
    if (!job)
        return false;
    // The result's files, the map file first: they reach the device as one set.
    const QString devicePath = job->folder + '\\' + job->fileName;
    QStringList sources, targets;
    addResultFiles(devicePath, sources, targets);
    if (job->deviceType == DeviceMyNav) {
        const QString from = resultPath.left(resultPath.size() - 10);
        const QString to = devicePath.left(devicePath.size() - 10);
        for (const char* archive : { "Img00000.mnr", "Img00001.mnr", "Img00002.mnr", "Img00003.mnr" }) {
            const QString name = QString::fromLatin1(archive);
            // The first archive is listed even when it is missing, so that the check of the
            // sources below stops the transfer. The other three are optional.
            if (name == "Img00000.mnr" || QFileInfo::exists(from + name)) {
                sources << from + name;
                targets << to + name;
            }
        }
    } else if (job->deviceType == DeviceVantelIbex) {
        const QString from = resultPath.left(resultPath.size() - QStringLiteral("Kartello.qvx").size());
        const QString to = devicePath.left(devicePath.size() - QStringLiteral("Kartello.qvx").size());
        for (const char* companion : { "Kartello.bbs", "Kartello.zls" }) {
            sources << from + companion;
            targets << to + companion;
        }
    }
    // Looks at the whole set before anything is sent, so a missing companion cannot leave a new
    // map beside old files.
    for (const QString& source : sources)
        if (!QFileInfo(source).isFile()) {
            promptMessage(PromptIcon::Information, nullptr, RapiHelper::tr("Achtung"),
                RapiHelper::tr("Der Quelldateiparameter ist keine Datei! Bitte übergeben Sie eine Datei."));
            return false;
        }
    {
        RapiConnection connection;
        if (!connection.open) {
            deviceCopyFailure = tr("Die Verbindung zum mobilen Gerät ist abgebrochen.");
            return false;
        }
        // A device folder that is missing is made.
        if (!RapiHelper::deviceFileExists(job->folder) && !RapiHelper::createDeviceFolder(job->folder)) {
            promptMessage(PromptIcon::Warning, nullptr, RapiHelper::tr("Fehler"),
                RapiHelper::tr("Das folgende Verzeichnis konnte nicht auf dem mobilen Gerät gefunden bzw. "
                               "erstellt werden: ")
                    + job->folder + QLatin1Char('\n') + RapiHelper::tr("Die Datei konnte nicht übertragen werden."));
            return false;
        }
        // A file there is replaced only when it may be and the user agreed, before the export's work;
        // one that came since is asked about now, before the transfer's window opens.
        QStringList unasked;
        // Looked at again because the computation may have taken long: a file can have appeared or
        // become read-only since prepareDeviceFolder ran.
        for (const QString& target : targets) {
            const uint32_t attributes = RapiLibrary::instance()->fileAttributes(RapiLibrary::devicePath(target).data());
            if (attributes == CE_INVALID_ATTRIBUTES)
                continue;
            if (attributes & CE_ATTRIBUTE_READONLY) {
                deviceCopyFailure = RapiHelper::tr("Die Datei ist schon vorhanden und schreibgeschützt. Daher kann "
                                                   "diese nicht überschrieben werden.");
                return false;
            }
            if (!agreedDeviceReplacements.contains(target))
                unasked << target;
        }
        if (!unasked.isEmpty() && confirmDeviceReplacement(unasked) != DeviceReplacement::Agreed)
            return false;
    }

    // Shown at once: a box the delivery asks comes over it, never under it.
    QProgressDialog progress(
        tr("Der erzeugte Kartenausschnitt wird auf das mobile Gerät übertragen..."), tr("Abbrechen"), 0, 100);
    progress.setWindowModality(Qt::WindowModal);
    progress.setWindowTitle(tr("Übertragung"));
    progress.setMinimumDuration(0);
    progress.setValue(0);
    progress.show();
    WaitCursorScope wait;
    QCoreApplication::processEvents();
    // Holds a pointer to the progress window, which is therefore declared earlier and destroyed
    // later.
    CeDeliveryTarget device(&progress);
    DeviceDelivery delivery(device);
    // The map file comes first in the list, followed by its companions, and the delivery gets them
    // in that order.
    for (int i = 0; i < sources.size(); ++i)
        delivery.add(sources[i], targets[i]);
    bool result = true;
    if (!device.connected()) {
        deviceCopyFailure = tr("Die Verbindung zum mobilen Gerät ist abgebrochen.");
        result = false;
    }
    if (result && !delivery.deliver()) {
        deviceCopyFailure = delivery.failureText();
        result = false;
    }
    progress.setLabelText(result ? tr("Die Übertragung des Kartenausschnitts war erfolgreich.")
                                 : tr("Die Übertragung des Kartenausschnitts ist fehlgeschlagen."));
    progress.setValue(100);
    // Lets the final label be painted before the window is closed.
    QCoreApplication::processEvents();
    progress.close();
    return result;
}

void MobileDeviceExport::removeTempFiles(const std::string& folder)
{
    if (folder.empty())
        return;
    // The log lies inside the folder, so it has to be copied out before the folder is released.
    keepWorkLog(folder);
    WorkFolders::release(folder);
}

// Takes hidden and system files along but leaves subfolders and the folder itself. A file that
// cannot be removed is passed over in silence.
void MobileDeviceExport::removeFilesInFolder(const QString& path)
{
    const QDir folder(path);
    if (!folder.exists())
        return;
    for (const QFileInfo& entry : folder.entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        QFile::remove(entry.absoluteFilePath());
}

// A drive counts when it is removable and has the library file in its "Navigator" folder; the
// first such drive settles the answer.
bool MobileDeviceExport::findNavigatorDrive()
{
    for (const platform::Drive& removable : platform::listRemovableDrives()) {
        if (removable.type != platform::DriveType::Removable)
            continue;
        const QDir drive(QString::fromStdString(removable.root));
        if (drive.exists("Navigator") && QFileInfo(drive.filePath("Navigator/Rovacore.dll")).isFile())
            return true;
    }
    return false;
}

// Asks about the device's root folder and shows the total free bytes, not the amount available to
// the caller. Failures come back as text too, so the result can be displayed directly.
QString MobileDeviceExport::deviceFreeSpaceText()
{
    RapiConnection connection;
    if (!connection.open)
        return tr("Es besteht keine Verbindung zum mobilen Gerät!");
    quint64 available = 0, total = 0, free = 0;
    if (!RapiHelper::freeSpace("\\", available, total, free))
        return tr(kDeviceExportNoCapacityText);
    return RapiHelper::formatSize(free);
}

QString MobileDeviceExport::deviceCapacityText()
{
    const QStringList cards = RapiHelper::storageCardFolders();
    RapiConnection connection;
    if (!connection.open)
        return tr(kDeviceExportNoCapacityText);
    QString text;
    for (const QString& card : cards) {
        // The existence query gets the path without its last character, while the space query
        // below takes the whole path.
        if (!RapiHelper::deviceFileExists(card.chopped(1)))
            continue;
        quint64 available = 0, total = 0, free = 0;
        if (RapiHelper::freeSpace(card.toLocal8Bit(), available, total, free))
            text += card + ": " + RapiHelper::formatSize(free) + '\n';
    }
    // Cards that are gone or do not answer are skipped, so an empty text means that no card gave a
    // figure.
    return text.isEmpty() ? tr(kDeviceExportNoCapacityText) : text;
}

// Each index has its own straight line over the measure; an index other than 0, 1 and 2, negative
// ones included, uses the third.
double MobileDeviceExport::estimateSize(int resolutionIndex, double measure)
{
    double result = 0;
    if (resolutionIndex == 1)
        result = measure * 0.018525805 + 0.5;
    else if (resolutionIndex == 2)
        result = measure * 0.007813809 + 0.5;
    else if (resolutionIndex != 0)
        result = measure * 0.004379562 + 0.5;
    else {
        // Index 0 has one line for small and one for large measures. They do not meet: at 300 they
        // give about 27.2 and 30.2, at 500 about 45.1 and 39.0, so a hard switch would make the
        // estimate jump.
        const double a = measure * 0.089108911 + 0.5;
        const double b = measure * 0.043985338 + 17;
        if (measure <= 300)
            result = a;
        else if (measure >= 500)
            result = b;
        else {
            // The weight runs from 0 at 300 to 1 at 500. A measure of 400 gives 0.5 and so the
            // mean of 36.14 and 34.59, about 35.37.
            const double c = (measure - 300) / 200;
            result = (1 - c) * a + c * b;
        }
    }
    // Matters only for negative measures, as from 0 upwards the lines start at 0.5 or more.
    return result < 0.1 ? 0.1 : result;
}

// The sides must be in metres: 2000 by 3000 gives 6. A box in degrees would yield a meaningless
// figure.
double MobileDeviceExport::areaKm2(const BBox2D& section)
{
    return section.getWidth() * section.getHeight() / 1000000.0;
}
