// The ranking of the line simplification over a GPS-like track of 10^5 points, beside
// boost::geometry::simplify (Douglas-Peucker) at the tolerance of the ranking's first dropped entry
// (the 1001st); the point table editor filled with that track; the selection of a track of 10^5 and
// 10^6 points with heights and times through the object window's tree and the line page, beside a
// loop summing the segment lengths of the same points in a vector; and a line of 10^4 and 10^5
// points built point by point as the editors add them, beside push_back of the points into a vector.
// Boost keeps fewer points at that tolerance than the ranking's 1000 (965 on this track), for two
// reasons. The ranking measures a point from the line through its range's ends, Boost from the
// segment between them, which is farther for points beyond an end (where the track turns back).
// And the ranking is sorted by distance, while Douglas-Peucker stops at a range whose farthest point
// stands out less than the tolerance: points split off below such a point can stand out more than
// it (the chord is another one) and are among the first 1000 entries, though the pass never reaches
// them. So the answers compared are those that must agree: Boost's Douglas-Peucker measuring as the
// ranking does (ChordLineDistance) keeps only points among the ranking's first 1000 entries (975
// of them on this track); the 25 others lie below a split point that stood out less.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 9, medians of three repetitions): the ranking 20.1 ms beside
// Boost's simplify 4.18 ms (4.8 times); the point table 160 ms for 10^5 rows; the selection of a track
// row 1.03 ms at 10^5 and 14.0 ms at 10^6 points beside the vector's length sum of 0.28 and 2.82 ms; a
// line built point by point 0.59 and 5.86 ms for 10^4 and 10^5 points beside push_back's 0.47 and 6.86
// ms.
#include "OrbelGUI/objectmanager/ObjectListView.h"
#include "OrbelGUI/objectmanager/ObjectListViewItem.h"
#include "OrbelGUI/objectmanager/ObjectPropertyPages.h"
#include "OrbelGUI/objectmanager/WinObject.h"
#include "OrbelGUI/pathtools/PathPageValues.h"
#include "OrbelGUI/pathtools/PathReduction.h"
#include "OrbelGUI/pathtools/WinPathPointEdit.h"
#include "OrbelGUI/pathtools/WinPathProperties.h"
#include "QtApplication.h"
#include "bench/TrackPoints.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathDrawable2D.h"
#include "geoobjects/path/PathPoint.h"

#include <QLabel>
#include <QTableWidget>

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <memory>
#include <set>

// A point-segment distance for Boost.Geometry's Douglas-Peucker that measures as the ranking does:
// from the line through the range's ends (chordDistance), not from the segment between them.
struct ChordLineDistance {
    using equals_point_point_strategy_type = boost::geometry::strategy::within::cartesian_point_point;
    template<typename P, typename S> double apply(const P& p, const S& a, const S& b) const
    {
        const P2D from(a.x(), a.y());
        return chordDistance(from, (P2D(b.x(), b.y()) - from).getNormalized(), P2D(p.x(), p.y()));
    }
};

namespace boost::geometry::strategy::distance::services {
template<> struct tag<ChordLineDistance> {
    using type = strategy_tag_distance_point_segment;
};
template<typename P, typename S> struct return_type<ChordLineDistance, P, S> {
    using type = double;
};
template<> struct comparable_type<ChordLineDistance> {
    using type = ChordLineDistance;
};
template<> struct get_comparable<ChordLineDistance> {
    static ChordLineDistance apply(const ChordLineDistance& s) { return s; }
};
template<typename P, typename S> struct result_from_distance<ChordLineDistance, P, S> {
    template<typename T> static double apply(const ChordLineDistance&, const T& value) { return value; }
};
} // namespace boost::geometry::strategy::distance::services

