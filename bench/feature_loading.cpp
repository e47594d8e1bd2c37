// Features loaded per second by the vector map's feature sets from a generated feature database of
// a million features (700000 POIs on level-8 tiles, 300000 street lines on level-4 tiles), beside the
// same range queries stepped through SQLite directly over the same file layer. Each benchmark loads
// the level-4 tiles in turn: the street lines stored for the tile and the POIs of its subtree, about
// 3900 features per tile. The answer: for every level-4 tile the feature set holds as many features as
// the statements return rows. The database is written in a folder of the run, removed at the end.
//   build/bench/feature_loading --benchmark_min_time=2
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 14, medians of three repetitions): the feature sets 723
// thousand features a second, the plain statements 861 thousand (ours 1.19 times their time).
#include "mapdata/db/MultiPartLayer.h"
#include "mapdata/db/SingleFileLayer.h"
#include "mapdata/features/FeatureList.h"
#include "mapdata/manager/FeatureManager.h"
#include "mapdata/manager/FeatureSet.h"
#include "mapdata/shapes/SimpleStreetShape.h"
#include "mapdata/tiles/TreeId.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

const BBox2D dataBox(P2D(0, 0), P2D(100000, 100000));
constexpr int poiCount = 700000;
constexpr int shapeCount = 300000;
constexpr int tileLevel = 4;

void check(int rc, sqlite3* db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        std::fprintf(stderr, "SQLite: %s\n", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        std::abort();
    }
}

// A working folder with the feature configuration, an empty design file and the generated database;
// removed at exit.
class Workspace {
public:
    Workspace()
    {
        if (scratch.path().empty())
            std::abort();
        folder = scratch.path();
        std::filesystem::create_directories(folder / "features");
        std::filesystem::create_directories(folder / "Features");
        std::ofstream(folder / "features/features.cfg")
            << "BBOX\n0 0 100000 100000\nDEFLEVEL\n8\nSTREETNAMELEVEL\n20\nCITYMAXLEVEL\n-1\nPOIMINLEVEL\n0\n";
        std::ofstream(folder / "Features/designs.cfg") << "";
        registerSingleFileLayer();
        registerMultiPartLayer();
        generate((folder / "Features/FeatureData.dbc").string());
        std::filesystem::current_path(folder);
        FeatureManager::instance()->shutdown();
        for (double y = 1; y < 100000; y += 100000.0 / 16)
            for (double x = 1; x < 100000; x += 100000.0 / 16)
                tiles.push_back(TreeId::at(dataBox, x, y, tileLevel));
    }
    ~Workspace()
    {
        std::error_code ignored;
        std::filesystem::current_path("/", ignored);
    }

    std::string databasePath() const { return (folder / "Features/FeatureData.dbc").string(); }
    std::vector<TreeId> tiles;

private:
    static void generate(const std::string& path)
    {
        sqlite3* db = nullptr;
        check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, kMultiPartLayerName), db);
        check(sqlite3_exec(db,
                  "CREATE TABLE FeatureShapes (TreeID INTEGER, Type INTEGER, Data BLOB);"
                  "CREATE TABLE FeaturePOI (FeatureID INTEGER, TreeID INTEGER, POIType INTEGER, "
                  "POISubType INTEGER, XGK REAL, YGK REAL);"
                  "BEGIN;",
                  nullptr, nullptr, nullptr),
            db);
        std::mt19937 random(25);
        std::uniform_real_distribution<double> coordinate(0, 100000);
        sqlite3_stmt* poi = nullptr;
        check(sqlite3_prepare_v2(db, "INSERT INTO FeaturePOI VALUES (?,?,?,?,?,?)", -1, &poi, nullptr), db);
        for (int i = 0; i < poiCount; ++i) {
            const double x = coordinate(random);
            const double y = coordinate(random);
            sqlite3_bind_int(poi, 1, i + 1);
            sqlite3_bind_int(poi, 2, static_cast<int>(TreeId::at(dataBox, x, y, 8).getValue()));
            sqlite3_bind_int(poi, 3, 1);
            sqlite3_bind_int(poi, 4, 1 + i % 200);
            sqlite3_bind_double(poi, 5, x);
            sqlite3_bind_double(poi, 6, y);
            check(sqlite3_step(poi), db);
            sqlite3_reset(poi);
        }
        sqlite3_finalize(poi);
        sqlite3_stmt* shape = nullptr;
        check(sqlite3_prepare_v2(db, "INSERT INTO FeatureShapes VALUES (?,?,?)", -1, &shape, nullptr), db);
        for (int i = 0; i < shapeCount; ++i) {
            const double x = coordinate(random);
            const double y = coordinate(random);
            SimpleStreetShape line;
            for (int k = 0; k < 4; ++k)
                line.addPoint(P2D(x + 10 * k, y + 5 * k));
            const std::vector<std::uint8_t> blob = line.toBlob();
            sqlite3_bind_int(shape, 1, static_cast<int>(TreeId::at(dataBox, x, y, tileLevel).getValue()));
            sqlite3_bind_int(shape, 2, 1 + i % 12);
            sqlite3_bind_blob(shape, 3, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            check(sqlite3_step(shape), db);
            sqlite3_reset(shape);
        }
        sqlite3_finalize(shape);
        check(sqlite3_exec(db,
                  "COMMIT; CREATE INDEX PoiTree ON FeaturePOI (TreeID);"
                  "CREATE INDEX ShapeTree ON FeatureShapes (TreeID);",
                  nullptr, nullptr, nullptr),
            db);
        sqlite3_close(db);
    }

    TempFolder scratch { "feature-loading" };
    std::filesystem::path folder;
};

