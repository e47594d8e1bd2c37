// The routing and guidance stage on a generated NAVTEQ-family GDF database of 101 760 road elements:
// a grid of 160 x 160 crossings whose every segment is two road elements joined at a junction of two,
// so that each segment is one chain; every tenth row and column is a top-layer road, and one corner
// holds an interchange: an intersection feature of 8 x 8 junctions joined by 112 top-layer roads, with
// a road out of each of its 28 outer junctions. The permanent store is kept in memory. It reports
// road elements per second: steps 1 to 15 (road import to the second matrix step) and the whole stage
// (all 22 steps: manoeuvres, edge order, the supra layer with the interchange's complex supra node and
// its matrix of 784 fastest paths, post-processing).
//
// The reference ("Plain") is a plain SQLite program on the same file: it reads the from and to points
// of the same line features, walks the chains through junctions of two line features, and inserts
// one edge row and two node rows per chain into a new database, in one transaction. It marks the
// floor of reading the file and writing the chains, not a target.
//
// The interchange's matrix alone (SupraInterchange/n: n x n junctions): the path search gives up a
// partial path that cannot end in the pair's least time; "steps" counts the edges it pushed.
// An exhaustive search would walk every simple path: on 6 x 6 junctions more than a million between
// two opposite corners alone.
//
// The routing edges of the whole stage are compared with the plain program's chains.
// VENTORA_ROUTING_IMPORT_CROSSINGS sets another number of crossings per side.
//
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 6, medians of three repetitions), CPU times: steps 1 to 15
// 1.04 s, the whole stage 1.00 s (102k elements/s, 539 supra edges), the plain program 0.19 s: the
// whole stage takes 5.4 times the plain program's time. The interchange's search takes 400 steps (1.9
// ms) on 4 x 4 junctions, 1 855 (16.9 ms) on 6 x 6 and 5 058 (63.6 ms) on 8 x 8. The first bound, partial paths no
// faster than the best complete one, did not end the search on the 8 x 8 interchange in a usable time.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/Fixtures/GdfFixtureBuilder.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/PermanentStorage/tests/MemoryStore.h"
#include "Projects/QVXCreator/Configuration/ClusterDbConfig.h"
#include "Projects/QVXCreator/DbAccess/DbAccessFDNT/FeatureProxyFactoryFDNT.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/BorderConnector.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingGuidanceHandlerFI.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraConnectionMatrixBuilder.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/ManoeuvreBuilderFDNT.h"
#include "Projects/QVXCreator/ImportFD/ImportFDNT/RoutingGuidanceFDNT/RoutingGuidanceHandlerFDNT.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

// Crossings per side: 160, or VENTORA_ROUTING_IMPORT_CROSSINGS (at least 11: two top-layer rows).
int CrossingsPerSide()
{
    const char* value = std::getenv("VENTORA_ROUTING_IMPORT_CROSSINGS");
    return std::max(value != nullptr && *value != 0 ? std::atoi(value) : 160, 11);
}
const int kCrossings = CrossingsPerSide();
const int32_t kSpacing = 400; // map units between crossings
const int kTopEvery = 10; // every tenth row and column of the grid is a top-layer road
const int kInterchange = 8; // junctions per side of the interchange
const int64_t kInterchangeElements = 2LL * kInterchange * (kInterchange - 1) + 4LL * (kInterchange - 1);
const int64_t kRoadElements = 2LL * 2 * kCrossings * (kCrossings - 1) + kInterchangeElements;

// The run's files, in a folder of its own in $TMPDIR, removed with it at the end of the program.
std::string BenchFile(const char* name)
{
    static const TempFolder folder("routing_import");
    return folder.file(std::string(name) + ".dbs");
}

// The routing edges of the stage's last run and the chains of the plain program's, -1 before.
int64_t stageEdges = -1;
int64_t plainChains = -1;

// The plain program walks a chain through every junction of two line features; the stage ends an
// edge where the road's class changes too, which on the grid happens only at the two corners where a
// top-layer row meets a lower column or the other way round (none when the last row and column are
// top-layer roads as well).
int64_t CornersOfTwoClasses()
{
    return (kCrossings - 1) % kTopEvery != 0 ? 2 : 0;
}

