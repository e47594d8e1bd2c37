// The importers that make one object per record, at 10^4 and 10^5 records, through the format
// factory with the object window's display managers set: GPX waypoints, OVL text symbols and CSV
// points (all of one name, so each gets the next free number), and a PTH path with a text point at
// every point ("Pfadpunkt", "Pfadpunkt (1)", ...); and the object list of a project (as a project
// file holds it) of such a path whose points link to their text points, read back with the links;
// and a line's points read with every other position damaged beside the same line undamaged.
// The files are written by the program's own writers (the CSV file, which has none, as text). Every
// run's objects are checked against the names the naming rule gives (and the links against the path)
// before the figure counts.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 12 to 15, medians of three repetitions), at 10^4 and 10^5
// records: GPX waypoints 62.5 and 654 ms, OVL symbols 57.8 and 638 ms, CSV points 49.1 and 492 ms, PTH
// text points 61.6 and 671 ms; the linked object list 367 ms and 5.76 s (4.07 s of CPU); a line's
// points 55.1 and 539 ms, half of them damaged 40.8 and 419 ms. Earlier figures, each of the day and
// machine it names: at the end of the file.
#include "app/Prompt.h"
#include "bench/ObjectImportLoop.h"
#include "formats/FormatFactory.h"
#include "formats/project/ProjectManager.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/ObjectReadNotes.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/xml/XML_File.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>
#include <map>
#include <memory>

namespace {

enum { gpxType = 0, ovlType = 1, pthType = 3, csvImport = 8 };
constexpr int textPoint = 1;

// Answers every question with Yes (open the file as it is) and every message with Ok, without a window.
class QuietPrompter : public Prompter {
public:
    QMessageBox::StandardButton message(PromptIcon, QWidget*, const QString&, const QString&,
        QMessageBox::StandardButtons buttons, QMessageBox::StandardButton) override
    {
        return buttons & QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::Ok;
    }
};

void setUp()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "point_imports";
    static char* argv[] = { name, nullptr };
    static QApplication app(argc, argv);
    static QuietPrompter prompter;
    static const bool done = [] {
        setPrompter(&prompter);
        CoordManager* coords = CoordManager::instance();
        coords->setMapSystem(csUTM, 32);
        coords->setSceneSystem(csUTM, 32);
        coords->setSceneOrigin(500000, 5400000);
        return true;
    }();
    (void)done;
}

const QTemporaryDir& folder()
{
    static const QTemporaryDir dir(QDir::tempPath() + "/point_imports-XXXXXX");
    return dir;
}

P2D geoAt(int i)
{
    return P2D(9.0 + (i % 1000) * 0.0004, 48.0 + (i / 1000) * 0.0004);
}

// n text points of one name, selected, exported with the writer of the type.
QString pointFile(int type, const char* suffix, int n)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->clear();
    for (int i = 0; i < n; ++i) {
        auto* poi = new POI(textPoint, textPoint);
        poi->setGeoPosition(geoAt(i));
        poi->setText(2, QStringLiteral("Rastplatz"));
        poi->setName(QStringLiteral("Rastplatz"));
        manager->addObject(poi);
    }
    manager->setAllSelected(true);
    const QString file = folder().filePath(QStringLiteral("points-%1.%2").arg(n).arg(suffix));
    FormatFactory::exportInstance()->exportObjects(type, file);
    manager->clear();
    return file;
}

// A path of n points, each linked to a text point named "Punkt", in the manager.
Path* linkedPath(int n)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->clear();
    auto* path = new Path(Path::lineType);
    for (int i = 0; i < n; ++i) {
        auto* label = new POI(textPoint, textPoint);
        label->setGeoPosition(geoAt(i));
        label->setText(0, QStringLiteral("Punkt"));
        label->setText(2, QStringLiteral("Punkt"));
        label->setName(QStringLiteral("Punkt"));
        manager->addObject(label);
        PathPoint point;
        point.setGeoPosition(geoAt(i).x, geoAt(i).y);
        point.setLinkID(label->id.toUInt64());
        path->appendPoint(point, true);
    }
    path->updateGeometry(false);
    manager->addObject(path);
    return path;
}

// The path of linkedPath exported as a path file.
QString pthFile(int n)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    Path* path = linkedPath(n);
    manager->setAllSelected(false);
    path->setSelected(true);
    const QString file = folder().filePath(QStringLiteral("path-%1.pth").arg(n));
    FormatFactory::exportInstance()->exportObjects(pthType, file);
    manager->clear();
    return file;
}

