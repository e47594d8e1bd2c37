// The map clusterer on the most detailed map layer: one map edge per road element of the routing
// benchmark's grid (160 x 160 crossings 400 units apart, every segment two road elements joined at
// its middle: 101 760 edges) plus 600 generated areas (jagged rings of 24 to 200 points, radii from
// 300 to 20 000 units, every fifth with a hole) over the same ground. It reports shapes per second:
// the bisection into map clusters of at most 1250 points, the cut lines and the areas clipped to each
// cluster and snapped to its grid, with the records written into a cluster database.
//
// The reference ("Geos") is GEOS's rectangle clipping (GEOSClipByRect) of the same shapes, prepared as
// GEOS geometries beforehand, to the rectangles of the clusters that our run wrote, each shape to each
// rectangle of its shape set that its envelope meets (found through a GEOS STR tree). It does none of
// the bisection, snapping or writing: it marks the floor of the clipping alone. What both made is
// compared: the total length of the lines and the total area of the polygons in our clusters against
// those of GEOS's clippings, within kSnapShare: neighbouring cluster rectangles overlap by a few
// units, so GEOS clips what lies in the overlap twice, and our points are snapped to each cluster's
// grid. On this layer (2026-12-28) GEOS's lines came to 1.0096 times ours (ours exactly the source's
// 20 352 000) and its areas to 1.0143 times ours (the source's 68.35e9 between them).
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 6, medians of three repetitions): ours 420 ms (243 thousand
// shapes a second, 483 clusters), GEOS 48.6 ms (125 000 clippings): 8.7 times GEOS's time; GEOS's
// lines 1.0096 and its areas 1.0143 times ours. The figures after this paragraph are those of the days
// they name.
// On the 8-core build machine at a load average of 8 to 10, three runs: ours 671 to 884 ms (116k to
// 153k shapes/s, 483 clusters), GEOS 52 to 73 ms (125 006 clippings): ours takes 12 to 13 times
// GEOS's time. The leaves of the area set first scanned every shape of the layer for areas covering
// them without a vertex: 986 ms beside GEOS's 44 ms (22 times). The sorts of the bisection then
// fetched each point through its shape (a third of the time); now each entry carries its point:
// one pinned core of 15 at a load of 7 to 9 (2026-12-29), three runs each, the build before 500 to
// 505 ms -> 445 to 471 ms, GEOS 52 to 56 ms (8.6 times). What is left is mostly the sorts and the
// records written.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapCluster.h"
#include "Projects/Database/Fixtures/ClusterFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/MapClusterer.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapConfiguration.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"
#include "Projects/QVXCreator/Import/tests/MapDrawingTestSupport.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygon.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

const int kCrossings = 160; // per side, as in bench/routing_import
const int32_t kSpacing = 400;
const int32_t kOriginY = 5000000;
const int kAreas = 600;
const int32_t kLayer = 9; // the most detailed layer

// The run's files, in a folder of its own in $TMPDIR, removed with it at the end of the program.
std::string BenchFile(const char* name)
{
    static const TempFolder folder("map_clusterer");
    return folder.file(std::string(name) + ".dbs");
}

// The share by which the totals of both sides may differ.
const double kSnapShare = 0.02;

// The total length of the lines and area of the polygons of one side's clipped shapes.
struct ClippedTotals {
    double length = -1;
    double area = -1;
};
ClippedTotals ourTotals;
ClippedTotals geosTotals;

bool Near(double a, double b)
{
    return std::abs(a - b) <= kSnapShare * std::max(std::abs(a), std::abs(b));
}

void CompareTotals(benchmark::State& state)
{
    benchSideDone("the clipped shapes' length and area");
    if (ourTotals.length < 0 || geosTotals.length < 0)
        return;
    benchCompared("the clipped shapes' length and area");
    state.counters["length share"] = ourTotals.length / geosTotals.length;
    state.counters["area share"] = ourTotals.area / geosTotals.area;
    benchAgree(state, Near(ourTotals.length, geosTotals.length) && Near(ourTotals.area, geosTotals.area),
        "our clusters' lines " + std::to_string(ourTotals.length) + " long, polygons of area "
            + std::to_string(ourTotals.area) + "; GEOS's clippings " + std::to_string(geosTotals.length) + " and "
            + std::to_string(geosTotals.area));
}

// The shapes of the layer, made once for the run.
class LayerShapes {
public:
    LayerShapes()
    {
        auto edge = [&](int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
            MapEdge* e = new MapEdge(8, 1);
            e->m_geometry.Add(PolygonPointOf(x0, y0));
            e->m_geometry.Add(PolygonPointOf(x1, y1));
            m_shapes.Add(e);
            m_edges++;
        };
        for (int row = 0; row < kCrossings; row++) {
            for (int column = 0; column < kCrossings; column++) {
                const int32_t x = column * kSpacing;
                const int32_t y = kOriginY + row * kSpacing;
                if (column + 1 < kCrossings) {
                    edge(x, y, x + kSpacing / 2, y);
                    edge(x + kSpacing / 2, y, x + kSpacing, y);
                }
                if (row + 1 < kCrossings) {
                    edge(x, y, x, y + kSpacing / 2);
                    edge(x, y + kSpacing / 2, x, y + kSpacing);
                }
            }
        }
        std::mt19937 random(42);
        const int32_t side = (kCrossings - 1) * kSpacing;
        std::uniform_int_distribution<int32_t> position(0, side);
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        for (int i = 0; i < kAreas; i++) {
            const double radius = 300.0 * std::pow(20000.0 / 300.0, unit(random));
            const int32_t cx = position(random);
            const int32_t cy = kOriginY + position(random);
            const int n = 24 + static_cast<int>(unit(random) * 176);
            std::vector<MapDrawingTest::Ring> rings { Jagged(cx, cy, radius, n, random) };
            if (i % 5 == 0)
                rings.push_back(Jagged(cx, cy, radius * 0.3, n / 2, random));
            m_shapes.Add(MapDrawingTest::MakePolygon(rings));
        }
    }
    ~LayerShapes()
    {
        for (int32_t i = 0; i < m_shapes.GetSize(); i++)
            delete m_shapes[i];
    }

    MapShapeList m_shapes;
    int m_edges = 0;

private:
    // A star-shaped ring: n points around the centre at radii between 0.7 and 1 times radius.
    static MapDrawingTest::Ring Jagged(int32_t cx, int32_t cy, double radius, int n, std::mt19937& random)
    {
        std::uniform_real_distribution<double> jitter(0.7, 1.0);
        MapDrawingTest::Ring ring;
        for (int k = 0; k < n; k++) {
            const double angle = -2.0 * M_PI * k / n; // clockwise
            const double r = radius * jitter(random);
            ring.emplace_back(
                cx + static_cast<int32_t>(r * std::cos(angle)), cy + static_cast<int32_t>(r * std::sin(angle)));
        }
        return ring;
    }
};

LayerShapes& Shapes()
{
    GetLogger()->SetMasks(0x10000000u, 0x10000000u); // the clusterer's progress lines stay quiet
    static LayerShapes shapes;
    return shapes;
}

// A cluster database of the run: made before the clustering and removed after it.
class ClusterFile {
public:
    ClusterFile()
        : m_path(BenchFile("map-clusters"))
        , m_builder(new ClusterFixtureBuilder(m_path))
    {
        m_builder->AddClusterConfig(2009, 1, 0);
        m_configuration.reset(new MapConfiguration());
        ClusterDbConfig config(true);
        m_configuration->Rebuild(config);
    }
    ~ClusterFile()
    {
        m_configuration.reset();
        m_builder->Finish();
        m_builder.reset();
        std::remove(m_path.c_str());
    }
    const MapConfiguration& Configuration() const { return *m_configuration; }

private:
    std::string m_path;
    std::unique_ptr<ClusterFixtureBuilder> m_builder;
    std::unique_ptr<MapConfiguration> m_configuration;
};

// The cluster rectangles of one run: (line set?, left, bottom, right, top).
struct ClusterRect {
    bool lines;
    double x0, y0, x1, y1;
};

std::vector<ClusterRect>& Rects()
{
    static std::vector<ClusterRect> rects;
    return rects;
}

// The rectangles of the clusters in the open cluster database, and the totals of their lines and
// polygons.
void ReadRects()
{
    std::vector<dbReference<DbMapEdge>> edges;
    std::vector<dbReference<DbMapPolygon>> polygons;
    dbCursor<DbMapCluster> cursor;
    for (DbMapCluster* c = cursor.select() ? cursor.get() : nullptr; c != nullptr; c = cursor.next()) {
        const int32_t* b = c->m_rect.boundary;
        Rects().push_back({ c->m_edges.size() > 0, double(b[0]), double(b[1]), double(b[2]), double(b[3]) });
        edges.insert(edges.end(), c->m_edges.begin(), c->m_edges.end());
        polygons.insert(polygons.end(), c->m_polygons.begin(), c->m_polygons.end());
    }
    ourTotals = ClippedTotals { 0, 0 };
    dbCursor<DbMapEdge> lines;
    for (const dbReference<DbMapEdge>& edge : edges) {
        const dbArray<DbCoord>& points = lines.at(edge)->m_geometry;
        for (size_t k = 1; k < points.length(); k++)
            ourTotals.length
                += std::hypot(double(points[k].m_x - points[k - 1].m_x), double(points[k].m_y - points[k - 1].m_y));
    }
    dbCursor<DbMapPolygon> areas;
    for (const dbReference<DbMapPolygon>& polygon : polygons) {
        const dbArray<DbMapPolygonPoint>& points = areas.at(polygon)->m_geometry;
        double twice = 0;
        size_t first = 0;
        for (size_t k = 0; k < points.length(); k++) {
            const DbMapPolygonPoint& a = points[k];
            const DbMapPolygonPoint& b = points[points[k].m_isEndPoint ? first : k + 1];
            twice += double(a.m_x) * double(b.m_y) - double(b.m_x) * double(a.m_y);
            if (points[k].m_isEndPoint)
                first = k + 1;
        }
        ourTotals.area += std::abs(twice) / 2;
    }
}

void BM_MapClusterer(benchmark::State& state)
{
    LayerShapes& shapes = Shapes();
    uint32_t clusters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<ClusterFile> file(new ClusterFile());
        state.ResumeTiming();
        MapClusterer clusterer;
        clusters = clusterer.Cluster(shapes.m_shapes, kLayer, file->Configuration());
        state.PauseTiming();
        if (Rects().empty())
            ReadRects();
        file.reset();
        state.ResumeTiming();
    }
    CompareTotals(state);
    state.SetItemsProcessed(state.iterations() * shapes.m_shapes.GetSize());
    state.counters["clusters"] = clusters;
}

