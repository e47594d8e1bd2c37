// GPX import and export of a 10^6-point track through the format factory, beside gpsbabel
// ("-t -i gpx -o gpx") on the same file in the same run. The gpsbabel runs are whole processes
// (start-up included); they are skipped where gpsbabel is not installed.
// 8 cores shared, load 10 to 14: import 25.9 s, export 4.1 s; gpsbabel's read and write 10.7 s. The
// import's time goes to the DOM and to each point's coordinate conversion.
#include "formats/FormatFactory.h"
#include "formats/gpx/GPXFormat.h"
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

QString folder()
{
    static const QString path = [] {
        const QString p = QDir::tempPath() + "/ventora_gpx_bench";
        QDir().mkpath(p);
        return p;
    }();
    return path;
}

void setUp()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "gpx_format";
    static char* argv[] = { name, nullptr };
    static QApplication app(argc, argv);
    CoordManager* coords = CoordManager::instance();
    coords->setMapSystem(csUTM, 32);
    coords->setSceneSystem(csUTM, 32);
    coords->setSceneOrigin(500000, 5400000);
}

// The track file, written once by the program's own writer.
QString trackFile()
{
    static const QString file = [] {
        setUp();
        auto* path = new Path(Path::lineType);
        path->setName("Benchmark");
        for (int i = 0; i < kPoints; ++i) {
            PathPoint p;
            p.setGeoPosition(9 + i * 1e-6, 48 + (i % 1000) * 1e-5);
            p.setHeight(400 + (i % 100));
            p.setDateTime(QDateTime(QDate(2008, 3, 17), QTime(0, 0), Qt::UTC).addSecs(i));
            path->appendPoint(p, true);
        }
        QFile out(folder() + "/track.gpx");
        out.open(QIODevice::WriteOnly);
        out.write(GPXFormat::toText({ path }));
        delete path;
        return out.fileName();
    }();
    return file;
}

void BM_FactoryImport(benchmark::State& state)
{
    const QString file = trackFile();
    GeoObjectManager* manager = GeoObjectManager::instance();
    for (auto _ : state) {
        manager->clear();
        benchmark::DoNotOptimize(FormatFactory::importInstance()->importFile(0, file));
    }
    manager->clear();
    state.counters["points"] = kPoints;
}

void BM_FactoryExport(benchmark::State& state)
{
    const QString file = trackFile();
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->clear();
    FormatFactory::importInstance()->importFile(0, file);
    manager->setAllSelected(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatFactory::exportInstance()->exportObjects(0, folder() + "/out.gpx"));
    manager->clear();
    state.counters["points"] = kPoints;
}

void BM_GpsbabelGpxToGpx(benchmark::State& state)
{
    const QString file = trackFile();
    const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
    if (gpsbabel.isEmpty()) {
        state.SkipWithError("gpsbabel is not installed");
        return;
    }
    for (auto _ : state) {
        QProcess run;
        run.start(gpsbabel, { "-t", "-i", "gpx", "-f", file, "-o", "gpx", "-F", folder() + "/babel.gpx" });
        run.waitForFinished(-1);
        benchmark::DoNotOptimize(run.exitCode());
    }
    state.counters["points"] = kPoints;
}

}  // namespace

BENCHMARK(BM_FactoryImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FactoryExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GpsbabelGpxToGpx)->Unit(benchmark::kMillisecond)->Iterations(3);
