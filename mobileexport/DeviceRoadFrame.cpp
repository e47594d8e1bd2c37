// The steps that every road of the device map export shares.
#include "mobileexport/MobileDeviceExport.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "app/SpecialFolders.h"
#include "mobileexport/DeviceDelivery.h"
#include "mobileexport/MapSection.h"
#include "mobileexport/RapiHelper.h"
#include "mobileexport/WorkFolders.h"
#include "platform/files/FileReplacement.h"
#include "platform/runtime/ProgramStart.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProgressDialog>
#include <QStandardPaths>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

// A guard to call before work starts: the user is told and the caller only has to stop on false.
bool MobileDeviceExport::checkMeterProPixel()
{
    // -1.0 marks a value that was never set. It is assigned and not calculated, so the exact
    // comparison is reliable. runExport sets the real value before it calls exportMap.
    if (meterProPixel != -1.0)
        return true;
    promptMessage(PromptIcon::Warning, nullptr, tr("Fehler in Methode MobileDeviceExport::export()"),
        tr("Der Wert für \"meterProPixel\" ist nicht gesetzt. Dieser wird aber für den Kartenexport "
           "benötigt."));
    return false;
}

// Creates the progress window without a parent, so the returned pointer alone owns it and closing
// is a matter of releasing it. The wait cursor is switched on here and stays on: each way out of
// an export has to call endWaitCursor, as abandonRoad does.
std::unique_ptr<QProgressDialog> MobileDeviceExport::beginProgress(const QString& title)
{
    auto progress = std::make_unique<QProgressDialog>(
        tr("Konvertierung des Kartenausschnitts wird vorbereitet..."), tr("&Abbruch"), 0, 100);
    progress->setWindowTitle(title);
    // Zero shows the window at once; by default Qt waits a few seconds first.
    progress->setMinimumDuration(0);
    beginWaitCursor();
    // The conversion blocks the event loop, so the window would stay blank without this chance to
    // paint.
    QCoreApplication::processEvents();
    return progress;
}

// Cleans up after a failed step. It always returns false, so that a caller can leave with "return
// abandonRoad(folder);" and neither the work folder nor the wait cursor is left behind.
bool MobileDeviceExport::abandonRoad(const std::string& workFolder)
{
    removeTempFiles(workFolder);
    endWaitCursor();
    return false;
}

void MobileDeviceExport::setProgressLabel(QProgressDialog& progress, const QString& text)
{
    progress.setLabelText(text);
    // Lets the new text appear before the next long step blocks the event loop.
    QCoreApplication::processEvents();
}

// Opens the progress window first, so that the user sees it before the work begins, and then fills
// the caller's section. The caller must keep the returned pointer, since dropping it closes the
// window.
std::unique_ptr<QProgressDialog> MobileDeviceExport::beginSectionRoad(MapSection& section)
{
    std::unique_ptr<QProgressDialog> progress = beginProgress(tr("Export zum Mobilen Gerät"));
    setProgressLabel(*progress, tr("Konvertiere Kartenausschnitt..."));
    setUpMapSection(section);
    return progress;
}

// Hands the exporter's settings, which runExport has filled, on to the section. A new setting that
// the conversion needs must be added here too, or the section keeps its own default.
void MobileDeviceExport::setUpMapSection(MapSection& section) const
{
    section.meterProPixel = meterProPixel;
    section.backgroundRed = backgroundRed;
    section.backgroundGreen = backgroundGreen;
    section.backgroundBlue = backgroundBlue;
    section.exportLevel = exportLevel;
    section.setDataBasisName(dataBasisName);
    section.setMapFile(mapFile);
    section.textureTree = textureTree;
    section.levelCount = levelCount;
    section.modelBox = modelBox;
}

