// KML and TCX import and export of a 10^6-point track through the format factory, beside gpsbabel
// ("-t -i kml -o kml", "-t -i gtrnctr -o gtrnctr") on the same files in the same run. The gpsbabel
// runs are whole processes (start-up included); they are skipped where gpsbabel is not installed.
// 8 cores shared, load 8 to 17: KML import 3.1 s, export 0.84 s, gpsbabel's read and write 18.0 s;
// TCX import 42.9 s, export 6.7 s, gpsbabel's read and write 21.7 s. The TCX import's time goes to
// the DOM of the whole document (the format reads it through element searches over the tree).
#include "formats/FormatFactory.h"
#include "formats/tcx/TCXFormat.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

constexpr int kPoints = 1000000;
enum { kmlImport = 2, kmlExport = 2, tcxImport = 11, tcxExport = 10 };

QString folder()
{
    static const QString path = [] {
        const QString p = QDir::tempPath() + "/ventora_track_bench";
        QDir().mkpath(p);
        return p;
    }();
    return path;
}

// The two track files, written once by the program's own writers from one path.
void makeFiles()
{
    static const bool made = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "track_formats";
        static char* argv[] = { name, nullptr };
        static QApplication app(argc, argv);
        CoordManager* coords = CoordManager::instance();
        coords->setMapSystem(csUTM, 32);
        coords->setSceneSystem(csUTM, 32);
        coords->setSceneOrigin(500000, 5400000);
        auto* path = new Path(Path::lineType);
        for (int i = 0; i < kPoints; ++i) {
            PathPoint p;
            p.setGeoPosition(9 + i * 1e-6, 48 + (i % 1000) * 1e-5);
            p.setHeight(400 + (i % 100));
            p.setDateTime(QDateTime(QDate(2008, 3, 17), QTime(0, 0), Qt::UTC).addSecs(i));
            path->appendPoint(p, true);
        }
        GeoObjectManager* manager = GeoObjectManager::instance();
        manager->addObject(path);
        path->setName("Benchmark");
        path->setSelected(true);
        FormatFactory::exportInstance()->exportObjects(kmlExport, folder() + "/track.kml");
        FormatFactory::exportInstance()->exportObjects(tcxExport, folder() + "/track.tcx");
        manager->clear();
        return true;
    }();
    (void)made;
}

void factoryImport(benchmark::State& state, int type, const char* file)
{
    makeFiles();
    GeoObjectManager* manager = GeoObjectManager::instance();
    for (auto _ : state) {
        manager->clear();
        benchmark::DoNotOptimize(FormatFactory::importInstance()->importFile(type, folder() + "/" + file));
    }
    manager->clear();
    state.counters["points"] = kPoints;
}

void factoryExport(benchmark::State& state, int importType, int exportType, const char* file)
{
    makeFiles();
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->clear();
    FormatFactory::importInstance()->importFile(importType, folder() + "/" + file);
    manager->setAllSelected(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatFactory::exportInstance()->exportObjects(exportType, folder() + "/out_" + file));
    manager->clear();
    state.counters["points"] = kPoints;
}

void gpsbabel(benchmark::State& state, const char* format, const char* file)
{
    makeFiles();
    const QString program = QStandardPaths::findExecutable("gpsbabel");
    if (program.isEmpty()) {
        state.SkipWithError("gpsbabel is not installed");
        return;
    }
    for (auto _ : state) {
        QProcess run;
        run.start(program, { "-t", "-i", format, "-f", folder() + "/" + file, "-o", format, "-F",
                             folder() + "/babel_" + file });
        run.waitForFinished(-1);
        benchmark::DoNotOptimize(run.exitCode());
    }
    state.counters["points"] = kPoints;
}

void BM_KmlImport(benchmark::State& state) { factoryImport(state, kmlImport, "track.kml"); }
void BM_KmlExport(benchmark::State& state) { factoryExport(state, kmlImport, kmlExport, "track.kml"); }
void BM_GpsbabelKmlToKml(benchmark::State& state) { gpsbabel(state, "kml", "track.kml"); }
void BM_TcxImport(benchmark::State& state) { factoryImport(state, tcxImport, "track.tcx"); }
void BM_TcxExport(benchmark::State& state) { factoryExport(state, tcxImport, tcxExport, "track.tcx"); }
void BM_GpsbabelTcxToTcx(benchmark::State& state) { gpsbabel(state, "gtrnctr", "track.tcx"); }

}  // namespace

BENCHMARK(BM_KmlImport)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_KmlExport)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GpsbabelKmlToKml)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_TcxImport)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_TcxExport)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_GpsbabelTcxToTcx)->Unit(benchmark::kMillisecond)->Iterations(2);
