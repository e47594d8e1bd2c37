// The routing and guidance stage's steps 1 to 15 (road import to the second matrix step) on a
// generated NAVTEQ-family GDF database of 101 760 road elements: a grid of 160 x 160 crossings whose
// every segment is two road elements joined at a junction of two, so that each segment is one chain.
// The permanent store is kept in memory. It reports road elements per second.
//
// The reference ("Plain") is a plain SQLite program on the same file: it reads the from and to points
// of the same line features, walks the chains through junctions of two line features, and inserts
// one edge row and two node rows per chain into a new database, in one transaction.
//
// On the 8-core build machine at a load average of 13: the stage 7.1 s (14.5k elements/s), the plain
// program 0.26 s (627k elements/s). The stage reads every record through the object database, loads
// each line's attributes, builds guidance edges, clusters and matrices; the plain program does none
// of that, so it marks the floor of reading the file and writing the chains, not a target.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/PermanentStorage/tests/MemoryStore.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFactoryFDNT.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/BorderConnector.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidanceHandlerFI.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/ManoeuvreBuilderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/RoutingGuidanceHandlerFDNT.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

const int kCrossings = 160; // per side
const int32_t kSpacing = 400; // map units between crossings
const int64_t kRoadElements = 2LL * 2 * kCrossings * (kCrossings - 1);

std::string BenchFile(const char* name)
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/" + name + "-" + std::to_string(getpid()) + ".dbs";
}

// The GDF database, made once for the run and removed at its end.
class GridGdf {
public:
    GridGdf()
        : m_path(BenchFile("routing-gdf"))
    {
        GdfFixtureBuilder gdf(m_path, GdfSupplierFamily::Navteq);
        std::vector<dbReference<DbPointFeature>> crossings;
        for (int row = 0; row < kCrossings; row++) {
            for (int column = 0; column < kCrossings; column++)
                crossings.push_back(gdf.AddJunction(column * kSpacing, 5000000 + row * kSpacing));
        }
        auto segment = [&](int from, int to, int32_t midX, int32_t midY) {
            const dbReference<DbPointFeature> middle = gdf.AddJunction(midX, midY);
            gdf.AddRoad(crossings[from], middle, GdfFixtureBuilder::RoadDef(2));
            gdf.AddRoad(middle, crossings[to], GdfFixtureBuilder::RoadDef(2));
        };
        for (int row = 0; row < kCrossings; row++) {
            for (int column = 0; column < kCrossings; column++) {
                const int here = row * kCrossings + column;
                const int32_t x = column * kSpacing;
                const int32_t y = 5000000 + row * kSpacing;
                if (column + 1 < kCrossings)
                    segment(here, here + 1, x + kSpacing / 2, y);
                if (row + 1 < kCrossings)
                    segment(here, here + kCrossings, x, y + kSpacing / 2);
            }
        }
        gdf.Finish();
    }
    ~GridGdf() { std::remove(m_path.c_str()); }

    const std::string& Path() const { return m_path; }

private:
    std::string m_path;
};

const GridGdf& Grid()
{
    static const GridGdf grid;
    return grid;
}

// A new cluster database with its configuration and the country of the grid.
void OpenCluster(const std::string& path)
{
    dbDatabase::OpenParameters parameters;
    parameters.databaseName = path;
    parameters.fileOpenFlags = dbFileTruncate;
    parameters.poolSize = 10240;
    if (!ProDatabase::GetClusterDatabase().open(parameters))
        std::abort();
    DbClusterConfig config;
    config.m_numRoutingLayers = 5;
    config.m_supplier = 0;
    config.m_exportZoneList.append(DbExportZoneEntry { 1, u"GermanySouth" });
    config.m_gdfDbFile = u"grid.dbs";
    insert(config);
    DbCountryCode germany;
    germany.m_id = 49;
    germany.m_iso2 = u"DE";
    germany.m_iso3 = u"DEU";
    insert(germany);
}

void BM_RoutingImportSteps1To15(benchmark::State& state)
{
    const std::string gdf = Grid().Path();
    const std::string cluster = BenchFile("routing-cluster");
    ClusterDbConfig settings(true);
    settings.m_gdfDatabasePath = ZtString::FromUtf8(gdf.c_str());
    FeatureProxyFactoryFDNT proxies;
    for (auto _ : state) {
        if (!ProDatabase::GetGDFDatabase().open(gdf, dbDatabase::dbReadOnly))
            std::abort();
        OpenCluster(cluster);
        StoreTest::FakePermanentStorage store;
        RoutingGuidanceHandlerFDNT handler;
        handler.SetConfig(&settings);
        handler.SetProxyFactory(&proxies);
        RoutingGuidanceHandlerFI stage;
        stage.SetSupplierHandler(&handler);
        stage.SetPermanentStorage(&store);
        stage.SetProxyFactory(&proxies);
        stage.SetConfig(&settings);

        handler.ImportRoads();
        handler.SplitNodes();
        stage.ConnectOppositeLanes();
        handler.CreateLaneInfo();
        handler.CreateJunctionViews();
        handler.CreateThroughRouteInfo();
        handler.CreateSignInfo();
        handler.CreateStraightOnInfo();
        DbRoutingEdge::CreateIndexes();
        DbGuidanceEdge::CreateIndexes();
        BorderConnector borders;
        borders.SetBorderNodes(&handler.GetBorderNodes());
        borders.SetPermanentStorage(&store);
        borders.Start();
        handler.CreateConnectionMatrices();
        stage.BuildClusters();
        DbRoutingCluster::CreateIndexes();
        handler.FinishConnectionMatrices();

        ProDatabase::GetClusterDatabase().close();
        ProDatabase::GetGDFDatabase().close();
    }
    std::remove(cluster.c_str());
    state.counters["elements/s"] = benchmark::Counter(double(kRoadElements), benchmark::Counter::kIsIterationInvariantRate);
}

