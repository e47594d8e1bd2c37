// The raster archive road (DeviceMyNav): 1024-pixel palette bitmaps with their description,
// packed by Tilepress while its log drives the progress bar, delivered as "raster.bin" and the
// archives "Img00000.mnr" to "Img00003.mnr".
#include "mobileexport/MobileDeviceExport.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "mobileexport/MapSection.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProgressDialog>

namespace {

// The packed map may consist of fewer archives than these; delivery tests each name for existence.
const char* const kRasterArchiveNames[4] = { "Img00000.mnr", "Img00001.mnr", "Img00002.mnr", "Img00003.mnr" };

// Stops Tilepress when the road leaves early, so that it writes nothing into a cleared folder.
struct RasterArchiveProcess {
    QProcess process;
    ~RasterArchiveProcess()
    {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
};

} // namespace

// Takes the percentage from a log line that ends in "%": "42 %\r\n" gives 42, while "Done" and
// "4.5%" give -1. The range is not checked here; the caller caps the value at 100 and ignores
// anything not above the bar's position.
int MobileDeviceExport::tilepressLogPercent(const QByteArray& firstLine)
{
    QByteArray line = firstLine;
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    if (!line.endsWith('%'))
        return -1;
    bool ok = false;
    const int percent = line.left(line.size() - 1).trimmed().toInt(&ok);
    return ok ? percent : -1;
}

// Runs the whole road in order: export the bitmaps to a work folder, pack them with Tilepress,
// normalise the index file's name, deliver, clean up. Once the work folder has been requested,
// each early exit goes through fail.
bool MobileDeviceExport::runRasterArchiver(ExportArea area)
{
    if (!checkMeterProPixel())
        return false;
    const int target = job ? job->target : 0;
    std::unique_ptr<QProgressDialog> progress
        = beginProgress(target == TargetActiveSync ? tr("Kartenexport zum Mobilen Gerät") : tr("Kartenexport zum PC"));
    setProgressLabel(*progress, tr("Konvertiere Kartenausschnitt..."));
    MapSection section;
    setUpMapSection(section);
    const std::string work = makeWorkFolder();
    RasterArchiveProcess tool;
    // A running tool is stopped before abandonRoad gets the work folder. Before the start the
    // state is NotRunning, so fail also serves the steps ahead of it.
    const auto fail = [&]() {
        if (tool.process.state() != QProcess::NotRunning) {
            tool.process.kill();
            tool.process.waitForFinished(5000);
        }
        return abandonRoad(work);
    };
    if (work.empty())
        return fail();
    if (!section.exportRasterSet(1024, 1024, area.resolutionDivisor, &area.section, work, this, area.brightnessAll,
            area.brightnessGreen, &area.corridor, double(area.corridor.width), programFolder.c_str(), progress.get()))
        return fail();

    setProgressLabel(*progress, tr("Konvertierungstool läuft"));
    // The path has to end with a separator: file names are appended to workText directly, and
    // folder is the same path less its last character.
    const QString workText = QFile::decodeName(work.c_str());
    const QString folder = workText.left(workText.size() - 1);
    const QString program = QFile::decodeName(programPath("Tilepress").c_str());
    tool.process.setProgram(program);
    tool.process.setArguments({ folder, folder });
    // Its output goes to the export's log, after the command, not to this program's console.
    logCommand(program, tool.process.arguments());
    tool.process.setProcessChannelMode(QProcess::MergedChannels);
    // Append keeps the command that logCommand has just written; with the merged channels, error
    // output lands in the same log. Both settings have to be made before start.
    tool.process.setStandardOutputFile(workLogPath(), QIODevice::Append);
    tool.process.start();
    progress->setRange(0, 100);
    progress->setValue(0);
    if (!tool.process.waitForStarted(10000)) {
        reportProgramFailure(program, programStartFailure(program));
        return fail();
    }
    // The time limit counts from the successful start, not from the beginning of the export.
    const QDeadlineTimer deadline(qint64(programTimeoutSeconds) * 1000);
    while (tool.process.state() != QProcess::NotRunning) {
        // Waits at most 200 ms per pass, which sets how often the bar, the cancel button and the
        // deadline are looked at.
        const bool ended = tool.process.waitForFinished(200);
        // Opened anew on each pass, and only the first line is read, 64 bytes at most. While the
        // log does not exist yet the bar simply stays where it is.
        QFile log(workText + "Tilepress.log");
        if (log.open(QIODevice::ReadOnly)) {
            const int percent = tilepressLogPercent(log.readLine(64));
            // The bar never moves back.
            if (percent > progress->value())
                progress->setValue(std::min(percent, 100));
        }
        // A click on Cancel is only noticed once events are processed, hence the check directly
        // after.
        QCoreApplication::processEvents();
        if (progress->wasCanceled())
            return fail();
        // A tool that finished during this very pass is not reported as overdue, even if the
        // deadline has gone by.
        if (!ended && deadline.hasExpired()) {
            reportProgramFailure(
                program, tr("Es lief länger als %1 Sekunden und wurde beendet.").arg(programTimeoutSeconds));
            return fail();
        }
        if (ended)
            break;
    }
    progress->setValue(100);
    // setValue can itself process events when the dialog is modal, so a late cancel may have
    // arrived since the loop; nothing has been delivered yet.
    if (progress->wasCanceled())
        return fail();
    // The exit status is tested first because the exit code means something only after a normal
    // exit.
    if (tool.process.exitStatus() != QProcess::NormalExit || tool.process.exitCode() != 0) {
        reportProgramFailure(program,
            tool.process.exitStatus() != QProcess::NormalExit
                ? tr("Es ist abgestürzt.")
                : tr("Es endete mit dem Fehlercode %1.").arg(tool.process.exitCode()));
        return fail();
    }

    // Tilepress writes "Raster.bin"; it is found whatever its case and delivered as "raster.bin".
    QString index;
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        if (name.compare(QLatin1String("raster.bin"), Qt::CaseInsensitive) == 0)
            index = name;
    // Exit code 0 alone is not taken as success: the index file has to be there as well.
    if (index.isEmpty()) {
        reportProgramFailure(program,
            tr("Es hat die Datei \"%1\" nicht geschrieben.").arg(QDir::toNativeSeparators(workText + "raster.bin")));
        return fail();
    }
    resultPath = workText + "raster.bin";
    // The rename is needed only when the case differs, for example for "Raster.bin"; delivery
    // relies on the exact name in resultPath.
    if (index != "raster.bin" && !QFile::rename(workText + index, resultPath))
        return fail();
    setProgressLabel(*progress, tr("Konvertierung des Kartenausschnitts war erfolgreich."));

    bool failed = false;
    if (target == TargetActiveSync) {
        // deliverToDevice answers true on failure, the reverse of deliverToFolder, whose result is
        // negated below.
        failed = deliverToDevice();
    } else if (target == TargetPC || target == TargetDeviceDrive) {
        const QString destination = job->folder;
        if (target == TargetDeviceDrive && !QFileInfo::exists(destination))
            QDir().mkpath(destination);
        const QString raster = destination + QDir::separator() + "raster.bin";
        bool deliver = true;
        // Remembered before anything is copied: it decides on the question here and on whether old
        // archives are removed later.
        const bool replacing = QFileInfo::exists(raster);
        if (replacing) {
            const QString question = target == TargetPC
                ? tr("Die auf dem Gerät vorhandene Rasterkarte muss ausgetauscht werden. Es darf nur eine Karte "
                     "auf dem Gerät sein. Wollen Sie die Rasterkarte austauschen?")
                : tr("Die auf dem Gerät vorhandene Rasterkarte muss ausgetauscht werden. Es darf nur eine Karte "
                     "auf dem Gerät sein. Wollen Sie die Rasterkarte ersetzen?");
            // Cancel clears deliver but leaves failed false, so a declined replacement ends the
            // road with true and nothing copied.
            deliver = promptMessage(PromptIcon::Question, nullptr, tr("Fehler beim Kopieren"), question,
                          QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
                == QMessageBox::Ok;
            // Something that exists under the name but is no regular file, such as a folder,
            // cannot be replaced and counts as a failure.
            if (deliver && !QFileInfo(raster).isFile()) {
                promptMessage(PromptIcon::Information, nullptr, tr("Sicherung fehlgeschlagen"),
                    tr("Die Datei konnte nicht überschrieben werden."));
                failed = true;
                deliver = false;
            }
        }
        if (deliver) {
            // The index first (the map file), then every archive that was written; old archives
            // the new map has not go with the old map it replaces.
            QStringList sources { resultPath };
            QStringList targets { raster };
            QStringList stale;
            for (const char* archive : kRasterArchiveNames) {
                const QString there = destination + QDir::separator() + archive;
                if (QFileInfo::exists(workText + archive)) {
                    sources << workText + archive;
                    targets << there;
                } else if (replacing && QFileInfo(there).isFile()) {
                    stale << there;
                }
            }
            failed = !deliverToFolder(sources, targets, tr("Sicherung fehlgeschlagen"), stale);
        }
    }
    endWaitCursor();
    QCoreApplication::processEvents();
    // Reached after a failed or declined delivery too, so the work files are cleaned up either
    // way.
    removeTempFiles(work);
    return !failed;
}
