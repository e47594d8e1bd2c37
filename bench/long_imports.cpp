// The long imports a user waits for, through the format factory with the object window's display
// managers set: a KML of 10^5 and of 2.5 x 10^5 point placemarks (about 200 bytes each, one name
// each), a GPX of one track of 10^6 points and GPX files of 10^5 and 1.6 x 10^6 plain waypoints
// (101 MB, past the import's 10^6 points: refused, its peak within five times the file's size);
// then their selection (every placemark, the track).
// Per element: the time, and in a fresh process of this program the peak resident growth of the
// import and what stays of it. Beside each file gpsbabel's read of it ("-i kml" with the waypoints,
// "-i gpx" with the track, written as GPX to a file of the run), a whole process started and ended,
// with its peak resident size; the ratios are ours over gpsbabel's. The answers: our import holds
// every placemark (every point) and gpsbabel's file as many; the selection selects all of them.
// VENTORA_LONG_IMPORTS_DIVISOR divides every size (100 for a brief check).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 8 to 15, medians of three repetitions): KML 10^5 / 2.5 x
// 10^5 placemarks 10.9 / 10.8 us each, kept 2,051 / 2,024 B, peak 2,350 / 2,325 B a placemark;
// gpsbabel 10.7 / 10.4 us, peak 564 / 480 B (time x1.01 / x1.04, peak x4.2 / x4.8). GPX track of 10^6
// points 4.04 us a point, kept 257 B, peak 265 B; gpsbabel 6.94 us, peak 214 B (x0.58, x1.24). GPX
// waypoints 10^5 6.25 us, peak 223 MB (36 times the file), gpsbabel 5.44 us; 1.6 x 10^6 refused in
// 1.90 s at a peak of 280 MB, gpsbabel 4.80 us a waypoint. The selection 0.060 / 0.073 us a placemark,
// the track's 3 us in all. Earlier figures, each of the day and machine it names: at the end of the
// file.
#include "bench/ObjectImportLoop.h"
#include "bench/ProcessMemory.h"
#include "bench/QtApplication.h"
#include "bench/TrackPoints.h"
#include "formats/FormatFactory.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "testsupport/PeakResident.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <memory>