void Check(int result, sqlite3* db)
{
    if (result != SQLITE_OK && result != SQLITE_DONE && result != SQLITE_ROW) {
        std::fprintf(stderr, "%s\n", sqlite3_errmsg(db));
        std::abort();
    }
}

void BM_PlainSqliteChains(benchmark::State& state)
{
    const std::string gdf = Grid().Path();
    const std::string out = BenchFile("routing-plain");
    for (auto _ : state) {
        sqlite3* source = nullptr;
        Check(sqlite3_open_v2(gdf.c_str(), &source, SQLITE_OPEN_READONLY, nullptr), source);
        struct Line {
            int64_t from;
            int64_t to;
        };
        std::unordered_map<int64_t, Line> lines;
        std::unordered_map<int64_t, std::vector<int64_t>> atPoint;
        sqlite3_stmt* select = nullptr;
        Check(sqlite3_prepare_v2(source,
                  "SELECT \"#oid\", \"m_fromPoint\", \"m_toPoint\" FROM \"DbLineFeature\" "
                  "WHERE \"m_featureClassCode\" IN (4110, 4130)",
                  -1, &select, nullptr),
            source);
        while (sqlite3_step(select) == SQLITE_ROW) {
            const int64_t id = sqlite3_column_int64(select, 0);
            const Line line { sqlite3_column_int64(select, 1), sqlite3_column_int64(select, 2) };
            lines[id] = line;
            atPoint[line.from].push_back(id);
            atPoint[line.to].push_back(id);
        }
        sqlite3_finalize(select);
        sqlite3_close(source);

        std::remove(out.c_str());
        sqlite3* target = nullptr;
        Check(sqlite3_open(out.c_str(), &target), target);
        Check(sqlite3_exec(target,
                  "CREATE TABLE edge(id INTEGER PRIMARY KEY, nodeA INTEGER, nodeB INTEGER, lines INTEGER);"
                  "CREATE TABLE node(id INTEGER PRIMARY KEY, point INTEGER); BEGIN",
                  nullptr, nullptr, nullptr),
            target);
        sqlite3_stmt* edge = nullptr;
        sqlite3_stmt* node = nullptr;
        Check(sqlite3_prepare_v2(target, "INSERT INTO edge(nodeA, nodeB, lines) VALUES(?, ?, ?)", -1, &edge, nullptr), target);
        Check(sqlite3_prepare_v2(target, "INSERT INTO node(point) VALUES(?)", -1, &node, nullptr), target);
        std::unordered_map<int64_t, bool> done;
        auto other = [&](int64_t line, int64_t point) { return lines[line].from == point ? lines[line].to : lines[line].from; };
        auto next = [&](int64_t line, int64_t point) -> int64_t {
            const std::vector<int64_t>& meeting = atPoint[point];
            if (point == 0 || meeting.size() != 2)
                return 0;
            return meeting[0] == line ? meeting[1] : meeting[0];
        };
        for (const auto& entry : lines) {
            if (done[entry.first])
                continue;
            // Back to the chain's start, then forward to its end.
            int64_t line = entry.first;
            int64_t point = entry.second.from;
            for (int64_t before = next(line, point); before != 0 && !done[before] && before != entry.first;
                 before = next(line, point)) {
                point = other(before, point);
                line = before;
            }
            const int64_t start = point;
            int64_t count = 0;
            for (;;) {
                done[line] = true;
                count++;
                point = other(line, point);
                const int64_t after = next(line, point);
                if (after == 0 || done[after])
                    break;
                line = after;
            }
            int64_t nodes[2] = {};
            for (int end = 0; end < 2; end++) {
                sqlite3_bind_int64(node, 1, end == 0 ? start : point);
                Check(sqlite3_step(node), target);
                sqlite3_reset(node);
                nodes[end] = sqlite3_last_insert_rowid(target);
            }
            sqlite3_bind_int64(edge, 1, nodes[0]);
            sqlite3_bind_int64(edge, 2, nodes[1]);
            sqlite3_bind_int64(edge, 3, count);
            Check(sqlite3_step(edge), target);
            sqlite3_reset(edge);
        }
        sqlite3_finalize(edge);
        sqlite3_finalize(node);
        Check(sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr), target);
        sqlite3_close(target);
    }
    std::remove(out.c_str());
    state.counters["elements/s"] = benchmark::Counter(double(kRoadElements), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_RoutingImportSteps1To15)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PlainSqliteChains)->Unit(benchmark::kMillisecond)->Iterations(3);