void CompareChains(benchmark::State& state)
{
    benchSideDone("the routing edges and the chains");
    if (stageEdges < 0 || plainChains < 0)
        return;
    benchCompared("the routing edges and the chains");
    benchAgree(state, stageEdges == plainChains + CornersOfTwoClasses(),
        "the stage made " + std::to_string(stageEdges) + " routing edges, the plain program "
            + std::to_string(plainChains) + " chains (and " + std::to_string(CornersOfTwoClasses())
            + " corners where the class changes)");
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
        auto segment = [&](int from, int to, int32_t midX, int32_t midY, bool top) {
            const dbReference<DbPointFeature> middle = gdf.AddJunction(midX, midY);
            const GdfLineDef road = GdfFixtureBuilder::RoadDef(top ? 0 : 2);
            gdf.AddRoad(crossings[from], middle, road);
            gdf.AddRoad(middle, crossings[to], road);
        };
        for (int row = 0; row < kCrossings; row++) {
            for (int column = 0; column < kCrossings; column++) {
                const int here = row * kCrossings + column;
                const int32_t x = column * kSpacing;
                const int32_t y = 5000000 + row * kSpacing;
                if (column + 1 < kCrossings)
                    segment(here, here + 1, x + kSpacing / 2, y, row % kTopEvery == 0);
                if (row + 1 < kCrossings)
                    segment(here, here + kCrossings, x, y + kSpacing / 2, column % kTopEvery == 0);
            }
        }
        // The interchange, south-west of the grid: its junctions 50 units apart, roads out of its edge.
        const int32_t originX = -kInterchange * 50 - 2000;
        const int32_t originY = 5000000 - kInterchange * 50 - 2000;
        std::vector<dbReference<DbPointFeature>> inner;
        for (int row = 0; row < kInterchange; row++) {
            for (int column = 0; column < kInterchange; column++)
                inner.push_back(gdf.AddJunction(originX + column * 50, originY + row * 50));
        }
        const GdfLineDef top = GdfFixtureBuilder::RoadDef(0);
        std::vector<GdfPart> parts;
        for (int row = 0; row < kInterchange; row++) {
            for (int column = 0; column < kInterchange; column++) {
                const int here = row * kInterchange + column;
                if (column + 1 < kInterchange)
                    parts.push_back(GdfPart::Of(gdf.AddRoad(inner[here], inner[here + 1], top)));
                if (row + 1 < kInterchange)
                    parts.push_back(GdfPart::Of(gdf.AddRoad(inner[here], inner[here + kInterchange], top)));
                const bool outer = row == 0 || column == 0 || row + 1 == kInterchange || column + 1 == kInterchange;
                if (outer) {
                    const int32_t dx = column == 0 ? -1 : (column + 1 == kInterchange ? 1 : 0);
                    const int32_t dy = row == 0 ? -1 : (row + 1 == kInterchange ? 1 : 0);
                    gdf.AddRoad(inner[here],
                        gdf.AddJunction(originX + column * 50 + dx * 1000, originY + row * 50 + dy * 1000), top);
                }
            }
        }
        gdf.AddComplexFeature(4145, parts, {});
        gdf.Finish();
    }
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

// One run of the stage on the grid: both databases open, the stage wired to its supplier parts and a
// store in memory; the databases are closed with the run.
struct StageRun {
    StageRun()
    {
        settings.m_gdfDatabasePath = ZtString::FromUtf8(Grid().Path().c_str());
        if (!ProDatabase::GetGDFDatabase().open(Grid().Path(), dbDatabase::dbReadOnly))
            std::abort();
        OpenCluster(Cluster());
        handler.SetConfig(&settings);
        handler.SetProxyFactory(&proxies);
        stage.SetSupplierHandler(&handler);
        stage.SetManoeuvreBuilder(&manoeuvres);
        stage.SetPermanentStorage(&store);
        stage.SetProxyFactory(&proxies);
        stage.SetConfig(&settings);
    }
    ~StageRun()
    {
        ProDatabase::GetClusterDatabase().close();
        ProDatabase::GetGDFDatabase().close();
        std::remove(Cluster().c_str());
    }
    static const std::string& Cluster()
    {
        static const std::string path = BenchFile("routing-cluster");
        return path;
    }
    StageRun(const StageRun&) = delete;
    StageRun& operator=(const StageRun&) = delete;

    ClusterDbConfig settings { true };
    FeatureProxyFactoryFDNT proxies;
    StoreTest::FakePermanentStorage store;
    RoutingGuidanceHandlerFDNT handler;
    ManoeuvreBuilderFDNT manoeuvres;
    RoutingGuidanceHandlerFI stage;
};

