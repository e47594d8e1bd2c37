// GPX import and export of a 10^6-point track through the format factory, beside gpsbabel
// ("-t -i gpx -o gpx") on the same file in the same run. The gpsbabel runs are whole processes
// (start-up included); they are skipped where gpsbabel is not installed.
// The import's memory is measured in a fresh process: the peak resident growth a point and what stays.
// Two cores, load 15 to 19, old (DOM) and new (streaming) build interleaved: import 27.6 -> 4.6 s,
// peak 2,812 -> 265 bytes a point, kept 2,812 -> 257 (a point's record is 224 bytes); gpsbabel's read
// and write 8.4-14.3 s at a peak of 214 bytes a point.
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

#include <sys/resource.h>
#include <sys/wait.h>

#include <spawn.h>

#include <cstdio>
#include <cstring>
#include <vector>

extern char** environ;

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

// The process's peak resident size in bytes (or that of its largest child that has ended).
double peakResident(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return usage.ru_maxrss * 1024.0;
}

// The resident size now, in bytes.
double residentNow()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() * 1024.0;
    return 0;
}

// The file imported in a fresh process of this program ("--import-only FILE"): its resident size
// before, its peak and its resident size after, in bytes, on one line.
QByteArray importInFreshProcess(const QString& file)
{
    QProcess run;
    run.start(QCoreApplication::applicationFilePath(), { "--import-only", file });
    run.waitForFinished(-1);
    return run.readAllStandardOutput().trimmed();
}

int importOnly(const QString& file)
{
    setUp();
    const double before = residentNow();
    FormatFactory::importInstance()->importFile(0, file);
    std::printf("%.0f %.0f %.0f\n", before, peakResident(RUSAGE_SELF), residentNow());
    return 0;
}

// peak_per_point: how far an import raises a fresh process's peak resident size, a point;
// kept_per_point: the resident growth that stays once the import has returned.
void BM_FactoryImport(benchmark::State& state)
{
    const QString file = trackFile();
    const QList<QByteArray> sizes = importInFreshProcess(file).split(' ');
    if (sizes.size() == 3) {
        state.counters["peak_per_point"] = (sizes[1].toDouble() - sizes[0].toDouble()) / kPoints;
        state.counters["kept_per_point"] = (sizes[2].toDouble() - sizes[0].toDouble()) / kPoints;
    }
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

// Runs the program to its end and prints its peak resident size in bytes. Called in a small fresh
// process of this program ("--peak-of PROGRAM ARGS..."): the kernel counts the peak of the process
// that starts a program into the program's own.
int peakOf(char** argv)
{
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0)
        return 1;
    int status = 0;
    rusage usage {};
    wait4(pid, &status, 0, &usage);
    std::printf("%.0f\n", usage.ru_maxrss * 1024.0);
    return 0;
}

double runForPeak(const QString& program, const QStringList& arguments)
{
    QProcess run;
    run.start(QCoreApplication::applicationFilePath(), QStringList { "--peak-of", program } + arguments);
    run.waitForFinished(-1);
    return run.readAllStandardOutput().trimmed().toDouble();
}

void BM_GpsbabelGpxToGpx(benchmark::State& state)
{
    const QString file = trackFile();
    const QString gpsbabel = QStandardPaths::findExecutable("gpsbabel");
    if (gpsbabel.isEmpty()) {
        state.SkipWithError("gpsbabel is not installed");
        return;
    }
    double peak = 0;
    for (auto _ : state)
        peak = runForPeak(gpsbabel, { "-t", "-i", "gpx", "-f", file, "-o", "gpx", "-F", folder() + "/babel.gpx" });
    // The whole process's peak (it holds nothing before it reads), beside the import's peak growth.
    state.counters["peak_per_point"] = peak / kPoints;
    state.counters["points"] = kPoints;
}

}  // namespace

BENCHMARK(BM_FactoryImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FactoryExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GpsbabelGpxToGpx)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--import-only") == 0)
        return importOnly(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && std::strcmp(argv[1], "--peak-of") == 0)
        return peakOf(argv + 2);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