namespace {

enum { gpxImport = 0, kmlImport = 2 };

int divisor()
{
    const char* text = std::getenv("VENTORA_LONG_IMPORTS_DIVISOR");
    return text && std::atoi(text) > 1 ? std::atoi(text) : 1;
}

void setUp()
{
    benchtrack::setUp();
}

// The run's own folder below TMPDIR, removed with the application.
struct LongImportsFolder {
    TempFolder folder { "long-imports" };
};

QString folder()
{
    return QString::fromStdString(benchKept<LongImportsFolder>().folder.path().string());
}

// The file of the name in the run's folder, written once: the head, n elements and the tail.
QString writtenOnce(const QString& name, const QByteArray& head, int n, const std::function<QByteArray(int)>& element,
    const QByteArray& tail)
{
    const QString file = folder() + QLatin1Char('/') + name;
    if (QFile::exists(file))
        return file;
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write(head);
    QByteArray chunk;
    for (int i = 0; i < n; ++i) {
        chunk += element(i);
        if (chunk.size() > (1 << 20)) {
            out.write(chunk);
            chunk.clear();
        }
    }
    out.write(chunk + tail);
    return file;
}

// A document of n point placemarks with a description and a style each.
QString kmlFile(int n)
{
    return writtenOnce(
        QStringLiteral("placemarks-%1.kml").arg(n),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
        "<Document>\n<Style id=\"hut\"><IconStyle><scale>1.1</scale></IconStyle></Style>\n",
        n,
        [](int i) {
            return "<Placemark>\n <name>Hütte " + QByteArray::number(i)
                + "</name>\n <description>Rast- und Aussichtspunkt am Weg</description>\n"
                  " <styleUrl>#hut</styleUrl>\n <Point><coordinates>"
                + QByteArray::number(9.0 + (i % 1000) * 0.0004, 'f', 6) + ","
                + QByteArray::number(48.0 + (i / 1000) * 0.0004, 'f', 6) + ",512</coordinates></Point>\n</Placemark>\n";
        },
        "</Document>\n</kml>\n");
}

// A GPX of one track of n points with heights and times.
QString gpxFile(int n)
{
    const QDateTime start(QDate(2008, 3, 17), QTime(0, 0), Qt::UTC);
    return writtenOnce(
        QStringLiteral("track-%1.gpx").arg(n),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\" "
        "xmlns=\"http://www.topografix.com/GPX/1/1\">\n<trk><name>Runde</name><trkseg>\n",
        n,
        [&start](int i) {
            return "<trkpt lat=\"" + QByteArray::number(48 + (i % 1000) * 1e-5, 'f', 7) + "\" lon=\""
                + QByteArray::number(9 + i * 1e-6, 'f', 7) + "\"><ele>" + QByteArray::number(400 + i % 100)
                + "</ele><time>" + start.addSecs(i).toString(Qt::ISODate).toLatin1() + "</time></trkpt>\n";
        },
        "</trkseg></trk>\n</gpx>\n");
}

// A GPX of n plain waypoints (62 bytes each: 1.6 x 10^6 of them make 100 MB).
QString waypointFile(int n)
{
    return writtenOnce(
        QStringLiteral("waypoints-%1.gpx").arg(n),
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\">\n", n,
        [](int i) {
            return "<wpt lat=\"" + QByteArray::number(48 + (i % 1000) * 1e-4, 'f', 6) + "\" lon=\""
                + QByteArray::number(9 + (i / 1000) * 1e-4, 'f', 6) + "\"><name>P" + QByteArray::number(i)
                + "</name></wpt>\n";
        },
        "</gpx>\n");
}

// "--import-only TYPE FILE": the file imported in this fresh process with both views set; prints
// the resident size before, the peak and the resident size after, in bytes.
int importOnly(int type, const QString& file)
{
    setUp();
    TestDispManager view2D, view3D;
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->setDispManager2D(&view2D);
    manager->setDispManager3D(&view3D);
    const double before = processmemory::residentNow();
    FormatFactory::importInstance()->importFile(type, file);
    // The peak of this process's own memory (VmHWM): the rusage peak also holds what the process
    // that started this one had resident when it forked. Then the import's status.
    std::printf("%.0f %.0f %.0f %d\n", before, static_cast<double>(peakresident::bytes()), processmemory::residentNow(),
        FormatFactory::importInstance()->status());
    manager->clear();
    manager->setDispManager2D(nullptr);
    manager->setDispManager3D(nullptr);
    benchEndQt();
    return 0;
}

QByteArray runThisProgram(const QStringList& arguments)
{
    QProcess run;
    run.start(QCoreApplication::applicationFilePath(), arguments);
    run.waitForFinished(-1);
    return run.readAllStandardOutput().trimmed();
}

// Our figures by file, for the ratios of gpsbabel's rows.
struct Ours {
    double secondsPerElement = 0;
    double peakPerElement = 0;
};
std::map<QString, Ours> ours;

void importFile(
    benchmark::State& state, int type, const QString& file, int elements, const std::function<bool()>& check)
{
    const QList<QByteArray> sizes = runThisProgram({ "--import-only", QString::number(type), file }).split(' ');
    if (sizes.size() == 4) {
        state.counters["peak_B_per_element"] = (sizes[1].toDouble() - sizes[0].toDouble()) / elements;
        state.counters["kept_B_per_element"] = (sizes[2].toDouble() - sizes[0].toDouble()) / elements;
        ours[file].peakPerElement = state.counters["peak_B_per_element"];
    }
    double seconds = 0;
    const bool checked = timeObjectImports(
        state,
        [&] {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(FormatFactory::importInstance()->importFile(type, file));
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        check);
    benchAgree(state, checked, "the import does not hold every element of the file");
    ours[file].secondsPerElement = seconds / static_cast<double>(state.iterations()) / elements;
    state.counters["us_per_element"] = ours[file].secondsPerElement * 1e6;
    state.counters["elements"] = elements;
}

int trackPoints()
{
    const GeoObjectManager* manager = GeoObjectManager::instance();
    const Path* path = manager->topLevelCount() == 1 ? dynamic_cast<const Path*>(manager->topLevelAt(0)) : nullptr;
    return path ? path->pointCount() : -1;
}

void BM_KmlPlacemarks(benchmark::State& state)
{
    setUp();
    const int n = static_cast<int>(state.range(0)) / divisor();
    importFile(state, kmlImport, kmlFile(n), n, [n] { return GeoObjectManager::instance()->topLevelCount() == n; });
}

void BM_GpxTrackPoints(benchmark::State& state)
{
    setUp();
    const int n = static_cast<int>(state.range(0)) / divisor();
    importFile(state, gpxImport, gpxFile(n), n, [n] { return trackPoints() == n; });
}

// Plain waypoints: up to the import's 10^6 points every one joins the project; a file of more (100
// MB) is refused with status 21 and nothing, its peak in a fresh process within a few times the
// file's size.
void BM_GpxWaypoints(benchmark::State& state)
{
    setUp();
    const int n = static_cast<int>(state.range(0)) / divisor();
    const QString file = waypointFile(n);
    const double fileBytes = static_cast<double>(QFileInfo(file).size());
    const QList<QByteArray> sizes = runThisProgram({ "--import-only", QString::number(gpxImport), file }).split(' ');
    const bool refused = n > 1000000;
    if (sizes.size() == 4) {
        const double peak = sizes[1].toDouble() - sizes[0].toDouble();
        state.counters["peak_MB"] = peak / 1e6;
        state.counters["peak_x_file"] = peak / fileBytes;
        ours[file].peakPerElement = peak / n;
        benchAgree(state, sizes[3].toInt() == (refused ? 21 : 0), "the import's status is " + sizes[3].toStdString());
        if (refused)
            benchAgree(state, peak < 5 * fileBytes, "the refusal took more than five times the file's size");
    } else {
        benchAgree(state, false, "the import's process gave no figures");
    }
    double seconds = 0;
    const bool checked = timeObjectImports(
        state,
        [&] {
            const auto start = std::chrono::steady_clock::now();
            benchmark::DoNotOptimize(FormatFactory::importInstance()->importFile(gpxImport, file));
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        },
        [n, refused] {
            return GeoObjectManager::instance()->topLevelCount() == (refused ? 0 : n)
                && FormatFactory::importInstance()->status() == (refused ? 21 : 0);
        });
    benchAgree(state, checked, "the import does not hold every waypoint, or a refused one holds some");
    ours[file].secondsPerElement = seconds / static_cast<double>(state.iterations()) / n;
    state.counters["us_per_element"] = ours[file].secondsPerElement * 1e6;
    state.counters["elements"] = n;
    state.counters["file_MB"] = fileBytes / 1e6;
}

// The selection of everything the import made, as the object window's "select all" sets it, and
// the list of the selected objects that the commands read.
void selectAll(benchmark::State& state, int type, const QString& file, int elements)
{
    TestDispManager view2D, view3D;
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->setDispManager2D(&view2D);
    manager->setDispManager3D(&view3D);
    manager->clear();
    FormatFactory::importInstance()->importFile(type, file);
    const int objects = manager->topLevelCount();
    bool agree = true;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        manager->setAllSelected(true);
        agree = agree && manager->selectedObjects().size() == objects;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        manager->setAllSelected(false);
        state.ResumeTiming();
    }
    benchAgree(state, agree && objects > 0, "the selection does not hold every imported object");
    state.counters["us_per_element"] = seconds / static_cast<double>(state.iterations()) / elements * 1e6;
    manager->clear();
    manager->setDispManager2D(nullptr);
    manager->setDispManager3D(nullptr);
}

void BM_SelectPlacemarks(benchmark::State& state)
{
    setUp();
    const int n = static_cast<int>(state.range(0)) / divisor();
    selectAll(state, kmlImport, kmlFile(n), n);
}

void BM_SelectTrack(benchmark::State& state)
{
    setUp();
    const int n = static_cast<int>(state.range(0)) / divisor();
    selectAll(state, gpxImport, gpxFile(n), n);
}

// gpsbabel reads the file and writes what it read as GPX; the answer counts what it wrote.
void gpsbabel(benchmark::State& state, const QString& file, int elements, const char* what, const char* element)
{
    const QString program = QStandardPaths::findExecutable("gpsbabel");
    if (program.isEmpty()) {
        benchCannotRun(state, "gpsbabel is not installed");
        return;
    }
    const QString written = folder() + "/babel.gpx";
    double peak = 0, seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        peak = runThisProgram({ "--peak-of", program, what, "-i", file.endsWith(".kml") ? "kml" : "gpx", "-f", file,
                                  "-o", "gpx", "-F", written })
                   .toDouble();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    QFile in(written);
    const int count = in.open(QIODevice::ReadOnly) ? static_cast<int>(in.readAll().count(element)) : -1;
    in.close();
    QFile::remove(written);
    benchAgree(state, count == elements,
        "gpsbabel wrote " + std::to_string(count) + " of the " + std::to_string(elements) + " elements");
    const double perElement = seconds / static_cast<double>(state.iterations()) / elements;
    state.counters["us_per_element"] = perElement * 1e6;
    state.counters["peak_B_per_element"] = peak / elements;
    state.counters["elements"] = elements;
    const auto our = ours.find(file);
    if (our != ours.end()) {
        state.counters["time_ratio_ours"] = our->second.secondsPerElement / perElement;
        if (peak > 0)
            state.counters["peak_ratio_ours"] = our->second.peakPerElement / (peak / elements);
    }
}

void BM_GpsbabelKml(benchmark::State& state)
{
    setUp();
    const int n = static_cast<int>(state.range(0)) / divisor();
    gpsbabel(state, kmlFile(n), n, "-w", "<wpt ");
}

void BM_GpsbabelGpx(benchmark::State& state)
{
    setUp();
    const int n = static_cast<int>(state.range(0)) / divisor();
    gpsbabel(state, gpxFile(n), n, "-t", "<trkpt ");
}

void BM_GpsbabelWaypoints(benchmark::State& state)
{
    setUp();
    const int n = static_cast<int>(state.range(0)) / divisor();
    gpsbabel(state, waypointFile(n), n, "-w", "<wpt ");
}

} // namespace

