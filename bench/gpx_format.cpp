// GPX import and export of a 10^6-point track through the format factory, beside gpsbabel
// ("-t -i gpx -o gpx") on the same file in the same run. The gpsbabel runs are whole processes
// (start-up included); they are skipped where gpsbabel is not installed. The answers: the track
// points of our import, of our export and of gpsbabel's file (read by Qt's XML reader) are the same
// (position to 10^-7 degrees, height to a centimetre, time to the second). The files are written
// in a folder of the run, removed at the end; VENTORA_GPX_FORMAT_POINTS sets the track's points
// (1000 for a brief check).
// The import's memory is measured in a fresh process: the peak resident growth a point and what stays.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 12, medians of three repetitions): import 4.75 s for 10^6
// points (peak 265 bytes a point, 257 kept), export 2.24 s; gpsbabel's read and write 7.79 s at a peak
// of 214 bytes a point (our import and export together 0.90 times its time). The figures after
// this paragraph are those of the day the import became streaming.
// Two cores, load 15 to 19, old (DOM) and new (streaming) build interleaved: import 27.6 -> 4.6 s,
// peak 2,812 -> 265 bytes a point, kept 2,812 -> 257 (a point's record is 224 bytes); gpsbabel's read
// and write 8.4-14.3 s at a peak of 214 bytes a point.
#include "formats/FormatFactory.h"
#include "formats/gpx/GPXFormat.h"

#include "bench/BenchCheck.h"
#include "bench/ProcessMemory.h"
#include "bench/TrackPoints.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using benchtrack::TrackPoint;

// The track's points: 10^6, or VENTORA_GPX_FORMAT_POINTS.
const int kPoints = benchtrack::pointsFrom("VENTORA_GPX_FORMAT_POINTS");

// The run's folder, removed with the application.
struct GpxFolder {
    TempFolder folder { "gpx-format" };
};

QString folder()
{
    return QString::fromStdString(benchKept<GpxFolder>().folder.path().string());
}

// The track file, written once by the program's own writer.
QString trackFile()
{
    static const QString file = [] {
        benchtrack::setUp();
        Path* path = benchtrack::makeTrack(kPoints);
        path->setName("Benchmark");
        QFile out(folder() + "/track.gpx");
        out.open(QIODevice::WriteOnly);
        out.write(GPXFormat::toText({ path }));
        delete path;
        return out.fileName();
    }();
    return file;
}

// The points of the file's track segments as Qt's XML reader finds them.
std::vector<TrackPoint> gpxTrackPoints(const QString& path)
{
    std::vector<TrackPoint> points;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return points;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("trkpt")) {
            TrackPoint p;
            p.lat = xml.attributes().value(QLatin1String("lat")).toDouble();
            p.lon = xml.attributes().value(QLatin1String("lon")).toDouble();
            points.push_back(p);
        } else if (!points.empty() && xml.name() == QLatin1String("ele")) {
            points.back().height = xml.readElementText().toDouble();
        } else if (!points.empty() && xml.name() == QLatin1String("time")) {
            points.back().time = QDateTime::fromString(xml.readElementText(), Qt::ISODate).toSecsSinceEpoch();
        }
    }
    return points;
}

// Whether two sides' points agree (positions to 10^-7 degrees); else what differs first.
std::string samePoints(const std::vector<TrackPoint>& a, const std::vector<TrackPoint>& b)
{
    return benchtrack::samePoints(a, b, 1e-7, true);
}

// Our import's points and our export's, kept for the comparison with gpsbabel's.
std::vector<TrackPoint> ourImport;
std::vector<TrackPoint> ourExport;

// The process's peak resident size in bytes (or that of its largest child that has ended).
double peakResident(int who)
{
    rusage usage {};
    getrusage(who, &usage);
    return usage.ru_maxrss * 1024.0;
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
    benchtrack::setUp();
    const double before = processmemory::residentNow();
    FormatFactory::importInstance()->importFile(0, file);
    std::printf("%.0f %.0f %.0f\n", before, peakResident(RUSAGE_SELF), processmemory::residentNow());
    benchEndQt();
    return 0;
}

const char* const importComparison = "the points of our import and of gpsbabel's file";
const char* const exportComparison = "the points of our export and of gpsbabel's file";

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
    ourImport = benchtrack::importedTrackPoints(true);
    benchSideDone(importComparison);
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
    ourExport = gpxTrackPoints(folder() + "/out.gpx");
    benchSideDone(exportComparison);
    state.counters["points"] = kPoints;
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
        benchCannotRun(state, "gpsbabel is not installed");
        benchCompared(importComparison);
        benchCompared(exportComparison);
        return;
    }
    double peak = 0;
    for (auto _ : state)
        peak = runForPeak(gpsbabel, { "-t", "-i", "gpx", "-f", file, "-o", "gpx", "-F", folder() + "/babel.gpx" });
    // The whole process's peak (it holds nothing before it reads), beside the import's peak growth.
    state.counters["peak_per_point"] = peak / kPoints;
    state.counters["points"] = kPoints;
    const std::vector<TrackPoint> babel = gpxTrackPoints(folder() + "/babel.gpx");
    benchAgree(state, babel.size() == static_cast<std::size_t>(kPoints),
        "gpsbabel's file holds " + std::to_string(babel.size()) + " points");
    benchSideDone(importComparison);
    benchSideDone(exportComparison);
    if (!ourImport.empty()) {
        benchCompared(importComparison);
        const std::string differs = samePoints(ourImport, babel);
        benchAgree(state, differs.empty(), "our import and gpsbabel's: " + differs);
    }
    if (!ourExport.empty()) {
        benchCompared(exportComparison);
        const std::string differs = samePoints(ourExport, babel);
        benchAgree(state, differs.empty(), "our export and gpsbabel's: " + differs);
    }
}

} // namespace

BENCHMARK(BM_FactoryImport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FactoryExport)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GpsbabelGpxToGpx)->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--import-only") == 0)
        return importOnly(QString::fromLocal8Bit(argv[2]));
    if (argc > 2 && std::strcmp(argv[1], "--peak-of") == 0)
        return processmemory::peakOf(argv + 2);
    return runQtBenchmarks(argc, argv);
}