namespace {

using BoostPoint = boost::geometry::model::d2::point_xy<double>;
using BoostLine = boost::geometry::model::linestring<BoostPoint>;

constexpr int trackPoints = 100000;
constexpr int keptPoints = 1000;

// A wandering track with a metre of jitter: a random walk of headings, steps of 3 to 7 m.
std::vector<P2D> track()
{
    std::vector<P2D> points;
    points.reserve(trackPoints);
    std::uint32_t seed = 12345;
    const auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    double x = 500000, y = 5400000, heading = 0;
    for (int i = 0; i < trackPoints; ++i) {
        heading += (next() - 0.5) * 0.4;
        const double step = 3 + 4 * next();
        x += step * std::cos(heading) + (next() - 0.5);
        y += step * std::sin(heading) + (next() - 0.5);
        points.emplace_back(x, y);
    }
    return points;
}

double length(const std::vector<P2D>& points)
{
    double sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += (points[i] - points[i - 1]).length();
    return sum;
}

void BM_ReductionRanking(benchmark::State& state)
{
    const std::vector<P2D> points = track();
    const double total = length(points);
    for (auto _ : state)
        benchmark::DoNotOptimize(computeReduction(points, total));
    state.counters["kept"] = keptPoints;
}

void BM_BoostSimplify(benchmark::State& state)
{
    const std::vector<P2D> points = track();
    const std::vector<ReductionEntry> ranking = computeReduction(points, length(points));
    // Dropped points stood out by less than the distance of the first dropped entry.
    const double tolerance = ranking[keptPoints].distance;
    BoostLine line;
    for (const P2D& p : points)
        line.emplace_back(p.x, p.y);
    std::size_t kept = 0;
    for (auto _ : state) {
        BoostLine simplified;
        boost::geometry::simplify(line, simplified, tolerance);
        kept = simplified.size();
        benchmark::DoNotOptimize(simplified.data());
    }
    state.counters["kept"] = static_cast<double>(kept);

    // The answer: Douglas-Peucker measuring as the ranking does keeps only points that the ranking
    // keeps (matched by position in the track, both keep its order).
    BoostLine sameMeasure;
    boost::geometry::simplify(line, sameMeasure, tolerance,
        boost::geometry::strategy::simplify::douglas_peucker<BoostPoint, ChordLineDistance>());
    std::set<int> ranked;
    for (int i = 0; i < keptPoints; ++i)
        ranked.insert(ranking[static_cast<std::size_t>(i)].index);
    std::size_t matched = 0;
    bool within = true;
    for (std::size_t i = 0; i < points.size() && matched < sameMeasure.size(); ++i)
        if (points[i].x == sameMeasure[matched].x() && points[i].y == sameMeasure[matched].y()) {
            within = within && ranked.count(static_cast<int>(i)) > 0;
            ++matched;
        }
    state.counters["kept_same_measure"] = static_cast<double>(sameMeasure.size());
    benchAgree(state, within && matched == sameMeasure.size(),
        "Douglas-Peucker with the ranking's measure keeps points outside the ranking's first entries");
}

// The table of the track in UTM zone 32, on Qt's offscreen platform.
void BM_PointTable(benchmark::State& state)
{
    benchApplication("offscreen");
    CoordManager* coords = CoordManager::instance();
    coords->setMapSystem(csUTM, 32);
    coords->setSceneSystem(csUTM, 32);
    coords->setSceneOrigin(500000, 5400000);
    Path path(Path::lineType);
    for (const P2D& p : track()) {
        PathPoint point;
        point.setPosition(p);
        path.appendPoint(point, true);
    }
    WinPathPointEdit editor;
    for (auto _ : state) {
        editor.setPath(&path, true);
        benchmark::DoNotOptimize(editor.tableWidget->rowCount());
    }
    state.counters["rows"] = editor.tableWidget->rowCount();
}

// The property stack as the object window reaches it: the line page of the program's property
// window given its line (the other pages are not part of a line's selection).
class LinePageStack : public ObjectPropertyPages {
public:
    int currentPage() const override { return page; }
    void showPage(int index) override { page = index; }
    void setPageObject(int index, KtGeoObject* object) override
    {
        if (index == Line)
            linePage.setPath(dynamic_cast<Path*>(object));
    }
    void setPageObjects(int, const QList<KtGeoObject*>&) override { }
    void startEditing(int) override { }
    void hidePointTables() override { linePage.hidePointEditor(); }
    void refreshPointTables() override { linePage.refreshPointEditor(); }
    void stopPicking() override { linePage.stopPicking(); }
    void releasePickButtons() override { }
    void showPointPosition() override { }
    void deleteSelectedLinePoints() override { }
    void labelSelectedLinePoint() override { }

