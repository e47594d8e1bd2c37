// A phone's tour list arriving over the phone link ("TourListResponse", one tour of 10^5, 10^6 and
// 3 x 10^6 points of a walk recorded once a second, with heights and times) parsed and imported as the
// phone link window does it (phonelink::parseMessage, phonelink::importTourList). The tour is coded
// by the program's own writer of the phone's codes (the "SaveTourMessage" of a path). Each run's
// line is checked against the tour: every point's position (to the code's 10^-5 degrees), height
// and time; a tour of more than phonelink::maxTourPoints points must be refused by its name.
// Figures (bench/figures.sh, 2026-12-31 21:42, on 2 of the 15 cores of the shared build machine, an
// AMD EPYC with 24 GB, by taskset at nice 19, load 0.6 to 2.5, medians of three repetitions, TZ set as
// the program's start sets it): 10^5 points 98 ms, 10^6 924 ms (x9.4), 3 x 10^6 refused in 18 ms.
// Earlier figures, each of the day and machine it names: at the end of the file.
#include "bench/BenchCheck.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "mobileexport/PhoneLinkMessages.h"

#include <QApplication>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace {

void setUp()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The local times as the program converts them: its start names the system's zone in TZ (see the
    // figures at the end of the file for what an unset TZ costs a point).
    if (!std::getenv("TZ"))
        ::setenv("TZ", ":/etc/localtime", 0);
    static int argc = 1;
    static char name[] = "phone_tour_import";
    static char* argv[] = { name, nullptr };
    static QApplication app(argc, argv);
    CoordManager* coords = CoordManager::instance();
    coords->setMapSystem(csUTM, 32);
    coords->setSceneSystem(csUTM, 32);
    coords->setSceneOrigin(500000, 5400000);
}

const QDateTime& start()
{
    static const QDateTime time(QDate(2025, 6, 1), QTime(6, 0), Qt::LocalTime);
    return time;
}

// Point i of the walk: steps of a few metres, a height that rises and falls, one second apart.
void walkAt(int i, double& lon, double& lat, int& height)
{
    lon = 9.0 + 0.01 * std::sin(i / 20000.0) + i * 2e-8;
    lat = 48.7 + 0.01 * std::cos(i / 15000.0);
    height = 300 + static_cast<int>(40 * std::sin(i / 3000.0));
}

// The tour list line with one tour of n points.
QString tourList(int n)
{
    static std::map<int, QString> lines;
    QString& line = lines[n];
    if (!line.isEmpty())
        return line;
    Path path(5);
    path.setName(QStringLiteral("Lange Tour"));
    for (int i = 0; i < n; ++i) {
        double lon = 0, lat = 0;
        int height = 0;
        walkAt(i, lon, lat, height);
        PathPoint point;
        point.setGeoPosition(lon, lat);
        point.setHeight(height);
        point.setDateTime(start().addSecs(i));
        path.appendPoint(point, true);
    }
    QJsonObject tour = QJsonDocument::fromJson(phonelink::saveTourMessage(path).toUtf8()).object();
    tour.remove(QStringLiteral("cmd"));
    QJsonObject message;
    message.insert(QStringLiteral("cmd"), QStringLiteral("TourListResponse"));
    message.insert(QStringLiteral("tourList"), QJsonArray { tour });
    line = QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
    return line;
}

// The imported line holds the tour's points.
bool asTheTour(int n)
{
    GeoObjectManager* manager = GeoObjectManager::instance();
    if (manager->topLevelCount() != 1 || manager->topLevelAt(0)->type() != GEO_PATH)
        return false;
    const auto* path = static_cast<const Path*>(manager->topLevelAt(0));
    if (path->pointCount() != n)
        return false;
    for (int i = 0; i < n; ++i) {
        double lon = 0, lat = 0;
        int height = 0;
        walkAt(i, lon, lat, height);
        const PathPoint* p = path->pointAt(i);
        if (std::fabs(p->geoPosition().x - lon) > 1e-5 || std::fabs(p->geoPosition().y - lat) > 1e-5
            || p->height() != height || p->dateTime() != start().addSecs(i))
            return false;
    }
    return true;
}

void BM_TourListImport(benchmark::State& state)
{
    setUp();
    const int n = static_cast<int>(state.range(0));
    const QString line = tourList(n);
    GeoObjectManager* manager = GeoObjectManager::instance();
    int added = 0;
    QStringList refused;
    for (auto _ : state) {
        state.PauseTiming();
        manager->clear();
        refused.clear();
        state.ResumeTiming();
        added = phonelink::importTourList(phonelink::parseMessage(line), &refused);
    }
    if (n > phonelink::maxTourPoints)
        benchAgree(state, added == 0 && refused == QStringList { QStringLiteral("Lange Tour") },
            "a tour above the bound was not refused by its name");
    else
        benchAgree(state, added == 1 && refused.isEmpty() && asTheTour(n), "the imported line is not the tour");
    manager->clear();
    state.counters["points"] = n;
    state.counters["MB"] = line.size() / 1e6;
}

} // namespace

BENCHMARK(BM_TourListImport)->Arg(100000)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Figures, 2026-12-28, 15 cores shared with other builds (load 7 to 8), one run each; before = the
// phone link of 7e6f3aa9 (a record model and a copy of the running values per record, the start of
// 1970 converted again for every point, no bound):
//   10^5 points: 527 -> 357 ms;  10^6: 5,282 -> 3,537 ms;  3 x 10^6: 15,896 ms imported (then the
//   segment index and the map of a line the program cannot show at speed) -> refused in 19 ms.
// What remains a point is the local time of its time stamp: with TZ unset the C library looks at
// the zone's file again for every conversion, 13 stat calls of /etc/localtime a point (1.3 million
// for 10^5 points), and under load that is most of the time. Measured again 2026-12-29, the process
// pinned to one core at load 19 to 22, two runs each, the same build: 10^5 points 763 and 764 ms,
// 10^6 7,723 and 7,692 ms, the process 36.9 and 36.7 s of which 25.3 and 24.9 s system time; with
// TZ=:/etc/localtime (the file read once) 93 and 94 ms, 1,041 and 1,073 ms, the process 4.4 and
// 4.5 s of which 0.25 and 0.30 s system time. The figures above were taken with the zone's file in
// the page cache of a lightly loaded machine; they are not this machine's.
// bench/figures.sh, 2026-12-31 20:28, 2 cores at nice 19, load 8, TZ unset (before the benchmark set
// it as the program does): 10^5 points 821 ms, 10^6 7.76 s (x9.5), 3 x 10^6 refused in 18 ms.
