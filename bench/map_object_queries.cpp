// The 2D map window's box queries over the project's objects: the selection rectangle
// (selectObjectsInBox: point objects in the box, lines that cross it) and the fading of point objects
// drawn above the selected ones (markCoveringObjects while dragging: every point object above a
// selected one whose sign box meets it, and those a selected line crosses), over 10^4 point objects
// and 100 lines of 10^3 points in a 100 km square, beside a Boost.Geometry R-tree that answers the
// same box queries from the same objects in memory (point positions, sign boxes, line segments).
// Each iteration runs 100 rectangles (1 km wide), or one fading pass with 20 selected point objects
// and 2 selected lines; "agreement" is 1 when both find the same objects.
//
// The queries go to the object model's map index (ObjectMapIndex: grids of the point objects'
// positions, the drawn signs' boxes and runs of 16 segments of each line, made again after a change
// of their kind); the R-tree is built once beforehand and not counted. Each iteration runs both
// sides; the ratio is ours / reference.
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 6, medians of three repetitions): the rectangle 1.12 us
// beside the R-tree's 0.46 us (2.4 times); the fading pass 0.39 ms beside 0.65 ms (0.60 times);
// agreement 1 in both. The ratios move with the load by more than the builds differ. The figures after
// this paragraph are those of the days they name.
// First run (RelWithDebInfo, 8 shared cores under a load of about 24, medians of three): the
// selection rectangle about 4900 times the R-tree's time, the fading pass about 11 times. The
// rectangle's time was the walk over the lines' points, each a heap object of its own (loads that
// miss the cache). The map index, beside the earlier build (taskset to two cores, the builds
// alternating, medians of three rounds, load 5-8): the rectangle from 416 to 2.6 times the
// R-tree's, the fading pass from 9.8 to 0.77 times.
// Measured again 2026-12-28 (taskset to two cores, medians of three repetitions, load 12-13): the
// rectangle 1.23 us beside the R-tree's 0.83 us, 1.49 times; the fading pass 0.46 ms beside 0.74 ms,
// 0.62 times. The ratios move with the load by more than the builds differ: the round of the issue
// that flagged 0.77 found 1.21. Agreement 1 in both.
#include "geoobjects/GeoObjectManager.h"
#include "geoobjects/path/Path.h"
#include "geoobjects/path/PathPoint.h"
#include "geoobjects/poi/POI.h"
#include "geoobjects/poi/POIDrawable2D.h"
#include "views/MapObjects.h"

#include "QtApplication.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <utility>
#include <vector>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

constexpr int pointCount = 10000;
constexpr int lineCount = 100;
constexpr int linePoints = 1000;
constexpr double areaSize = 100000;
constexpr double signHalf = 60; // sign boxes of 120 map units
constexpr double rectangleSize = 1000;
constexpr int rectangles = 100;
constexpr int selectedPoints = 20;
constexpr int selectedLines = 2;

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Segment = bg::model::segment<Point>;

Box toBox(const BBox2D& b)
{
    return Box(Point(b.min.x, b.min.y), Point(b.max.x, b.max.y));
}

// The objects in the object model, the query rectangles, and the R-trees of the same objects.
struct Scene {
    std::vector<POI*> points;
    std::vector<Path*> lines;
    std::vector<BBox2D> queries;
    bgi::rtree<std::pair<Point, int>, bgi::quadratic<16>> positions;
    bgi::rtree<std::pair<Box, int>, bgi::quadratic<16>> signs;
    bgi::rtree<std::pair<Segment, int>, bgi::quadratic<16>> segments;

    Scene()
    {
        benchApplication("offscreen");
        GeoObjectManager* manager = GeoObjectManager::instance();
        manager->clear();
        manager->setDispManager2D(nullptr);
        std::mt19937 random(20240611);
        std::uniform_real_distribution<double> anywhere(0, areaSize);
        std::normal_distribution<double> step(0, 40);
        for (int i = 0; i < lineCount; ++i) {
            auto* path = new Path(5);
            double x = anywhere(random), y = anywhere(random);
            for (int j = 0; j < linePoints; ++j) {
                PathPoint point;
                point.setPosition(P2D(x, y));
                path->appendPoint(point, true);
                x += step(random);
                y += step(random);
            }
            manager->addObject(path);
            lines.push_back(path);
        }
        for (int i = 0; i < pointCount; ++i) {
            auto* point = new POI(2, POI::noDrawType3D);
            const P2D at(anywhere(random), anywhere(random));
            point->setMapPosition(at);
            point->poiDrawable2D()->setSignBox(
                BBox2D(P2D(at.x - signHalf, at.y - signHalf), P2D(at.x + signHalf, at.y + signHalf)));
            manager->addObject(point);
            points.push_back(point);
        }
        manager->allObjects(); // the draw priorities: lines below the point objects, in list order
        for (int i = 0; i < rectangles; ++i) {
            const double x = anywhere(random), y = anywhere(random);
            queries.emplace_back(P2D(x, y), P2D(x + rectangleSize, y + rectangleSize));
        }
        for (int i = 0; i < pointCount; ++i) {
            const P2D at = points[i]->mapPosition();
            positions.insert({ Point(at.x, at.y), i });
            signs.insert({ toBox(points[i]->poiDrawable2D()->signBox()), i });
        }
        for (int i = 0; i < lineCount; ++i)
            for (int j = 1; j < linePoints; ++j) {
                const P2D a = lines[i]->pointPosition(j - 1), b = lines[i]->pointPosition(j);
                segments.insert({ Segment(Point(a.x, a.y), Point(b.x, b.y)), i });
            }
    }