// Returns the folder with a trailing slash, so that file names can be appended directly. An empty
// string means failure, and the user has already been told.
std::string MobileDeviceExport::makeWorkFolder()
{
    // A folder of our own per export: the temporary folder is shared with other users, so a fixed
    // name there could be made (or linked elsewhere) by someone else. Locked while this program
    // runs, so that the next start removes it only when the program was killed.
    const std::string folder = WorkFolders::make();
    if (folder.empty()) {
        promptMessage(PromptIcon::Warning, nullptr, tr("Fehler"),
            tr("Der Arbeitsordner für den Kartenexport konnte nicht angelegt werden: ") + QDir::tempPath()
                + "/Kartello-XXXXXX");
        return std::string();
    }
    // The folder without its trailing slash, for the message below.
    const QByteArray pattern = QByteArray::fromStdString(folder.substr(0, folder.size() - 1));
    // Set before the first program starts, because logCommand and startProgram both write to this
    // file.
    workLog = QFile::decodeName(folder.c_str()) + QStringLiteral("Kartenexport.log");
    // The map compiler takes several inputs after -i, separated by commas.
    if (folder.find(',') != std::string::npos) {
        promptMessage(PromptIcon::Warning, nullptr, tr("Fehler"),
            tr("Der temporäre Ordner enthält ein Komma, das der Kartenkonverter nicht verarbeiten kann: ")
                + QFile::decodeName(pattern));
        // The folder exists by now, so it has to be removed on this way out.
        removeTempFiles(folder);
        return std::string();
    }
    return folder;
}

// An absolute path stays as it is, otherwise the tool folder is put in front: "/opt/tools/" and
// "conv" give "/opt/tools/conv". With no tool folder a bare "conv" is searched on PATH; if that
// finds nothing, the bare name is returned and the start fails with a message.
std::string MobileDeviceExport::programPath(const std::string& program) const
{
    // Must come first, since putting the folder in front of an absolute path would spoil it.
    if (!program.empty() && program.front() == '/')
        return program;
    // Without a tool folder a bare name is looked up on PATH, as a shell start of a bare name would.
    if (programFolder.empty() && program.find('/') == std::string::npos) {
        const QString found = QStandardPaths::findExecutable(QFile::decodeName(program.c_str()));
        if (!found.isEmpty())
            return QFile::encodeName(found).toStdString();
    }
    return programFolder + program;
}

// Finds the likely reason afterwards by looking at the file. The order matters: a missing file is
// not executable either, so the second test alone would give the wrong reason.
QString MobileDeviceExport::programStartFailure(const QString& path)
{
    const QFileInfo file(path);
    if (!file.exists())
        return tr("Die Programmdatei wurde nicht gefunden.");
    if (!file.isFile() || !file.isExecutable())
        return tr("Die Programmdatei ist nicht ausführbar.");
    return tr("Das Programm konnte nicht gestartet werden.");
}

void MobileDeviceExport::reportProgramFailure(const QString& path, const QString& reason) const
{
    QString text = tr("Das Programm \"%1\" ist fehlgeschlagen: %2").arg(QDir::toNativeSeparators(path), reason);
    // The message names the lasting log and not the one in the work folder, which disappears with
    // that folder. Without a work log no output was recorded, so the hint is left out.
    const QString log = exportLogFile();
    if (!log.isEmpty() && !workLog.isEmpty())
        text += QLatin1Char(' ') + tr("Seine Ausgaben stehen in \"%1\".").arg(QDir::toNativeSeparators(log));
    promptMessage(PromptIcon::Warning, nullptr, tr("Fehler"), text);
}

// A path set explicitly wins over the default in the data folder. An empty result means that there
// is no lasting log, and the methods here that use it check for that.
QString MobileDeviceExport::exportLogFile() const
{
    if (!exportLogPath.isEmpty())
        return exportLogPath;
    if (appDataPath().isEmpty())
        return QString();
    return localFilePath(makerDataPath() + QStringLiteral("Kartenexport.log"));
}

