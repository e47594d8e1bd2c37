// Map polygons from GDF faces: a generated GDF database of a grid of square faces, each face an area
// feature of its own, built into map polygons by the polygon factory (the maps of edge uses and
// chains, the rings, the outer boundaries) beside GEOS's polygonizer on the same edges, which
// makes the same polygons from the edge network.
//
//   build/bench/map_polygons --benchmark_min_time=1   (MAP_POLYGONS_GRID=n: n x n faces, default 316)
//
// Both sides' polygons are compared: their count and their total area (ours from the polygons'
// points, GEOS's from its polygons), which must match exactly on this grid of whole map units.
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 5, medians of three repetitions; 316 x 316 = 99,856 faces):
// the factory 506 ms, GEOS's polygonizer 887 ms (building its line strings included): the factory
// takes 0.57 times GEOS's time.
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbFace.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/QVXCreator/ImportFD/ImportFDTA/MapDrawingFDTA/MapPolygonFactoryFDTA.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <geos_c.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Grid {
    MapFeatureIdList features;
    std::vector<std::pair<DbCoordXYZ, DbCoordXYZ>> edges;
};

// The database's folder in $TMPDIR, removed with it at the end of the program.
const TempFolder& GridFolder()
{
    static const TempFolder folder("map_polygons");
    return folder;
}

// What each side made, once it has run (-1 before): polygons per run and their total area.
struct MadePolygons {
    int64_t count = -1;
    double area = -1;
};
MadePolygons ourPolygons;
MadePolygons geosPolygons;

void ComparePolygons(benchmark::State& state)
{
    benchSideDone("the polygons and their area");
    if (ourPolygons.count < 0 || geosPolygons.count < 0)
        return;
    benchCompared("the polygons and their area");
    benchAgree(state, ourPolygons.count == geosPolygons.count && ourPolygons.area == geosPolygons.area,
        "the factory made " + std::to_string(ourPolygons.count) + " polygons of area "
            + std::to_string(ourPolygons.area) + ", GEOS " + std::to_string(geosPolygons.count) + " of area "
            + std::to_string(geosPolygons.area));
}

// The area of a polygon: its rings' signed areas (each ring's last point flagged), outer rings and
// holes of opposite orientation.
double PolygonArea(const MapPolygon& polygon)
{
    double twice = 0;
    int32_t first = 0;
    for (int32_t k = 0; k < polygon.GetNumPoints(); k++) {
        const bool last = HasEndFlag(polygon.m_geometry[k]);
        const IntPoint a = polygon.GetPoint(k);
        const IntPoint b = polygon.GetPoint(last ? first : k + 1);
        twice += double(a.x) * double(b.y) - double(b.x) * double(a.y);
        if (last)
            first = k + 1;
    }
    return std::abs(twice) / 2;
}