BENCHMARK(BM_KmlPlacemarks)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GpsbabelKml)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SelectPlacemarks)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GpxTrackPoints)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GpsbabelGpx)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SelectTrack)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_GpxWaypoints)->Arg(100000)->Arg(1600000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_GpsbabelWaypoints)->Arg(100000)->Arg(1600000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--import-only") == 0)
        return importOnly(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3]));
    if (argc >= 3 && std::strcmp(argv[1], "--peak-of") == 0)
        return processmemory::peakOf(argv + 2);
    return runQtBenchmarks(argc, argv);
}

// Figures, 2026-12-28, 15 cores shared with seven other builds (load 10 to 15), one run each;
// before = an element's text shared with the XML reader's buffer (main at 2a08caa2 for the text):
//   KML 10^5 placemarks     ours 18.2-23.0 us, kept 5,663 -> 3,198 B, peak 6,105 -> 3,641 B a
//                           placemark; gpsbabel 11.5-21.3 us, peak 562 B: time x1.0-2.0, peak x6.5
//   KML 2.5 x 10^5          ours 15.9-23.8 us, kept 5,633 -> 3,169 B, peak 6,078 -> 3,614 B;
//                           gpsbabel 12.8-18.9 us, peak 479 B: time x1.2-1.3, peak x7.5
//   GPX 10^6 points         ours 4.1-4.4 us, kept 257 B, peak 265 B a point; gpsbabel 8.4-11.7 us,
//                           peak 214 B: time x0.37-0.49, peak x1.24
//   selection               every placemark 0.10-0.13 us each (10^5: 10.4-13.4 ms, 2.5 x 10^5:
//                           25-29 ms); the track of 10^6 points 3-4 us in all
// Where a placemark's import went (perf, 10^5): the XML element tree about half, making the point
// objects with their 2D and 3D drawables a fifth, naming and the key index a twentieth. What a
// placemark keeps: the point object 264 B, its 2D drawable 592 B, its 3D drawable 760 B, the rest
// their renderers, texts and index entries.
// 2026-12-28, before (main at a6d5928b) -> after a compact element tree (24 bytes an element, names
// kept once, texts and attribute values in one store, the file read in pieces instead of whole) and
// one default picture name shared by every sign; the two builds run in turn, 7 to 11 runs each,
// load 4 to 10, time as median (range):
//   KML 10^5 placemarks     ours 17.7 (16.6-21.6) -> 17.0 (12.6-19.1) us, kept 3,199 -> 2,075 B,
//                           peak 3,642 -> 2,357 B a placemark; gpsbabel 11.4-24.9 us, peak 562 B:
//                           time x0.7-1.5, peak x6.5 -> x4.2
//   KML 2.5 x 10^5          ours 16.8 (14.2-19.2) -> 13.8 (11.3-18.5) us, kept 3,169 -> 2,045 B,
//                           peak 3,614 -> 2,330 B; gpsbabel 11.8-18.0 us, peak 479 B: time
//                           x0.8-1.5, peak x7.5 -> x4.9
//   a whole "--import-only" process (start, import, clear; perf stat, 3 runs): 10^5 2.87 -> 2.18 s,
//                           2.5 x 10^5 6.35 -> 4.84 s; the 2.5 x 10^5 run of the benchmark, its
//                           maximum resident size 913 -> 600 MB
// Where a placemark's import goes now (perf, 10^5): the parse a third (QXmlStreamReader's own
// reading 24 of those 31 points, the tree 7), the point objects with their drawables a half (their
// construction 24 points, adding them to the project 14). What stays of a placemark is the objects':
// the point 264 B, its 2D drawable 592 B and its 3D drawable 760 B (each with the 248 B of the
// drawable base), its name 46 B, 72 B in the key index, 48 B in the views' drawable maps, and the
// allocator's headers.
// 2026-12-31, GPX of plain waypoints (62 bytes each), one run each, the machine shared (load ~25):
//   10^5 (6.2 MB)           ours 6.8-7.0 us, peak 207-224 MB (34-36 times the file: the point
//                           objects with their drawables); gpsbabel 5.9 us, peak 381 B a waypoint
//   1.6 x 10^6 (101 MB)     refused with status 21 in 2.1-2.2 s at a peak of 280-295 MB (2.8 times
//                           the file: the texts of 10^6 waypoints); before, the point objects were
//                           made as they were read: 1.9 GB at the refusal, and 15.2 s and 3.1 GB
//                           for the import that kept them all (main at 6aee52fa); gpsbabel 4.9 us,
//                           peak 263 B a waypoint
