// KML import of many point placemarks through the format factory, with the 2D and 3D display managers
// of the object window set, as the program imports them: 10^4, 10^5 and 2.5 x 10^5 placemarks (the
// largest about 50 MB), once with a name of its own for every placemark and once with one name for all
// (each gets the next free number). Every run's objects are checked against the names the rule gives
// (the name itself, then " (1)", " (2)", ...) before the figure counts.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 12, medians of three repetitions): own names 94 ms, 1.02 s
// and 2.49 s at 10^4, 10^5 and 2.5 x 10^5 placemarks (x10.8 per x10); one name 98 ms, 1.03 s and 2.65
// s (x10.5). Earlier figures, each of the day and machine it names: at the end of the file.
#include "bench/ObjectImportLoop.h"
#include "formats/FormatFactory.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/KtGeoObject.h"
#include "geoobjects/coords/CoordManager.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <map>

namespace {

enum { kmlImport = 2 };

QApplication& application()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "placemark_import";
    static char* argv[] = { name, nullptr };
    static QApplication app(argc, argv);
    static const bool coordinates = [] {
        CoordManager* coords = CoordManager::instance();
        coords->setMapSystem(csUTM, 32);
        coords->setSceneSystem(csUTM, 32);
        coords->setSceneOrigin(500000, 5400000);
        return true;
    }();
    (void)coordinates;
    return app;
}

// The run's own folder below TMPDIR, removed when the program ends.
const QTemporaryDir& folder()
{
    static const QTemporaryDir dir(QDir::tempPath() + "/placemark_import-XXXXXX");
    return dir;
}

QString placemarkName(bool oneName, int i)
{
    return oneName ? QStringLiteral("Wegpunkt") : QStringLiteral("Hütte %1").arg(i);
}

// A document of n point placemarks with a description and a style each (about 200 bytes a placemark),
// written once per size and naming.
QString kmlFile(int n, bool oneName)
{
    static std::map<std::pair<int, bool>, QString> files;
    QString& file = files[{ n, oneName }];
    if (!file.isEmpty())
        return file;
    file = folder().filePath(QStringLiteral("placemarks-%1-%2.kml").arg(n).arg(oneName ? "one" : "own"));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    out.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<kml xmlns=\"http://www.opengis.net/kml/2.2\">\n"
              "<Document>\n<Style id=\"hut\"><IconStyle><scale>1.1</scale></IconStyle></Style>\n");
    QByteArray chunk;
    for (int i = 0; i < n; ++i) {
        const double lon = 9.0 + (i % 1000) * 0.0004;
        const double lat = 48.0 + (i / 1000) * 0.0004;
        chunk += "<Placemark>\n <name>" + placemarkName(oneName, i).toUtf8()
            + "</name>\n <description>Rast- und Aussichtspunkt am Weg</description>\n"
              " <styleUrl>#hut</styleUrl>\n <Point><coordinates>"
            + QByteArray::number(lon, 'f', 6) + "," + QByteArray::number(lat, 'f', 6)
            + ",512</coordinates></Point>\n</Placemark>\n";
        if (chunk.size() > (1 << 20)) {
            out.write(chunk);
            chunk.clear();
        }
    }
    out.write(chunk + "</Document>\n</kml>\n");
    return file;
}

// The names the import must give: every placemark its own, or the name and then the first free
// number in parentheses.
bool namesAsTheRuleGives(int n, bool oneName)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    if (manager->topLevelCount() != n)
        return false;
    for (int i = 0; i < n; ++i) {
        const QString base = placemarkName(oneName, i);
        const QString expected = !oneName || i == 0 ? base : base + QStringLiteral(" (%1)").arg(i);
        if (manager->topLevelAt(i)->name() != expected)
            return false;
    }
    return true;
}

void importPlacemarks(benchmark::State& state, bool oneName)
{
    application();
    const int n = static_cast<int>(state.range(0));
    const QString file = kmlFile(n, oneName);
    const bool checked = timeObjectImports(
        state, [&] { benchmark::DoNotOptimize(FormatFactory::importInstance()->importFile(kmlImport, file)); },
        [&] { return namesAsTheRuleGives(n, oneName); });
    benchAgree(state, checked, "the imported objects are not the placemarks under their unique names");
    state.counters["placemarks"] = n;
    state.counters["MB"] = static_cast<double>(QFile(file).size()) / 1e6;
}

void BM_KmlPlacemarksOwnNames(benchmark::State& state)
{
    importPlacemarks(state, false);
}
void BM_KmlPlacemarksOneName(benchmark::State& state)
{
    importPlacemarks(state, true);
}

} // namespace

BENCHMARK(BM_KmlPlacemarksOwnNames)->Arg(10000)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_KmlPlacemarksOneName)->Arg(10000)->Arg(100000)->Arg(250000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Figures, 2026-12-28, 15 cores shared with other builds (load 2 to 13), one run each, the same
// file and the same checked names; before = the object model of 7e6f3aa9, where every added object
// gathered the names of the whole tree and searched its identifiers, and every drawable registered
// with a view searched the view's list:
//   own names   10^4: 9,728 ms -> 230 ms;  10^5: 2,497 s (41.6 min) -> 2,299 ms;  2.5 x 10^5: not run
//               before (4 h at that growth) -> 5,611 ms
//   one name    10^4: 21,566 ms -> 204 ms; 10^5: not run before; 2.5 x 10^5: -> 5,743 ms
// Growth per x10 after: x10.0 (own names), x10.9 (one name).