QString csvFile(int n)
{
    const QString file = folder().filePath(QStringLiteral("points-%1.csv").arg(n));
    QFile out(file);
    out.open(QIODevice::WriteOnly);
    QByteArray text;
    for (int i = 0; i < n; ++i)
        text += QByteArray::number(geoAt(i).x, 'f', 6) + "," + QByteArray::number(geoAt(i).y, 'f', 6)
            + ",\"Rastplatz\"\r\n";
    out.write(text);
    return file;
}

// The names of the objects of one kind, in list order, are base, base (1), base (2), ...
bool numberedInOrder(int type, int count)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    int seen = 0;
    QString base;
    for (KtGeoObject* object : manager->topLevelObjects()) {
        if (object->type() != type)
            continue;
        if (seen == 0)
            base = object->name();
        else if (object->name() != base + QStringLiteral(" (%1)").arg(seen))
            return false;
        ++seen;
    }
    return seen == count && !base.isEmpty();
}

void importRecords(benchmark::State& state, int type, const std::function<QString(int)>& makeFile)
{
    setUp();
    const int n = static_cast<int>(state.range(0));
    static std::map<std::pair<int, int>, QString> files;
    QString& file = files[{ type, n }];
    if (file.isEmpty())
        file = makeFile(n);
    const bool checked = timeObjectImports(
        state, [&] { benchmark::DoNotOptimize(FormatFactory::importInstance()->importFile(type, file)); },
        [&] { return numberedInOrder(GEO_POI, n); });
    benchAgree(state, checked, "the imported points are not the records under their unique names");
    state.counters["records"] = n;
}

// The object list of linkedPath as a project file's content holds it.
QString objectListFile(int n)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    linkedPath(n);
    XML_File out;
    out.openStringForSaving(QStringLiteral("Project"));
    XML_File content = out.addElement(QStringLiteral("Content"));
    manager->writeAllObjects(content);
    const QString file = folder().filePath(QStringLiteral("objects-%1.xml").arg(n));
    QFile written(file);
    written.open(QIODevice::WriteOnly);
    written.write(out.closeToString().toUtf8());
    manager->clear();
    return file;
}

// Every text point knows the path as linked to it.
bool linksRegistered()
{
    const QList<KtGeoObject*> objects = GeoObjectManager::instance()->topLevelObjects();
    if (objects.isEmpty() || objects.last()->type() != GEO_PATH)
        return false;
    const quint64 path = objects.last()->id.toUInt64();
    for (KtGeoObject* object : objects)
        if (object->type() == GEO_POI && !static_cast<POI*>(object)->linkedIds().count(path))
            return false;
    return true;
}

void BM_ObjectListLinkedPoints(benchmark::State& state)
{
    setUp();
    const int n = static_cast<int>(state.range(0));
    const QString document = objectListFile(n);
    GeoObjectManager* manager = GeoObjectManager::instance();
    std::unique_ptr<XML_File> in, content;
    const bool checked = timeObjectImports(
        state, [&] { benchmark::DoNotOptimize(manager->readObjects(*content)); },
        [&] { return numberedInOrder(GEO_POI, n) && linksRegistered(); },
        [&] {
            // As a project's file is opened, within a project's bound (10^5 points: 195 MB).
            in = std::make_unique<XML_File>();
            in->setLoadLimit(ProjectManager::maxProjectFileBytes);
            in->openForLoading(document, QStringLiteral("objects"));
            content = std::make_unique<XML_File>(in->element(QStringLiteral("Content")));
        });
    benchAgree(state, checked, "the objects read are not the text points under their names, linked to the path");
    state.counters["records"] = n;
}

// The object list of a line of n points as a project file holds it; with `damaged` every other
// point's X is "nan". Read with the notes a project's opening keeps: the damaged points are left
// out and counted, and the line keeps the others. The undamaged line is the damaged one's
// reference: its ratio tells what leaving out and noting costs.
QByteArray linePointsDocument(int n, bool damaged)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    manager->clear();
    auto* line = new Path(Path::lineType);
    manager->addObject(line);
    line->setName(QStringLiteral("Linie"));
    for (int i = 0; i < n; ++i) {
        PathPoint p;
        p.setGeoPosition(P2D(9.0 + 1e-6 * i, 48.5));
        line->appendPoint(p, true);
    }
    XML_File out;
    out.openStringForSaving(QStringLiteral("Project"));
    XML_File content = out.addElement(QStringLiteral("Content"));
    manager->writeAllObjects(content);
    manager->clear();
    const QString text = out.closeToString();
    if (!damaged)
        return text.toUtf8();
    // One pass: the X of every other point's position becomes "nan".
    QString result;
    result.reserve(text.size());
    int from = 0;
    int point = 0;
    const QString tag = QStringLiteral("<GeoPosition ");
    for (int at = text.indexOf(tag); at >= 0; at = text.indexOf(tag, at + 1), ++point) {
        if (point % 2)
            continue;
        const int x = text.indexOf(QStringLiteral("X=\""), at) + 3;
        const int end = text.indexOf(QLatin1Char('"'), x);
        result += text.midRef(from, x - from);
        result += QStringLiteral("nan");
        from = end;
    }
    result += text.midRef(from);
    return result.toUtf8();
}