// The shapes as GEOS geometries in an STR tree per shape set.
class GeosShapes {
public:
    GeosShapes()
        : m_context(GEOS_init_r())
    {
        m_trees[0] = GEOSSTRtree_create_r(m_context, 10);
        m_trees[1] = GEOSSTRtree_create_r(m_context, 10);
        const MapShapeList& shapes = Shapes().m_shapes;
        for (int32_t i = 0; i < shapes.GetSize(); i++) {
            const MapShape* shape = shapes[i];
            GEOSGeometry* geometry = shape->GetShapeType() == MapShape::kEdge
                ? Line(static_cast<const MapEdge&>(*shape))
                : Area(static_cast<const MapPolygon&>(*shape));
            m_geometries.push_back(geometry);
            GEOSSTRtree_insert_r(
                m_context, m_trees[shape->GetShapeType() == MapShape::kEdge ? 0 : 1], geometry, geometry);
        }
    }
    ~GeosShapes()
    {
        GEOSSTRtree_destroy_r(m_context, m_trees[0]);
        GEOSSTRtree_destroy_r(m_context, m_trees[1]);
        for (GEOSGeometry* geometry : m_geometries)
            GEOSGeom_destroy_r(m_context, geometry);
        GEOS_finish_r(m_context);
    }

    // Clips every shape of the set whose envelope meets the rectangle; the number of clippings.
    // totals, when given, receives the length or area of the clipped shapes.
    int64_t ClipTo(const ClusterRect& rect, ClippedTotals* totals = nullptr)
    {
        GEOSGeometry* box = GEOSGeom_createRectangle_r(m_context, rect.x0, rect.y0, rect.x1, rect.y1);
        Clipping clipping { this, &rect, 0, totals };
        GEOSSTRtree_query_r(m_context, m_trees[rect.lines ? 0 : 1], box, &GeosShapes::ClipOne, &clipping);
        GEOSGeom_destroy_r(m_context, box);
        return clipping.count;
    }

private:
    struct Clipping {
        GeosShapes* shapes;
        const ClusterRect* rect;
        int64_t count;
        ClippedTotals* totals;
    };
    static void ClipOne(void* item, void* data)
    {
        Clipping& clipping = *static_cast<Clipping*>(data);
        GEOSGeometry* clipped = GEOSClipByRect_r(clipping.shapes->m_context, static_cast<GEOSGeometry*>(item),
            clipping.rect->x0, clipping.rect->y0, clipping.rect->x1, clipping.rect->y1);
        if (clipped != nullptr && clipping.totals != nullptr) {
            double measure = 0;
            if (clipping.rect->lines) {
                GEOSLength_r(clipping.shapes->m_context, clipped, &measure);
                clipping.totals->length += measure;
            } else {
                GEOSArea_r(clipping.shapes->m_context, clipped, &measure);
                clipping.totals->area += measure;
            }
        }
        if (clipped != nullptr)
            GEOSGeom_destroy_r(clipping.shapes->m_context, clipped);
        clipping.count++;
    }
    GEOSCoordSequence* Sequence(const std::vector<IntPoint>& points)
    {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(m_context, static_cast<unsigned>(points.size()), 2);
        for (size_t k = 0; k < points.size(); k++)
            GEOSCoordSeq_setXY_r(m_context, sequence, static_cast<unsigned>(k), points[k].x, points[k].y);
        return sequence;
    }
    GEOSGeometry* Line(const MapEdge& edge)
    {
        std::vector<IntPoint> points;
        for (int32_t k = 0; k < edge.GetNumPoints(); k++)
            points.push_back(edge.GetPoint(k));
        return GEOSGeom_createLineString_r(m_context, Sequence(points));
    }
    // The rings of the polygon closed as GEOS wants them: the first outer ring as the shell, the
    // holes after it.
    GEOSGeometry* Area(const MapPolygon& polygon)
    {
        std::vector<GEOSGeometry*> rings;
        std::vector<IntPoint> ring;
        for (int32_t k = 0; k < polygon.GetNumPoints(); k++) {
            ring.push_back(polygon.GetPoint(k));
            if (HasEndFlag(polygon.m_geometry[k])) {
                ring.push_back(ring.front());
                rings.push_back(GEOSGeom_createLinearRing_r(m_context, Sequence(ring)));
                ring.clear();
            }
        }
        return GEOSGeom_createPolygon_r(
            m_context, rings[0], rings.size() > 1 ? &rings[1] : nullptr, static_cast<unsigned>(rings.size() - 1));
    }

    GEOSContextHandle_t m_context;
    GEOSSTRtree* m_trees[2];
    std::vector<GEOSGeometry*> m_geometries;
};

void BM_Geos(benchmark::State& state)
{
    if (Rects().empty()) {
        // Our run writes the rectangles.
        ClusterFile file;
        MapClusterer clusterer;
        clusterer.Cluster(Shapes().m_shapes, kLayer, file.Configuration());
        ReadRects();
    }
    GeosShapes geos;
    int64_t clippings = 0;
    for (auto _ : state) {
        clippings = 0;
        for (const ClusterRect& rect : Rects())
            clippings += geos.ClipTo(rect);
    }
    ClippedTotals totals { 0, 0 };
    for (const ClusterRect& rect : Rects())
        geos.ClipTo(rect, &totals);
    geosTotals = totals;
    CompareTotals(state);
    state.SetItemsProcessed(state.iterations() * Shapes().m_shapes.GetSize());
    state.counters["clusters"] = static_cast<double>(Rects().size());
    state.counters["clippings"] = static_cast<double>(clippings);
}

} // namespace

BENCHMARK(BM_MapClusterer)->Name("Ours")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Geos)->Name("Geos")->Unit(benchmark::kMillisecond)->UseRealTime();