// The database is written once per process: n x n squares of 100 m sharing their edges.
const Grid& GetGrid()
{
    static Grid grid = [] {
        Grid made;
        const char* size = std::getenv("MAP_POLYGONS_GRID");
        const int32_t n = size != nullptr ? std::atoi(size) : 316;
        const std::string path = GridFolder().file("gdf.dbs");
        {
            GdfFixtureBuilder builder(path, GdfSupplierFamily::TeleAtlas);
            const int32_t step = 100;
            std::vector<dbReference<DbNewNode>> nodes;
            for (int32_t y = 0; y <= n; y++) {
                for (int32_t x = 0; x <= n; x++)
                    nodes.push_back(builder.AddNode(DbCoordXYZ { x * step, y * step, 0 }));
            }
            auto node = [&](int32_t x, int32_t y) { return nodes[static_cast<size_t>(y * (n + 1) + x)]; };
            // Horizontal edge (x, y) -> (x + 1, y) and vertical edge (x, y) -> (x, y + 1).
            std::vector<dbReference<DbEdge>> horizontal;
            std::vector<dbReference<DbEdge>> vertical;
            for (int32_t y = 0; y <= n; y++) {
                for (int32_t x = 0; x <= n; x++) {
                    const DbCoordXYZ from { x * step, y * step, 0 };
                    if (x < n) {
                        horizontal.push_back(builder.AddEdge(node(x, y), node(x + 1, y)));
                        made.edges.emplace_back(from, DbCoordXYZ { (x + 1) * step, y * step, 0 });
                    } else {
                        horizontal.emplace_back();
                    }
                    if (y < n) {
                        vertical.push_back(builder.AddEdge(node(x, y), node(x, y + 1)));
                        made.edges.emplace_back(from, DbCoordXYZ { x * step, (y + 1) * step, 0 });
                    } else {
                        vertical.emplace_back();
                    }
                }
            }
            auto at = [&](std::vector<dbReference<DbEdge>>& edges, int32_t x, int32_t y) {
                return edges[static_cast<size_t>(y * (n + 1) + x)];
            };
            GdfAreaDef def;
            def.featureClassCode = 7120;
            for (int32_t y = 0; y < n; y++) {
                for (int32_t x = 0; x < n; x++) {
                    // Clockwise: up the west side, along the top, down the east side, back along the bottom.
                    const dbReference<DbFace> face
                        = builder.AddFace({ { at(vertical, x, y), false }, { at(horizontal, x, y + 1), false },
                            { at(vertical, x + 1, y), true }, { at(horizontal, x, y), true } });
                    made.features.Add(static_cast<uint32_t>(builder.AddArea(def, { face }).getOid()));
                }
            }
            builder.Finish();
        }
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = path;
        parameters.accessType = dbDatabase::dbReadOnly;
        ProDatabase::GetGDFDatabase().open(parameters);
        return made;
    }();
    return grid;
}

void BM_PolygonsFromFaces(benchmark::State& state)
{
    const Grid& grid = GetGrid();
    MapPolygonFactoryFDTA factory;
    int64_t made = 0;
    double area = 0;
    for (auto _ : state) {
        area = 0;
        for (int32_t i = 0; i < grid.features.GetSize(); i++) {
            MapPolygonFactoryFD::PolygonList polygons;
            factory.CreatePolygons(grid.features, i, i, polygons);
            made += polygons.GetSize();
            for (int32_t p = 0; p < polygons.GetSize(); p++) {
                area += PolygonArea(*polygons[p]);
                delete polygons[p];
            }
        }
    }
    ourPolygons = { made / static_cast<int64_t>(state.iterations()), area };
    ComparePolygons(state);
    state.SetItemsProcessed(made);
    state.counters["polygons"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_PolygonsFromFaces)->Unit(benchmark::kMillisecond);

void BM_GeosPolygonize(benchmark::State& state)
{
    const Grid& grid = GetGrid();
    GEOSContextHandle_t context = GEOS_init_r();
    int64_t made = 0;
    double area = 0;
    for (auto _ : state) {
        std::vector<GEOSGeometry*> lines;
        lines.reserve(grid.edges.size());
        for (const auto& edge : grid.edges) {
            GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, 2, 2);
            GEOSCoordSeq_setXY_r(context, sequence, 0, edge.first.m_x, edge.first.m_y);
            GEOSCoordSeq_setXY_r(context, sequence, 1, edge.second.m_x, edge.second.m_y);
            lines.push_back(GEOSGeom_createLineString_r(context, sequence));
        }
        GEOSGeometry* polygons = GEOSPolygonize_r(context, lines.data(), static_cast<unsigned int>(lines.size()));
        made += GEOSGetNumGeometries_r(context, polygons);
        GEOSArea_r(context, polygons, &area);
        GEOSGeom_destroy_r(context, polygons);
        for (GEOSGeometry* line : lines)
            GEOSGeom_destroy_r(context, line);
    }
    GEOS_finish_r(context);
    geosPolygons = { made / static_cast<int64_t>(state.iterations()), area };
    ComparePolygons(state);
    state.SetItemsProcessed(made);
    state.counters["polygons"] = static_cast<double>(made) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_GeosPolygonize)->Unit(benchmark::kMillisecond);

} // namespace
