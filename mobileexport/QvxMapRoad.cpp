// The QVX map road: tiles and POI document, the map compiler and Boxwright, delivery of the
// map, box and range files.
#include "mobileexport/MobileDeviceExport.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "mobileexport/MapSection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

// Works in a fixed order: pixel check, tile export, map compiler, Boxwright, range file, delivery.
// The two programs read the same data.xml in the work folder, so the export must have finished
// before either starts. Failures up to delivery leave through fail(); a failed delivery only sets
// a flag and still runs the common clean-up at the end.
bool MobileDeviceExport::runMapCompiler(ExportArea area)
{
    if (!checkMeterProPixel())
        return false;
    // With a navigator drive present the terrain preprocessor takes over completely, and its
    // result is the result of this call.
    if (findNavigatorDrive())
        return runTerrainPreprocessor(area);
    MapSection section;
    std::unique_ptr<QProgressDialog> progress = beginSectionRoad(section);
    const std::string work = makeWorkFolder();
    // Needs the work folder's name, so it stands after makeWorkFolder(); an empty name is itself
    // the first failure it handles.
    const auto fail = [&]() { return abandonRoad(work); };
    if (work.empty())
        return fail();
    BBox2D box = area.section;
    if (!section.exportTiles(256, 256, area.resolutionDivisor, &box, work, this, area.brightnessAll,
            area.brightnessGreen, &area.corridor, double(area.corridor.width), programFolder.c_str(), progress.get(),
            nullptr, true))
        return fail();

    setProgressLabel(*progress, tr("Konvertierungstool läuft"));
    const std::string document = work + "data.xml";
    const std::string map = work + "Kartello.qvx";
    const std::string boxes = work + "Kartello.bbs";
    const std::string ranges = work + "Kartello.zls";
    const QString documentText = QFile::decodeName(document.c_str());
    // A successful start is not enough: the program must also have written its output, and a
    // cancel pressed while it ran counts as failure.
    if (!startProgram("QVXCreatorCustomerApp",
            { "-i", documentText, "-o", QFile::decodeName(map.c_str()), "-w", "0", "-mt", "8101", "-media", "1" })
        || !programWroteOutput("QVXCreatorCustomerApp", QFile::decodeName(map.c_str())) || progress->wasCanceled())
        return fail();
    if (!startProgram("Boxwright", { "-i", documentText, "-o", QFile::decodeName(boxes.c_str()) })
        || !programWroteOutput("Boxwright", QFile::decodeName(boxes.c_str())) || progress->wasCanceled())
        return fail();
    QFile rangeFile(QFile::decodeName(ranges.c_str()));
    // The line is 7 bytes long, so a shorter count means an incomplete write. QFile buffers what
    // it is given, and flush() brings out a disk error that write() alone would not show.
    if (!rangeFile.open(QIODevice::WriteOnly | QIODevice::Truncate) || rangeFile.write("0-1408\n") != 7
        || !rangeFile.flush())
        return fail();
    rangeFile.close();
    setProgressLabel(*progress, tr("Konvertierung des Kartenausschnitts war erfolgreich."));
    resultPath = QFile::decodeName(map.c_str());

    bool failed = false;
    // Without a job, or with another target, nothing is delivered and the call still succeeds.
    if (job && job->target == TargetActiveSync) {
        if (progress->wasCanceled())
            return fail();
        if (!copyResultToDevice()) {
            QString text = tr("Das Kopieren des Kartenausschnitts ist fehlgeschlagen.");
            if (!deviceCopyFailure.isEmpty())
                text += QLatin1Char(' ') + deviceCopyFailure;
            promptMessage(PromptIcon::Information, nullptr, tr("Fehler beim Kopieren"), text);
            removeResultFiles();
            failed = true;
        }
    } else if (job && (job->target == TargetPC || job->target == TargetDeviceDrive)) {
        failed = !deliverQvxFiles(work);
    }
    endWaitCursor();
    QCoreApplication::processEvents();
    removeTempFiles(work);
    return !failed;
}

// Needs a job whose file name ends in a three-letter extension. False means that delivery failed;
// a user who declines the replacement gets true, so the caller does not count that as a failure.
bool MobileDeviceExport::deliverQvxFiles(const std::string& work)
{
    const QString base = job->folder + QDir::separator() + job->fileName;
    // The dot stays: "karte.qvx" has 9 characters, the first 6 give "karte.", and the second
    // target becomes "karte.bbs".
    const QString stem = base.left(base.size() - 3);
    // The map file first: the delivery puts it in place last.
    const QStringList targets { stem + "qvx", stem + "bbs", stem + "zls" };
    const QString workText = QFile::decodeName(work.c_str());
    const QStringList sources { workText + "Kartello.qvx", workText + "Kartello.bbs", workText + "Kartello.zls" };
    bool exists = false;
    // One existing target is enough for the question, which is asked once for all three files.
    for (const QString& target : targets)
        exists = exists || QFileInfo::exists(target);
    if (!exists)
        return deliverToFolder(sources, targets, tr("Kopieren fehlgeschlagen"));
    if (promptMessage(PromptIcon::Question, nullptr, tr("Fehler beim Kopieren"),
            tr("Die vorhandene Rasterkarte wird ersetzt. Darf die Rasterkarte ersetzt werden?"),
            QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
        != QMessageBox::Ok)
        return true;
    // What is no file cannot be replaced.
    for (const QString& target : targets)
        if (QFileInfo::exists(target) && !QFileInfo(target).isFile()) {
            promptMessage(PromptIcon::Information, nullptr, tr("Löschen fehlgeschlagen"),
                tr("Die Datei konnte nicht überschrieben werden."));
            return false;
        }
    return deliverToFolder(sources, targets, tr("Sicherung fehlgeschlagen"));
}
