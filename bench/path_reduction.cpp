// The ranking of the line simplification over a GPS-like track of 10^5 points, beside
// boost::geometry::simplify (Douglas-Peucker) at the tolerance that keeps as many points as the
// ranking's first 1000 entries; and the point table editor filled with that track.
#include "OrbelGUI/pathtools/PathReduction.h"
#include "OrbelGUI/pathtools/WinPathPointEdit.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"

#include <QApplication>
#include <QTableWidget>

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/geometries/linestring.hpp>
#include <boost/geometry/geometries/point_xy.hpp>

#include <cmath>
#include <cstdint>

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
}

// The table of the track in UTM zone 32, on Qt's offscreen platform.
void BM_PointTable(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "path_reduction";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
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
