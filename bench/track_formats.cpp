// KML and TCX import and export of a track of 10^5 points (and 10^6 under the filter /1000000/ of its
// own: a TCX import of 10^6 points takes about 19 s) through the format factory, beside gpsbabel
// ("-t -i kml -o kml", "-t -i gtrnctr -o gtrnctr") on the same files in the same run. The gpsbabel
// runs are whole processes (start-up included); they are skipped where gpsbabel is not installed.
// The answers: the track points of our import, of our export and of gpsbabel's file (read by Qt's
// XML reader) are the same: positions to 10^-6 degrees (gpsbabel's KML has six decimals), TCX's
// heights to a centimetre and its times to the second (KML's heights are not compared: the KML
// reader takes a line string's positions only). The files are written in a folder of the run,
// removed at the end; VENTORA_TRACK_FORMATS_POINTS gives the track's points instead (1000 for a brief
// check).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 9 to 11, medians of three repetitions; 10^6 left out), at
// 10^5 points beside gpsbabel's read and write of the same file (2.19 s KML, 2.27 s TCX): KML import
// 125 ms (0.06 times its time), export 67 ms (0.03); TCX import 1611 ms (0.71 times), export 557 ms
// (0.25). The TCX import's time goes to the DOM of the whole document (the format reads it through
// element searches over the tree).
#include "formats/FormatFactory.h"
#include "formats/tcx/TCXFormat.h"

#include "bench/BenchCheck.h"
#include "bench/TrackPoints.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QXmlStreamReader>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using benchtrack::TrackPoint;

// The tracks' points, each benchmark's argument: 10^5, and 10^6 under the filter /1000000 of its
// own; VENTORA_TRACK_FORMATS_POINTS gives one size instead.
std::vector<int> trackSizes()
{
    if (std::getenv("VENTORA_TRACK_FORMATS_POINTS"))
        return { benchtrack::pointsFrom("VENTORA_TRACK_FORMATS_POINTS") };
    return { 100000, 1000000 };
}
enum { kmlImport = 2, kmlExport = 2, tcxImport = 11, tcxExport = 10 };

// The run's folder, removed with the application.
struct TrackFolder {
    TempFolder folder { "track-formats" };
};

QString folder()
{
    return QString::fromStdString(benchKept<TrackFolder>().folder.path().string());
}

// The name of a track file of the given points: "track-<points>.kml" or ".tcx".
QString trackFile(const char* suffix, int points)
{
    return QStringLiteral("track-%1.%2").arg(points).arg(QLatin1String(suffix));
}

// The two track files of a size, written once by the program's own writers from one path.
void makeFiles(int points)
{
    static std::set<int> made;
    if (!made.insert(points).second)
        return;
    benchtrack::setUp();
    Path* path = benchtrack::makeTrack(points);
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->addObject(path);
    path->setName("Benchmark");
    path->setSelected(true);
    FormatFactory::exportInstance()->exportObjects(kmlExport, folder() + "/" + trackFile("kml", points));
    FormatFactory::exportInstance()->exportObjects(tcxExport, folder() + "/" + trackFile("tcx", points));
    manager->clear();
}

// The points of a file's tracks as Qt's XML reader finds them: in KML the coordinates of its line
// strings, in TCX its track points.
std::vector<TrackPoint> fileTrackPoints(const QString& path)
{
    std::vector<TrackPoint> points;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return points;
    QXmlStreamReader xml(&file);
    bool inLine = false, inTrackpoint = false;
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (xml.name() == QLatin1String("LineString"))
                inLine = false;
            else if (xml.name() == QLatin1String("Trackpoint"))
                inTrackpoint = false;
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QStringRef name = xml.name();
        if (name == QLatin1String("LineString")) {
            inLine = true;
        } else if (inLine && name == QLatin1String("coordinates")) {
            const QString text = xml.readElementText();
            for (const QStringRef& tuple :
                text.splitRef(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts)) {
                const QVector<QStringRef> values = tuple.split(QLatin1Char(','));
                if (values.size() >= 2)
                    points.push_back({ values[1].toDouble(), values[0].toDouble(),
                        values.size() > 2 ? values[2].toDouble() : 0, 0 });
            }
        } else if (name == QLatin1String("Trackpoint")) {
            inTrackpoint = true;
            points.emplace_back();
        } else if (inTrackpoint && name == QLatin1String("Time")) {
            points.back().time = QDateTime::fromString(xml.readElementText(), Qt::ISODate).toSecsSinceEpoch();
        } else if (inTrackpoint && name == QLatin1String("LatitudeDegrees")) {
            points.back().lat = xml.readElementText().toDouble();
        } else if (inTrackpoint && name == QLatin1String("LongitudeDegrees")) {
            points.back().lon = xml.readElementText().toDouble();
        } else if (inTrackpoint && name == QLatin1String("AltitudeMeters")) {
            points.back().height = xml.readElementText().toDouble();
        }
    }
    return points;
}

// Whether two sides' points agree (gpsbabel writes KML's degrees with six decimals); else what
// differs first. Heights only where both carry them: the KML reader takes a line string's
// positions only.
std::string samePoints(const std::vector<TrackPoint>& a, const std::vector<TrackPoint>& b, bool heights)
{
    return benchtrack::samePoints(a, b, 1e-6, heights);
}

