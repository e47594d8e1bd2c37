// The raster map road: 256-pixel tiles with their POI document, compiled by the map compiler (the
// one in the tool folder's "ZP") into "Rastermaps.qvx" and delivered to the device or a PC folder.
#include "mobileexport/MobileDeviceExport.h"

#include "app/ShellUtilities.h"
#include "mobileexport/MapSection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>

bool MobileDeviceExport::runRasterMapCompiler(ExportArea area)
{
    if (!checkMeterProPixel())
        return false;
    MapSection section;
    std::unique_ptr<QProgressDialog> progress = beginSectionRoad(section);
    const std::string work = makeWorkFolder();
    const auto fail = [&]() { return abandonRoad(work); };
    if (work.empty())
        return fail();
    BBox2D box = area.section;
    if (!section.exportTiles(256, 256, area.resolutionDivisor, &box, work, this, area.brightnessAll,
            area.brightnessGreen, &area.corridor, double(area.corridor.width), programFolder.c_str(), progress.get(),
            nullptr, false))
        return fail();

    setProgressLabel(*progress, tr("Konvertierungstool läuft"));
    const QString workText = QFile::decodeName(work.c_str());
    const QString map = workText + "Rastermaps.qvx";
    // A compiler that failed, was stopped or left no map ends the road: nothing stale is delivered.
    if (!startProgram("ZP/QVXCreatorCustomerApp",
            { "-i", workText + "data.xml", "-o", map, "-w", "0", "-mt", "8101", "-media", "1" })
        || !programWroteOutput("ZP/QVXCreatorCustomerApp", map) || progress->wasCanceled())
        return fail();
    setProgressLabel(*progress, tr("Konvertierung des Kartenausschnitts war erfolgreich."));
    resultPath = map;

    bool failed = false;
    if (job && job->target == TargetActiveSync) {
        failed = deliverToDevice();
        removeResultFiles();
    } else if (job && job->target == TargetPC) {
        failed = replaceOnTarget(job->folder + QDir::separator() + job->fileName);
    }
    endWaitCursor();
    QCoreApplication::processEvents();
    removeTempFiles(work);
    return !failed;
}