// Copies the log out of the work folder, so it has to run before that folder is removed. The file
// name must match the one set in makeWorkFolder. A log that cannot be read is skipped silently, as
// it should not disturb the export.
void MobileDeviceExport::keepWorkLog(const std::string& workFolder)
{
    const QString log = QFile::decodeName(workFolder.c_str()) + QStringLiteral("Kartenexport.log");
    const QString kept = exportLogFile();
    QFile file(log);
    if (kept.isEmpty() || !file.open(QIODevice::ReadOnly))
        return;
    // Read completely first, so the lasting log is replaced in one step with known contents. It
    // holds the latest export, not a history.
    const QByteArray bytes = file.readAll();
    // The target folder may not exist yet, for example at the first export.
    QDir().mkpath(QFileInfo(kept).absolutePath());
    platform::replaceFileWith(QFile::encodeName(kept).toStdString(), bytes.constData(), std::size_t(bytes.size()));
}

// Appends, so that the commands of one export follow one another in the same log. The file is
// closed on return, which puts the command there before the program writes its output.
void MobileDeviceExport::logCommand(const QString& program, const QStringList& arguments) const
{
    QFile log(workLog);
    if (workLog.isEmpty() || !log.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    // The arguments are joined with spaces and without quotes, so the line is meant for reading.
    // startProgram passes the real list separately.
    QString command = program;
    for (const QString& a : arguments)
        command += QLatin1Char(' ') + a;
    log.write(command.toUtf8() + '\n');
}

// Runs one tool to its end and reports a failure to the user itself, so that callers need no
// message of their own. True says that the program ended well, not that it wrote its file;
// programWroteOutput checks that.
bool MobileDeviceExport::startProgram(const std::string& program, const QStringList& arguments)
{
    const std::string path = programPath(program);
    // Arguments travel as separate strings in the file system's encoding, so names with spaces or
    // umlauts arrive whole.
    std::vector<std::string> list;
    for (const QString& a : arguments)
        list.push_back(QFile::encodeName(a).toStdString());
    // The command first, then what the program writes (the work folder is the export's own).
    logCommand(QFile::decodeName(path.c_str()), arguments);
    // The limit is kept in seconds and passed in milliseconds: 600 becomes 600000. Without a work
    // log the output is discarded.
    const platform::ProgramRun run = platform::runAndWait(path, list, programTimeoutSeconds * 1000, std::string(),
        workLog.isEmpty() ? std::string("/dev/null") : QFile::encodeName(workLog).toStdString());
    if (run.succeeded())
        return true;
    // The causes are tested from the earliest to the latest: a program that never started has no
    // meaningful exit code, and the code is shown only if neither a timeout nor a crash explains
    // the failure.
    const QString shown = QFile::decodeName(path.c_str());
    if (!run.started)
        reportProgramFailure(shown, programStartFailure(shown));
    else if (run.timedOut)
        reportProgramFailure(shown, tr("Es lief länger als %1 Sekunden und wurde beendet.").arg(programTimeoutSeconds));
    else if (run.crashed)
        reportProgramFailure(shown, tr("Es ist abgestürzt."));
    else
        reportProgramFailure(shown, tr("Es endete mit dem Fehlercode %1.").arg(run.exitCode));
    return false;
}

bool MobileDeviceExport::programWroteOutput(const std::string& program, const QString& output)
{
    // The size of a missing file is 0, so this one test covers both a missing and an empty output.
    if (QFileInfo(output).size() > 0)
        return true;
    reportProgramFailure(QFile::decodeName(programPath(program).c_str()),
        tr("Es hat die Datei \"%1\" nicht geschrieben.").arg(QDir::toNativeSeparators(output)));
    return false;
}

// The result is inverted: true means that the map ended up neither on the device nor on the PC.
// After a failed copy the user can try again, and later save the map in a PC folder instead.
bool MobileDeviceExport::deliverToDevice()
{
    for (;;) {
        // Success of the copy is reported as false here, in line with the inverted result.
        if (copyResultToDevice())
            return false;
        QString text = tr("Das Kopieren des Kartenausschnitts ist fehlgeschlagen.");
        // The reason left by the last attempt, if there is one, is added to the general text.
        if (!deviceCopyFailure.isEmpty())
            text += QLatin1Char(' ') + deviceCopyFailure;
        if (promptMessage(PromptIcon::Question, nullptr, tr("Fehler beim Kopieren"),
                text + QLatin1Char(' ') + tr("Wollen Sie es nochmal versuchen?"),
                QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)
            == QMessageBox::No)
            break;
    }
    // Only Yes goes on to saving; with another answer the map counts as not delivered.
    if (promptMessage(PromptIcon::Question, nullptr, tr("Kartenauschnitt speichern"),
            tr("Wollen Sie den generierten Kartenausschnitt auf dem PC speichern?"),
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)
        != QMessageBox::Yes)
        return true;
    const QString folder = promptExistingDirectory(
        nullptr, tr("Wählen Sie ein Verzeichnis aus, in dem der Kartenausschnitt gespeichert werden soll"), QString());
    // No folder chosen: the map is neither on the device nor on the PC.
    if (folder.isEmpty())
        return true;
    const QString destination = folder + QDir::separator() + job->fileName;
    // Two parallel lists: the file at an index in sources belongs to the target at the same index.
    QStringList sources, targets;
    addResultFiles(destination, sources, targets);
    // A file of that name in the chosen folder is replaced only on the user's word.
    if (!confirmOverwrite(folder, job->fileName)) {
        promptMessage(PromptIcon::Information, nullptr, tr("Sicherung fehlgeschlagen"),
            tr("Der Kartenausschnitt konnte nicht gespeichert werden."));
        return true;
    }
    // The failure message has already been shown by deliverToFolder, so none follows here.
    if (!deliverToFolder(sources, targets, tr("Sicherung fehlgeschlagen")))
        return true;
    promptMessage(PromptIcon::Information, nullptr, tr("Sicherung erfolgreich"),
        tr("Der Kartenausschnitt wurde erfolgreich gespeichert."));
    // A copy saved on the PC counts as delivered, although the device did not get it.
    return false;
}

// Collects all files first and delivers them in one go. Here true means success, the opposite of
// deliverToDevice and replaceOnTarget, which matters when the result is passed on.
bool MobileDeviceExport::deliverToFolder(
    const QStringList& sources, const QStringList& targets, const QString& failureTitle, const QStringList& stale)
{
    LocalDeliveryTarget folder;
    DeviceDelivery delivery(folder);
    // Stops at the shorter list: with three sources and two targets, two pairs are added and no
    // index runs out of range.
    for (int i = 0; i < sources.size() && i < targets.size(); ++i)
        delivery.add(sources[i], targets[i]);
    for (const QString& path : stale)
        delivery.addStale(path);
    if (delivery.deliver())
        return true;
    // The general text always appears; the detail follows only if the delivery gives one.
    QString text = tr("Der Kartenausschnitt konnte nicht gespeichert werden.");
    if (!delivery.failureText().isEmpty())
        text += QLatin1Char(' ') + delivery.failureText();
    promptMessage(PromptIcon::Information, nullptr, failureTitle, text);
    return false;
}

// Returns true on failure, as deliverToDevice does. If the user declines the replacement, the
// result is false and the old map stays. With nothing at the destination, the delivery starts
// without a question.
bool MobileDeviceExport::replaceOnTarget(const QString& destination)
{
    // This is also true for a folder of that name, which is why the file test below is needed as
    // well.
    if (QFileInfo::exists(destination)) {
        if (promptMessage(PromptIcon::Question, nullptr, tr("Fehler beim Kopieren"),
                tr("Die auf dem Gerät vorhandene Rasterkarte muss ausgetauscht werden. Es darf nur eine "
                   "Karte auf dem Gerät sein. Wollen Sie die Rasterkarte ersetzen?"),
                QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
            != QMessageBox::Ok)
            return false;
        // What is no file cannot be replaced.
        if (!QFileInfo(destination).isFile()) {
            promptMessage(PromptIcon::Information, nullptr, tr("Sicherung fehlgeschlagen"),
                tr("Die Datei konnte nicht überschrieben werden."));
            return true;
        }
    }
    // The old map stays until the new one is whole beside it.
    return !deliverToFolder({ resultPath }, { destination }, tr("Sicherung fehlgeschlagen"));
}
