// The segment index of a path (Path::buildSegments: every level's segments cut and reduced), what the
// idle loop builds for the 3D view after a tour arrives, for tracks of 10^5 and 10^6 points (and 3 x 10^6
// under the filter /3000000/ of its own: its untimed check makes a run minutes long) over a terrain of 64 x 64 km whose
// quadtree is 6 levels deep (the path's one deeper: 8 levels of segments, tiles from 64 km down to 500 m, tolerances
// 320 m to 2.5 m): a phone's walk (steps of 3 to 7 m, a metre of jitter, turned back at the terrain's border) and one
// 2,000-point lap of a 2 km circuit ridden again and again (the same points each time). Every segment's reduced points
// are checked against the reduction by one linear pass per range (geoobjects/tests/LinearSegmentReduction.h) after the
// run, except where that pass itself would take hours (the laps beyond 10^5 points: there the largest segments of every
// level, the ones that cost the pass most, are checked).
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 9, medians of three repetitions; 3 x 10^6 left out): the
// phone's walk 54.5 ms at 10^5 and 575 ms at 10^6 points (x10.6), the laps ridden 37.2 and 518 ms
// (x13.9). Earlier figures, each of the day and machine it names: at the end of the file.
#include "bench/BenchCheck.h"
#include "engine3d/core/TerrainQuery.h"
#include "geometry/base/BBox3D.h"
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/coords/CoordManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathQuadTile.h"
#include "geoobjects/path/PathQuadtree.h"
#include "geoobjects/path/PathSegment.h"
#include "geoobjects/tests/LinearSegmentReduction.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

namespace {

constexpr double originX = 500000, originY = 5400000, half = 32000;

// A flat terrain over the box with a quadtree of the given deepest level.
class BoxTerrain : public TerrainQuery {
public:
    BBox2D area() const override { return box; }
    int32_t deepestLevel() const override { return 6; }
    BBox3D modelBoundingBox() const override
    {
        return BBox3D(P3D(box.min.x, box.min.y, 0), P3D(box.max.x, box.max.y, 100));
    }
    bool heightAt(const P2D&, double& height) const override
    {
        height = 0;
        return true;
    }
    double heightScale() const override { return 1.0; }
    P3D terrainPointAt(const P2D& map) const override { return P3D(map.x, map.y, 0); }
    void projectSegment(int32_t, PathSegment&) override { }

    BBox2D box { P2D(originX - half, originY - half), P2D(originX + half, originY + half) };
};

void setUp()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "path_segment_reduction";
    static char* argv[] = { name, nullptr };
    static QApplication app(argc, argv);
    static BoxTerrain terrain;
    CoordManager* coords = CoordManager::instance();
    coords->setMapSystem(csUTM, 32);
    coords->setSceneSystem(csUTM, 32);
    coords->setSceneOrigin(originX, originY);
    GeoObjectManager::instance()->setTerrainMediator(&terrain);
}

// A linear congruential generator: the same tracks in every run.
class Steps {
public:
    double next()
    {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    }

private:
    std::uint32_t seed = 12345;
};

std::unique_ptr<Path> phoneWalk(int n)
{
    auto path = std::make_unique<Path>(Path::lineType);
    Steps random;
    double x = originX, y = originY, heading = 0;
    for (int i = 0; i < n; ++i) {
        heading += (random.next() - 0.5) * 0.4;
        const double step = 3 + 4 * random.next();
        x += step * std::cos(heading) + (random.next() - 0.5);
        y += step * std::sin(heading) + (random.next() - 0.5);
        if (std::fabs(x - originX) > half - 100 || std::fabs(y - originY) > half - 100)
            heading += M_PI, x = std::clamp(x, originX - half + 100, originX + half - 100),
                             y = std::clamp(y, originY - half + 100, originY + half - 100);
        PathPoint point;
        point.setPosition(P2D(x, y));
        path->appendPoint(point, true);
    }
    path->updateGeometry(false);
    return path;
}

std::unique_ptr<Path> lapsRidden(int n)
{
    constexpr int perLap = 2000;
    auto path = std::make_unique<Path>(Path::lineType);
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * (i % perLap) / perLap;
        PathPoint point;
        point.setPosition(P2D(originX + 1200 + 318 * std::cos(angle), originY - 700 + 318 * std::sin(angle)));
        path->appendPoint(point, true);
    }
    path->updateGeometry(false);
    return path;
}

// Every segment (or, checkAll false, the three largest of every level) holds the points the linear
// reduction keeps.
bool asTheLinearReduction(const Path& path, bool checkAll)
{
    std::vector<std::vector<const PathSegment*>> byLevel(static_cast<std::size_t>(path.quadtree()->maxLevel() + 1));
    path.quadtree()->forEachTile([&](PathQuadTile& tile) {
        for (const std::unique_ptr<PathSegment>& segment : tile.segments())
            byLevel[static_cast<std::size_t>(std::clamp(tile.level(), 0, path.quadtree()->maxLevel()))].push_back(
                segment.get());
    });
    for (std::vector<const PathSegment*>& level : byLevel) {
        std::sort(level.begin(), level.end(), [](const PathSegment* a, const PathSegment* b) {
            return a->sourcePoints().size() > b->sourcePoints().size();
        });
        const std::size_t count = checkAll ? level.size() : std::min<std::size_t>(3, level.size());
        for (std::size_t i = 0; i < count; ++i)
            if (!linearreduction::difference(level[i]->reducedPoints(), linearreduction::reduce(*level[i])).empty())
                return false;
    }
    return true;
}

void buildIndex(benchmark::State& state, std::unique_ptr<Path> (*make)(int), bool checkEverySize)
{
    setUp();
    const int n = static_cast<int>(state.range(0));
    std::unique_ptr<Path> path = make(n);
    for (auto _ : state) {
        state.PauseTiming();
        path->updateGeometry(false); // makes the index stale
        state.ResumeTiming();
        benchmark::DoNotOptimize(path->buildSegments());
    }
    std::size_t reduced = 0;
    path->quadtree()->forEachTile([&](PathQuadTile& tile) {
        for (const std::unique_ptr<PathSegment>& segment : tile.segments())
            reduced += segment->reducedPoints().size();
    });
    benchAgree(state, asTheLinearReduction(*path, checkEverySize || n <= 100000),
        "a segment does not hold the points of the linear reduction");
    state.counters["points"] = n;
    state.counters["reduced"] = static_cast<double>(reduced);
}

void BM_PhoneWalk(benchmark::State& state)
{
    buildIndex(state, phoneWalk, true);
}
void BM_LapsRidden(benchmark::State& state)
{
    buildIndex(state, lapsRidden, false);
}

} // namespace

BENCHMARK(BM_PhoneWalk)->Arg(100000)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_LapsRidden)->Arg(100000)->Arg(1000000)->Arg(3000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Figures, 2026-12-28, 15 cores shared with other builds (load 5 to 13), one run each; before = the
// reduction of 7e6f3aa9 (one pass over a range per point kept, full copies of the points as work
// points), which is also the reference the results are checked against:
//   phone's walk  10^5: 128 -> 75 ms;  10^6: 1,533 -> 746 ms;     3 x 10^6: 4,701 -> 2,187 ms
//   laps ridden   10^5: 261 -> 50 ms;  10^6: 30,939 -> 672 ms;    3 x 10^6: 240,737 -> 1,995 ms
// Growth per x10 after: x9.9 (walk), x13.5 (laps; x118 before). The walk was never quadratic: its
// farthest points fall anywhere in their ranges; the laps' first of equal farthest points lies half a
// lap into the range, so every split peeled off half a lap.