void readLinePoints(benchmark::State& state, bool damaged)
{
    setUp();
    const int n = static_cast<int>(state.range(0));
    static std::map<std::pair<int, bool>, QByteArray> documents;
    QByteArray& document = documents[{ n, damaged }];
    if (document.isEmpty())
        document = linePointsDocument(n, damaged);
    GeoObjectManager* manager = GeoObjectManager::instance();
    std::unique_ptr<XML_File> in, content;
    std::unique_ptr<ObjectReadNotes> notes;
    const int kept = damaged ? n / 2 : n;
    const bool checked = timeObjectImports(
        state, [&] { benchmark::DoNotOptimize(manager->readObjects(*content)); },
        [&] {
            const QList<KtGeoObject*> objects = manager->topLevelObjects();
            const QString told = notes->text(QStringLiteral("f"));
            return objects.size() == 1 && static_cast<Path*>(objects.first())->pointCount() == kept
                && (damaged ? told.contains(QStringLiteral("%1 weitere").arg(n - kept - ObjectReadNotes::keptNotes))
                            : told.isEmpty());
        },
        [&] {
            notes.reset();
            notes = std::make_unique<ObjectReadNotes>();
            in = std::make_unique<XML_File>();
            in->openStringForLoading(QString::fromUtf8(document), QStringLiteral("objects"));
            content = std::make_unique<XML_File>(in->element(QStringLiteral("Content")));
        });
    benchAgree(state, checked, "the line does not keep the points that read, or the notes do not count the others");
    state.counters["points"] = n;
}

void BM_LinePointsClean(benchmark::State& state)
{
    readLinePoints(state, false);
}
void BM_LinePointsHalfDamaged(benchmark::State& state)
{
    readLinePoints(state, true);
}

void BM_GpxWaypoints(benchmark::State& state)
{
    importRecords(state, gpxType, [](int n) { return pointFile(gpxType, "gpx", n); });
}
void BM_OvlSymbols(benchmark::State& state)
{
    importRecords(state, ovlType, [](int n) { return pointFile(ovlType, "ovl", n); });
}
void BM_CsvPoints(benchmark::State& state)
{
    importRecords(state, csvImport, csvFile);
}
void BM_PthTextPoints(benchmark::State& state)
{
    importRecords(state, pthType, pthFile);
}

} // namespace

BENCHMARK(BM_GpxWaypoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OvlSymbols)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CsvPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PthTextPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ObjectListLinkedPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LinePointsClean)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LinePointsHalfDamaged)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Figures, 2026-12-28, 15 cores shared with other builds (load 5 to 13), one run each; before = the
// object model and the OVL reader of 7e6f3aa9 (the OVL reader replaced every CR LF of the text in
// place, which moves the rest of the text once per block of line ends):
//   GPX waypoints   10^4: 6,421 ms -> 150 ms;   10^5: -> 1,409 ms
//   OVL symbols     10^4: 20,477 ms -> 80 ms;   10^5: -> 849 ms
//   CSV points      10^4: 21,348 ms -> 127 ms;  10^5: -> 1,289 ms
//   PTH text points 10^4: 22,025 ms -> 136 ms;  10^5: stopped after 50 min before (making its file,
//                   which adds the 10^5 text points, took as long) -> 1,399 ms
//   object list     10^4: 9,836 ms -> 634 ms;   10^5: -> 6,516 ms
// Growth per x10 after: x9.4 to x10.6.
//
// Figures, 2026-12-29, pinned to one core (taskset), 15 cores shared (load 17 to 22), three runs:
//   object list     10^4: 373 / 383 ms (the object model of main before the damaged values were
//                   left out) -> 381 / 940 ms (550 ms CPU); 10^5: 3,929 / 3,978 ms -> 3,789 / 3,886 ms
//   line points, clean          10^4: 39 / 78 / 316 ms;   10^5: 401 / 1,297 / 2,089 ms
//   line points, half damaged   10^4: 28 / 65 / 75 ms;    10^5: 330 / 577 / 1,412 ms
// Growth per x10: x10.4 to x11.9 in the quietest run; the damaged line, half its points left out
// and counted, reads no slower than the clean one.
