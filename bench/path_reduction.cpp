// The ranking of the line simplification over a GPS-like track of 10^5 points, beside
// boost::geometry::simplify (Douglas-Peucker) at the tolerance of the ranking's first dropped entry
// (the 1001st); and the point table editor filled with that track.
// Boost keeps fewer points at that tolerance than the ranking's 1000 (965 on this track), for two
// reasons. The ranking measures a point from the line through its range's ends, Boost from the
// segment between them, which is farther for points beyond an end (where the track turns back).
// And the ranking is sorted by distance, while Douglas-Peucker stops at a range whose farthest point
// stands out less than the tolerance: points split off below such a point can stand out more than
// it (the chord is another one) and are among the first 1000 entries, though the pass never reaches
// them. So the answers compared are those that must agree: Boost's Douglas-Peucker measuring as the
// ranking does (ChordLineDistance) keeps only points among the ranking's first 1000 entries (975
// of them on this track); the 25 others lie below a split point that stood out less.
#include "OrbelGUI/pathtools/PathReduction.h"
#include "OrbelGUI/pathtools/WinPathPointEdit.h"
#include "QtApplication.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <QTableWidget>

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <cmath>
#include <cstdint>
#include <iterator>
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

}  // namespace

BENCHMARK(BM_PointTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReductionRanking)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostSimplify)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