    WinPathProperties linePage;
    int page = NoObject;
};

// The object window with the line page, holding one track of n points (the benchmark's track with
// heights and times) in the object list; the object list is emptied when it goes.
struct TrackInWindow {
    explicit TrackInWindow(int n)
    {
        GeoObjectManager* manager = GeoObjectManager::instance();
        manager->clear();
        track = benchtrack::makeTrack(n);
        track->setName(QStringLiteral("Runde"));
        track->updateGeometry(false);
        manager->addObject(track);
        window = std::make_unique<WinObject>();
        window->setPropertyPages(&pages);
        manager->sendSigObjectListChanged();
        row = window->objectTree->findItem(track);
    }
    ~TrackInWindow()
    {
        window.reset();
        GeoObjectManager::instance()->clear();
    }
    // The application before the page's widgets.
    bool applicationMade = (benchtrack::setUp(), true);
    LinePageStack pages;
    std::unique_ptr<WinObject> window;
    Path* track = nullptr;
    QTreeWidgetItem* row = nullptr;
};

// The plain length of the track's points: the segment lengths of their map positions summed.
double segmentLengthSum(const std::vector<P2D>& points)
{
    double sum = 0;
    for (std::size_t i = 1; i < points.size(); ++i)
        sum += distance(points[i - 1], points[i]);
    return sum;
}

// A click on the track's row: the row becomes current and selected, the object window shows the
// line page, which fills its values. Between clicks the row is let go (untimed). The answer: the page
// shows the track's point count and its length as the plain sum gives it.
void BM_SelectTrackRow(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TrackInWindow shown(n);
    ObjectListView* tree = shown.window->objectTree;
    for (auto _ : state) {
        tree->setCurrentItem(shown.row);
        state.PauseTiming();
        tree->clearSelection();
        state.ResumeTiming();
    }
    tree->setCurrentItem(shown.row);
    QLabel value, unit;
    showPathLength(segmentLengthSum(shown.track->mapPositions()), &value, &unit);
    const Ui_GUI_PathProperties& page = shown.pages.linePage.ui;
    benchAgree(state,
        shown.pages.linePage.currentPath() == shown.track && page.countWaypointValue->text() == QString::number(n)
            && page.pathLengthValue->text() == value.text() && page.pathLengthUnit->text() == unit.text(),
        "the line page shows " + page.countWaypointValue->text().toStdString() + " points, "
            + page.pathLengthValue->text().toStdString() + " " + page.pathLengthUnit->text().toStdString()
            + "; the plain sum gives " + value.text().toStdString() + " " + unit.text().toStdString());
    state.counters["points"] = n;
}

// The reference: the segment lengths of the same points in a vector summed, equal to the line's
// length.
void BM_SegmentLengthSumOfVector(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    benchtrack::setUp();
    const std::unique_ptr<Path> track(benchtrack::makeTrack(n));
    const std::vector<P2D> points = track->mapPositions();
    double sum = 0;
    for (auto _ : state) {
        sum = segmentLengthSum(points);
        benchmark::DoNotOptimize(sum);
    }
    const double length = track->length();
    benchAgree(state, std::fabs(sum - length) <= 1e-9 * length,
        "the vector's sum " + std::to_string(sum) + " is not the line's length " + std::to_string(length));
    state.counters["points"] = n;
}

// A line of the track's points with a bridge section in every 50, each point appended as the
// editors append a picked point (the drawables, the bridge heights and the segment index brought up
// to date). The answer: as many points, and the bridge heights of the same line built at once.
std::vector<PathPoint> bridgedTrackPoints(int n)
{
    const std::unique_ptr<Path> track(benchtrack::makeTrack(n));
    std::vector<PathPoint> points;
    points.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        PathPoint p = *track->pointAt(i);
        const int k = i % 50;
        p.setBridgeMode(k == 10    ? PathPoint::BridgeStart
                : k == 20          ? PathPoint::BridgeEnd
                : k > 10 && k < 20 ? PathPoint::BridgeInner
                                   : PathPoint::NoBridge);
        points.push_back(p);
    }
    return points;
}

void BM_LineBuiltPointByPoint(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    benchtrack::setUp();
    const std::vector<PathPoint> points = bridgedTrackPoints(n);
    std::unique_ptr<Path> built;
    for (auto _ : state) {
        state.PauseTiming();
        built = std::make_unique<Path>(Path::lineType);
        state.ResumeTiming();
        for (const PathPoint& p : points)
            built->appendPoint(p, false);
    }
    Path atOnce(Path::lineType);
    for (const PathPoint& p : points)
        atOnce.appendPoint(p, true);
    atOnce.updateGeometry(false);
    bool same = built->pointCount() == n && built->pathDrawable2D()->vertices().size() == points.size();
    int sections = 0;
    for (int i = 0; same && i < n; ++i) {
        const PathPoint* a = built->pointAt(i);
        const PathPoint* b = atOnce.pointAt(i);
        same = a->hasBridgeHeight() == b->hasBridgeHeight()
            && (!a->hasBridgeHeight() || a->bridgeHeight() == b->bridgeHeight());
        sections += a->bridgeMode() == PathPoint::BridgeEnd ? 1 : 0;
    }
    benchAgree(state, same && sections == (n + 29) / 50,
        "the line built point by point differs from the one built at once (points, drawable, bridge heights)");
    state.counters["points"] = n;
}

// The reference: the same points pushed into a vector one by one.
void BM_VectorPushBack(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    benchtrack::setUp();
    const std::vector<PathPoint> points = bridgedTrackPoints(n);
    std::size_t size = 0;
    for (auto _ : state) {
        std::vector<PathPoint> copy;
        for (const PathPoint& p : points)
            copy.push_back(p);
        size = copy.size();
        benchmark::DoNotOptimize(copy.data());
    }
    benchAgree(state, size == points.size(), "the vector holds " + std::to_string(size) + " points");
    state.counters["points"] = n;
}

} // namespace

BENCHMARK(BM_PointTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReductionRanking)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostSimplify)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SelectTrackRow)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SegmentLengthSumOfVector)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LineBuiltPointByPoint)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_VectorPushBack)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}

// Figures, 2026-12-28, 15 cores shared with seven other builds (load 7 to 10), three runs; before =
// main at a6d5928b:
//   selection of the track   10^5 points: 2.9-5.8 ms -> 2.1-2.6 ms; 10^6: 60-80 ms -> 17.5-20 ms
//   (line page)              (x7.6-9.3 per x10); the plain sum 0.29-0.32 ms and 2.9-3.2 ms
//   line point by point      10^4 points: 532 ms -> 0.6-1.3 ms; 10^5: 73,023 ms -> 6.7-12.3 ms
//                            (x9.7-10.8); push_back 0.53-0.66 ms and 8.1-13.6 ms
// The selection's rows hold no map view: in the program the 2D view's paint of the highlighted
// line (its point markers) follows the click, about 0.3-0.4 s of the 0.5 s for 10^6 points.