void BM_RoutingImportSteps1To15(benchmark::State& state)
{
    Grid();
    for (auto _ : state) {
        StageRun run;
        RoutingGuidanceHandlerFDNT& handler = run.handler;
        RoutingGuidanceHandlerFI& stage = run.stage;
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
        borders.SetPermanentStorage(&run.store);
        borders.Start();
        handler.CreateConnectionMatrices();
        stage.BuildClusters();
        DbRoutingCluster::CreateIndexes();
        handler.FinishConnectionMatrices();
    }
    state.counters["elements/s"]
        = benchmark::Counter(double(kRoadElements), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_RoutingImportWholeStage(benchmark::State& state)
{
    Grid();
    for (auto _ : state) {
        StageRun run;
        run.stage.Start();
        state.PauseTiming();
        dbCursor<DbSupraRoutingNode> complex;
        if (complex.select("length(m_internalRoutingEdges) > 0") != 1
            || complex->m_extendedConnectionMatrix.size() != size_t(4 * (kInterchange - 1) * 4 * (kInterchange - 1)))
            std::abort();
        dbCursor<DbSupraRoutingEdge> supraEdges;
        state.counters["supra edges"] = double(static_cast<int>(supraEdges.select()));
        dbCursor<DbRoutingEdge> edges;
        stageEdges = static_cast<int>(edges.select());
        state.ResumeTiming();
    }
    CompareChains(state);
    state.counters["elements/s"]
        = benchmark::Counter(double(kRoadElements), benchmark::Counter::kIsIterationInvariantRate);
}

// An interchange made by hand in a cluster database of its own: n x n junctions joined by two-way
// roads as one complex supra node, a supra edge in from each outer junction.
void BM_SupraInterchange(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const std::string cluster = BenchFile("routing-interchange");
    OpenCluster(cluster);
    std::vector<dbReference<DbRoutingNode>> nodes;
    for (int i = 0; i < n * n; i++)
        nodes.push_back(insert(DbRoutingNode()));
    auto edge = [&](dbReference<DbRoutingNode> a, dbReference<DbRoutingNode> b, uint32_t length) {
        DbRoutingEdge record;
        record.m_nodeA = a;
        record.m_nodeB = b;
        record.m_length = length;
        record.m_avgSpeedAtoB = record.m_avgSpeedBtoA = 50;
        const dbReference<DbRoutingEdge> reference = insert(record);
        dbCursor<DbRoutingNode> cursor(dbCursorForUpdate);
        for (const dbReference<DbRoutingNode>& end : { a, b }) {
            cursor.at(end)->m_meetingEdges.append(reference);
            cursor.update();
        }
        return reference;
    };
    const dbReference<DbSupraRoutingCluster> supraCluster = insert(DbSupraRoutingCluster(1, 1));
    DbSupraRoutingNode complex;
    complex.m_cluster = supraCluster;
    std::vector<dbReference<DbRoutingEdge>> arms;
    for (int row = 0; row < n; row++) {
        for (int column = 0; column < n; column++) {
            const int here = row * n + column;
            // Lengths that differ a little, so that few paths tie.
            if (column + 1 < n)
                complex.m_internalRoutingEdges.append(edge(nodes[here], nodes[here + 1], 50 + (here * 7) % 11));
            if (row + 1 < n)
                complex.m_internalRoutingEdges.append(edge(nodes[here], nodes[here + n], 50 + (here * 5) % 13));
            if (row == 0 || column == 0 || row + 1 == n || column + 1 == n)
                arms.push_back(edge(insert(DbRoutingNode()), nodes[here], 1000));
        }
    }
    const dbReference<DbSupraRoutingNode> node = insert(complex);
    dbCursor<DbSupraRoutingNode> supraNodes(dbCursorForUpdate);
    DbSupraRoutingNode* record = supraNodes.at(node);
    for (const dbReference<DbRoutingEdge>& arm : arms) {
        DbSupraRoutingEdge supra;
        supra.m_supraRoutingNodeB = node;
        supra.m_routingEdges.append(DirectedRoutingEdge(arm, 1));
        supra.m_avgSpeedAtoB = supra.m_avgSpeedBtoA = 50;
        supra.m_cluster = supraCluster;
        record->m_meetingSupraEdges.append(insert(supra));
    }
    uint64_t steps = 0;
    for (auto _ : state) {
        SupraConnectionMatrixBuilder builder;
        builder.BuildExtendedMatrix(*record, node);
        steps = builder.GetSteps();
        if (!benchAgree(state, record->m_extendedConnectionMatrix.size() == arms.size() * arms.size(),
                "the matrix holds " + std::to_string(record->m_extendedConnectionMatrix.size()) + " connections of "
                    + std::to_string(arms.size() * arms.size())))
            break;
    }
    ProDatabase::GetClusterDatabase().close();
    std::remove(cluster.c_str());
    state.counters["connections"] = double(arms.size() * arms.size());
    state.counters["steps"] = double(steps);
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
        Check(sqlite3_prepare_v2(target, "INSERT INTO edge(nodeA, nodeB, lines) VALUES(?, ?, ?)", -1, &edge, nullptr),
            target);
        Check(sqlite3_prepare_v2(target, "INSERT INTO node(point) VALUES(?)", -1, &node, nullptr), target);
        std::unordered_map<int64_t, bool> done;
        int64_t chains = 0;
        auto other = [&](int64_t line, int64_t point) {
            return lines[line].from == point ? lines[line].to : lines[line].from;
        };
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
            chains++;
        }
        plainChains = chains;
        sqlite3_finalize(edge);
        sqlite3_finalize(node);
        Check(sqlite3_exec(target, "COMMIT", nullptr, nullptr, nullptr), target);
        sqlite3_close(target);
    }
    std::remove(out.c_str());
    CompareChains(state);
    state.counters["elements/s"]
        = benchmark::Counter(double(kRoadElements), benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

BENCHMARK(BM_RoutingImportSteps1To15)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RoutingImportWholeStage)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SupraInterchange)->Unit(benchmark::kMillisecond)->Arg(4)->Arg(6)->Arg(8)->Iterations(1);
BENCHMARK(BM_PlainSqliteChains)->Unit(benchmark::kMillisecond)->Iterations(3);