// Our import's points and our export's, by file, kept for the comparison with gpsbabel's.
std::map<QString, std::vector<TrackPoint>> ourImport;
std::map<QString, std::vector<TrackPoint>> ourExport;

bool isTcx(const QString& file)
{
    return file.endsWith(QLatin1String(".tcx"));
}

std::string importComparison(const QString& file)
{
    return "the points of our import and of gpsbabel's file, " + file.toStdString();
}

std::string exportComparison(const QString& file)
{
    return "the points of our export and of gpsbabel's file, " + file.toStdString();
}

void factoryImport(benchmark::State& state, int type, const char* suffix)
{
    const int points = static_cast<int>(state.range(0));
    makeFiles(points);
    const QString file = trackFile(suffix, points);
    GeoObjectManager* manager = GeoObjectManager::instance();
    for (auto _ : state) {
        manager->clear();
        benchmark::DoNotOptimize(FormatFactory::importInstance()->importFile(type, folder() + "/" + file));
    }
    ourImport[file] = benchtrack::importedTrackPoints(isTcx(file));
    benchSideDone(importComparison(file));
    manager->clear();
    state.counters["points"] = points;
}

void factoryExport(benchmark::State& state, int importType, int exportType, const char* suffix)
{
    const int points = static_cast<int>(state.range(0));
    makeFiles(points);
    const QString file = trackFile(suffix, points);
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->clear();
    FormatFactory::importInstance()->importFile(importType, folder() + "/" + file);
    manager->setAllSelected(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(FormatFactory::exportInstance()->exportObjects(exportType, folder() + "/out_" + file));
    manager->clear();
    ourExport[file] = fileTrackPoints(folder() + "/out_" + file);
    benchSideDone(exportComparison(file));
    state.counters["points"] = points;
}

void gpsbabel(benchmark::State& state, const char* format, const char* suffix)
{
    const int points = static_cast<int>(state.range(0));
    makeFiles(points);
    const QString file = trackFile(suffix, points);
    const QString program = QStandardPaths::findExecutable("gpsbabel");
    if (program.isEmpty()) {
        benchCannotRun(state, "gpsbabel is not installed");
        benchCompared(importComparison(file));
        benchCompared(exportComparison(file));
        return;
    }
    for (auto _ : state) {
        QProcess run;
        run.start(program,
            { "-t", "-i", format, "-f", folder() + "/" + file, "-o", format, "-F", folder() + "/babel_" + file });
        run.waitForFinished(-1);
        benchmark::DoNotOptimize(run.exitCode());
    }
    state.counters["points"] = points;
    const std::vector<TrackPoint> babel = fileTrackPoints(folder() + "/babel_" + file);
    benchAgree(state, babel.size() == static_cast<std::size_t>(points),
        "gpsbabel's " + file.toStdString() + " holds " + std::to_string(babel.size()) + " points");
    benchSideDone(importComparison(file));
    benchSideDone(exportComparison(file));
    if (!ourImport[file].empty()) {
        benchCompared(importComparison(file));
        const std::string differs = samePoints(ourImport[file], babel, isTcx(file));
        benchAgree(state, differs.empty(), "our import and gpsbabel's: " + differs);
    }
    if (!ourExport[file].empty()) {
        benchCompared(exportComparison(file));
        const std::string differs = samePoints(ourExport[file], babel, isTcx(file));
        benchAgree(state, differs.empty(), "our export and gpsbabel's: " + differs);
    }
}

void BM_KmlImport(benchmark::State& state)
{
    factoryImport(state, kmlImport, "kml");
}
void BM_KmlExport(benchmark::State& state)
{
    factoryExport(state, kmlImport, kmlExport, "kml");
}
void BM_GpsbabelKmlToKml(benchmark::State& state)
{
    gpsbabel(state, "kml", "kml");
}
void BM_TcxImport(benchmark::State& state)
{
    factoryImport(state, tcxImport, "tcx");
}
void BM_TcxExport(benchmark::State& state)
{
    factoryExport(state, tcxImport, tcxExport, "tcx");
}
void BM_GpsbabelTcxToTcx(benchmark::State& state)
{
    gpsbabel(state, "gtrnctr", "tcx");
}

// Each benchmark at every size, the sizes in the order given.
void registerTrackBenchmarks()
{
    const std::vector<int> sizes = trackSizes();
    for (const auto& [name, run] : std::initializer_list<std::pair<const char*, void (*)(benchmark::State&)>> {
             { "BM_KmlImport", BM_KmlImport }, { "BM_KmlExport", BM_KmlExport },
             { "BM_GpsbabelKmlToKml", BM_GpsbabelKmlToKml }, { "BM_TcxImport", BM_TcxImport },
             { "BM_TcxExport", BM_TcxExport }, { "BM_GpsbabelTcxToTcx", BM_GpsbabelTcxToTcx } }) {
        benchmark::internal::Benchmark* row = benchmark::RegisterBenchmark(name, run);
        for (int points : sizes)
            row->Arg(points);
        row->Unit(benchmark::kMillisecond)->Iterations(2);
    }
}

} // namespace

int main(int argc, char** argv)
{
    registerTrackBenchmarks();
    return runQtBenchmarks(argc, argv);
}
