// The terrain road: the map image grid for the outside terrain preprocessor, which is run on its
// script, and the terrain pair "<map name>.cld" and ".cli" next to the map file.
#include "mobileexport/MobileDeviceExport.h"

#include "app/Prompt.h"
#include "app/ShellUtilities.h"
#include "mobileexport/MapSection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

#include <cstdlib>

namespace {

// The preprocessor comes from outside the product: its name in the tool folder is a setting.
std::string terrainPreprocessorName()
{
    const char* name = std::getenv("VENTORA_TERRAIN_PREPROCESSOR");
    return name && *name ? std::string(name) : std::string("Cloddy.Preprocessor");
}

} // namespace

bool MobileDeviceExport::runTerrainPreprocessor(ExportArea area)
{
    MapSection section;
    std::unique_ptr<QProgressDialog> progress = beginSectionRoad(section);
    progress->setAutoClose(false);
    const std::string work = makeWorkFolder();
    const auto fail = [&]() { return abandonRoad(work); };
    if (work.empty())
        return fail();
    BBox2D box = area.section;
    if (!section.exportTerrainGrid(256, 256, area.resolutionDivisor, &box, work, this, area.brightnessAll,
            area.brightnessGreen, &area.corridor, double(area.corridor.width), programFolder.c_str(), progress.get()))
        return fail();

    setProgressLabel(*progress, tr("Konvertierungstool läuft"));
    const QString workText = QFile::decodeName(work.c_str());
    const QString terrain = workText + "Kartello.dat";
    if (!startProgram(terrainPreprocessorName(), { "@" + workText + "skript.txt" })
        || !programWroteOutput(terrainPreprocessorName(), terrain) || progress->wasCanceled())
        return fail();
    setProgressLabel(*progress, tr("Konvertierung des Kartenausschnitts war erfolgreich."));
    resultPath = workText + "Kartello.";

    bool failed = false;
    const int target = job ? job->target : 0;
    if (target == TargetPC || target == TargetDeviceDrive) {
        const QString base = job->folder + QDir::separator() + job->fileName;
        const QString stem = base.left(base.size() - 3);
        const QString cld = stem + "cld", cli = stem + "cli";
        // The terrain file first (the pair's map file), then its index.
        const QStringList sources { terrain, workText + "Kartello.CLI" };
        const QStringList targets { cld, cli };
        if (QFileInfo::exists(cld) || QFileInfo::exists(cli)) {
            if (promptMessage(PromptIcon::Question, nullptr, tr("Kollision beim Kopieren"),
                    tr("Eine vorhandene Rasterkarte mit diesem Namen wird ersetzt. Darf die Rasterkarte "
                       "ersetzt werden?"),
                    QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok)
                == QMessageBox::Ok) {
                // What is no file cannot be replaced; a terrain file that is not there counts as removed.
                if ((QFileInfo::exists(cld) && !QFileInfo(cld).isFile())
                    || (QFileInfo::exists(cli) && !QFileInfo(cli).isFile())) {
                    promptMessage(PromptIcon::Information, nullptr, tr("Löschen fehlgeschlagen"),
                        tr("Die Datei konnte nicht überschrieben werden."));
                    failed = true;
                } else {
                    failed = !deliverToFolder(sources, targets, tr("Speicherung fehlgeschlagen"));
                }
            }
        } else {
            failed = !deliverToFolder(sources, targets, tr("Kopieren fehlgeschlagen"));
        }
    } else if (target == TargetActiveSync) {
        // The terrain pair has no way onto a Windows CE device: nothing is delivered.
        failed = true;
    }
    endWaitCursor();
    QCoreApplication::processEvents();
    removeTempFiles(work);
    return !failed;
}