    // The objects the selection rectangle takes, by the R-trees.
    std::pair<std::set<int>, std::set<int>> rectangleByTree(const BBox2D& query) const
    {
        std::set<int> inPoints, crossing;
        std::vector<std::pair<Point, int>> foundPoints;
        positions.query(bgi::covered_by(toBox(query)), std::back_inserter(foundPoints));
        for (const auto& p : foundPoints)
            inPoints.insert(p.second);
        std::vector<std::pair<Segment, int>> foundSegments;
        segments.query(bgi::intersects(toBox(query)), std::back_inserter(foundSegments));
        for (const auto& s : foundSegments)
            crossing.insert(s.second);
        return { inPoints, crossing };
    }
};

Scene& scene()
{
    return benchKept<Scene>();
}

double secondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Each iteration: the 100 rectangles through the object model (the manual time), then the same
// through the R-trees; the ratio is ours / reference.
void BM_SelectionRectangle(benchmark::State& state)
{
    Scene& s = scene();
    GeoObjectManager* manager = GeoObjectManager::instance();
    // The answers of all rectangles together: what any of them selects.
    std::set<int> points, lines;
    for (const BBox2D& query : s.queries) {
        const auto answer = s.rectangleByTree(query);
        points.insert(answer.first.begin(), answer.first.end());
        lines.insert(answer.second.begin(), answer.second.end());
    }
    int agree = 1;
    double ours = 0, reference = 0;
    std::size_t found = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const BBox2D& query : s.queries)
            selectObjectsInBox(query);
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        ours += seconds;
        const auto referenceStart = std::chrono::steady_clock::now();
        for (const BBox2D& query : s.queries) {
            const auto answer = s.rectangleByTree(query);
            found += answer.first.size() + answer.second.size();
        }
        reference += secondsSince(referenceStart);
        for (int i = 0; i < pointCount; ++i)
            if (s.points[i]->isSelected() != (points.count(i) > 0))
                agree = 0;
        for (int i = 0; i < lineCount; ++i)
            if (s.lines[i]->isSelected() != (lines.count(i) > 0))
                agree = 0;
        manager->setAllSelected(false);
    }
    benchmark::DoNotOptimize(found);
    const double n = static_cast<double>(state.iterations()) * rectangles;
    state.counters["agreement"] = agree;
    benchAgree(state, agree == 1, "the rectangles select other objects than the R-trees find");
    state.counters["ours_us"] = 1e6 * ours / n;
    state.counters["reference_us"] = 1e6 * reference / n;
    state.counters["ratio"] = reference > 0 ? ours / reference : 0;
}

// The selection of the fading pass: point objects and lines spread over the list.
void selectReferences(Scene& s)
{
    GeoObjectManager::instance()->setAllSelected(false);
    for (int i = 0; i < selectedPoints; ++i)
        s.points[static_cast<std::size_t>(i * (pointCount / selectedPoints))]->setSelected(true);
    for (int i = 0; i < selectedLines; ++i)
        s.lines[static_cast<std::size_t>(i * (lineCount / selectedLines))]->setSelected(true);
}

// The point objects the fading pass marks, by the R-trees: those above a selected point object whose
// sign box meets its box, and those above a selected line whose box a segment of it meets.
std::set<int> fadedByTree(const Scene& s)
{
    std::set<int> faded;
    for (int i = 0; i < selectedPoints; ++i) {
        const int reference = i * (pointCount / selectedPoints);
        std::vector<std::pair<Box, int>> found;
        s.signs.query(
            bgi::intersects(toBox(s.points[reference]->poiDrawable2D()->signBox())), std::back_inserter(found));
        for (const auto& f : found)
            if (s.points[f.second]->priority() > s.points[reference]->priority())
                faded.insert(f.second);
    }
    for (int i = 0; i < selectedLines; ++i) {
        const Path* line = s.lines[static_cast<std::size_t>(i * (lineCount / selectedLines))];
        for (int j = 1; j < linePoints; ++j) {
            const P2D a = line->pointPosition(j - 1), b = line->pointPosition(j);
            std::vector<std::pair<Box, int>> found;
            s.signs.query(bgi::intersects(Segment(Point(a.x, a.y), Point(b.x, b.y))), std::back_inserter(found));
            for (const auto& f : found)
                faded.insert(f.second); // every point object lies above every line
        }
    }
    return faded;
}

// Each iteration: one fading pass through the object model (the manual time), then the same
// through the R-trees; the ratio is ours / reference.
void BM_Fading(benchmark::State& state)
{
    Scene& s = scene();
    selectReferences(s);
    const std::vector<KtGeoObject*> none;
    const std::set<int> expected = fadedByTree(s);
    int agree = 1;
    double ours = 0, reference = 0;
    std::size_t faded = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        markCoveringObjects(true, none, false);
        const double seconds = secondsSince(start);
        state.SetIterationTime(seconds);
        ours += seconds;
        const auto referenceStart = std::chrono::steady_clock::now();
        faded += fadedByTree(s).size();
        reference += secondsSince(referenceStart);
        for (int i = 0; i < pointCount; ++i)
            if (s.points[i]->poiDrawable2D()->isFadingOut() != (expected.count(i) > 0))
                agree = 0;
        clearCoveringMarks();
    }
    benchmark::DoNotOptimize(faded);
    const double n = static_cast<double>(state.iterations());
    state.counters["agreement"] = agree;
    benchAgree(state, agree == 1, "the fading pass marks other objects than the R-trees find");
    state.counters["faded"] = double(expected.size());
    state.counters["ours_ms"] = 1e3 * ours / n;
    state.counters["reference_ms"] = 1e3 * reference / n;
    state.counters["ratio"] = reference > 0 ? ours / reference : 0;
    GeoObjectManager::instance()->setAllSelected(false);
}

BENCHMARK(BM_SelectionRectangle)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fading)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runQtBenchmarks(argc, argv);
}