Workspace& workspace()
{
    static Workspace made;
    return made;
}

int featureCount(const FeatureSet& set)
{
    int n = 0;
    for (int i = 0; i < set.listCount(); ++i)
        n += set.listAt(i)->count();
    return n;
}

void BM_FeatureSetLoad(benchmark::State& state)
{
    Workspace& w = workspace();
    std::size_t next = 0;
    std::int64_t features = 0;
    for (auto _ : state) {
        FeatureSet set(w.tiles[next++ % w.tiles.size()]);
        set.load();
        features += featureCount(set);
    }
    state.SetItemsProcessed(features);
}

// The same two statements, bound and stepped through SQLite with the columns read.
class RawQueries {
public:
    explicit RawQueries(const std::string& path)
    {
        check(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, kMultiPartLayerName), db);
        check(sqlite3_exec(db, "PRAGMA cache_size = 200000;", nullptr, nullptr, nullptr), db);
        check(sqlite3_prepare_v2(db, "SELECT Type, Data FROM FeatureShapes WHERE (TreeID = ?)", -1, &shapes, nullptr),
            db);
        check(sqlite3_prepare_v2(db,
                  "SELECT FeatureID, POIType, POISubType, XGK, YGK FROM FeaturePOI WHERE (TreeID "
                  "BETWEEN ? AND ?)",
                  -1, &pois, nullptr),
            db);
    }
    ~RawQueries()
    {
        sqlite3_finalize(shapes);
        sqlite3_finalize(pois);
        sqlite3_close(db);
    }

    // The rows of the tile's street lines and of the POIs of its subtree; their columns go to sink.
    std::int64_t rows(const TreeId& tile, double& sink)
    {
        std::int64_t n = 0;
        sqlite3_reset(shapes);
        sqlite3_bind_int(shapes, 1, static_cast<int>(tile.getValue()));
        while (sqlite3_step(shapes) == SQLITE_ROW) {
            sink += sqlite3_column_int(shapes, 0);
            sink += sqlite3_column_bytes(shapes, 1)
                + static_cast<const unsigned char*>(sqlite3_column_blob(shapes, 1))[0];
            ++n;
        }
        sqlite3_reset(pois);
        sqlite3_bind_int(pois, 1, static_cast<int>(tile.subtreeMin()));
        sqlite3_bind_int(pois, 2, static_cast<int>(tile.subtreeMax()));
        while (sqlite3_step(pois) == SQLITE_ROW) {
            sink += sqlite3_column_int(pois, 0) + sqlite3_column_int(pois, 1) + sqlite3_column_int(pois, 2)
                + sqlite3_column_double(pois, 3) + sqlite3_column_double(pois, 4);
            ++n;
        }
        return n;
    }

private:
    sqlite3* db = nullptr;
    sqlite3_stmt* shapes = nullptr;
    sqlite3_stmt* pois = nullptr;
};

void BM_RawSQLiteQueries(benchmark::State& state)
{
    Workspace& w = workspace();
    RawQueries queries(w.databasePath());
    std::size_t next = 0;
    std::int64_t rows = 0;
    double sink = 0;
    for (auto _ : state)
        rows += queries.rows(w.tiles[next++ % w.tiles.size()], sink);
    benchmark::DoNotOptimize(sink);
    state.SetItemsProcessed(rows);

    // The answer, every tile once: the feature set's features against the statements' rows.
    int differing = 0;
    for (const TreeId& tile : w.tiles) {
        FeatureSet set(tile);
        set.load();
        if (featureCount(set) != queries.rows(tile, sink))
            ++differing;
    }
    benchAgree(state, differing == 0,
        std::to_string(differing) + " tiles whose feature set holds another count than the rows");
}

BENCHMARK(BM_FeatureSetLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSQLiteQueries)->Unit(benchmark::kMillisecond);

} // namespace
