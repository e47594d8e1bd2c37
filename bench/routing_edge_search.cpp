// The position searches of the cluster database beside a Boost.Geometry R-tree (rstar<16>) that does
// the same searches in memory, on the same data in one process: 10^5 points over 10^4, 10^5, 10^6
// and 10^7 routing edges of one guidance edge each, up to 70 m long in each direction, in a 100 km
// square.
// - FindNearest: DbRoutingEdge::FindNearest (the edges whose box overlaps the 200 m square around
//   the point, on layers below 6, the nearest of them) against the R-tree's intersection query and
//   the distance to each hit's segment. "agreement" is the share of points for which both find the
//   same edge (they measure distances differently, so ties and near-ties may differ).
// - FindInBox: DbRoutingEdge::FindInBox on every layer (ids only) against the R-tree's intersection
//   query; both must find the same number of edges.
// - FirstSearchAfterOpen: the database closed and opened again for reading, then one FindInBox,
//   which makes the in-memory copy of the spatial index ("index MB"), and one FindNearest, which
//   makes the routing edges' shapes ("MB": both).
// Each search benchmark runs all points once and reports queries per second.
//
// Before (RelWithDebInfo, 8 shared cores under a load of about 7, 10^6 edges): R-tree 0.24 s, cluster
// database 6.5 s (4.7 s CPU) for the 10^5 points, 27 times slower; agreement 99.3 %. Each query
// compiled its condition, ran the R-tree subquery in SQLite, counted the selection in a second
// query and read every candidate edge and its guidance edges as whole records.
//
// After the first round (RelWithDebInfo, 8 shared cores, loads 4 to 15): conditions compiled once,
// box searches from an in-memory copy of the spatial index, candidates read field by field from
// SQLite. FindInBox came to 1.5 - 2.0 times the R-tree at 10^6 edges, FindNearest stayed at 14 - 17
// times (2.2 to 2.8 s): about ten rows a point, some 2 us each, random in the file (a hundred at
// 10^7, 65 to 83 s, 76 - 91 times, where the 3 GB file no longer fits the 480 MB page pool).
//
// Figures now (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD
// EPYC with 24 GB, by taskset at nice 19, load 6, medians of three repetitions; wall times), cluster
// database / R-tree: FindNearest 31.6 / 20.9 ms at 10^4 edges (1.5), 78.5 / 40.9 ms at 10^5 (1.9), 255
// / 127 ms at 10^6 (2.0), 792 / 575 ms at 10^7 (1.4); FindInBox 66.9 / 21.7 ms (3.1), 108 / 39.0 ms
// (2.8), 243 / 103 ms (2.4), 920 / 367 ms (2.5); the first search after opening 8.9 ms, 88 ms, 925 ms
// and 16.1 s (0.7 to 668 MB read). Agreement 99.3 % at 10^6 and 96.9 % at 10^7. The table after this
// paragraph is that of 2026-12-28.
// Now, pinned to two cores of a 15-core machine (2026-12-28), one process per run beside the R-tree,
// medians of three, wall times; load = uptime's one-minute figure around the run:
//   edges  search        cluster database    R-tree     ratio   load
//   10^4   FindNearest   37.4 ms             23.2 ms    1.6     8 to 10
//          FindInBox     81.1 ms             24.0 ms    3.4
//   10^5   FindNearest   86.3 ms             41.9 ms    2.1     8 to 10
//          FindInBox     134 ms              41.1 ms    3.3
//   10^6   FindNearest   280 ms              143 ms     2.0     8 to 10
//          FindInBox     276 ms              119 ms     2.3
//   10^7   FindNearest   788 ms              659 ms     1.2     5 to 15
//          FindInBox     926 ms              379 ms     2.4
// FindNearest keeps the layer, guidance edges and points of every routing edge in memory
// (RoutingEdgeShapes), which the first search after opening the file reads from both tables, and
// tests the candidates nearest box first, no further once a box lies beyond the best distance by
// more than guidance points lie outside their edge's box. The first search after opening makes
// the copy of the spatial index (26 bytes an edge) and the shapes (40 bytes an edge of one guidance
// edge of two points): in the same runs 13 ms and 0.7 MB at 10^4 edges, 1.4 s and 67 MB at 10^6,
// 14.7 s and 668 MB at 10^7. Agreement stays 99.3 % at 10^6 (96.9 % at 10^7); every answer of
// FindNearest (edge, distance, guidance edge, foot) at 10^4 to 10^6 edges, for radii of 30, 100 and
// 400 and every kind of layer filter, is that of the search over the file.
//
// The database of each size is built at its first benchmark, in a folder of the run that the end of
// the program (or SIGINT, SIGTERM) removes; VENTORA_EDGE_SEARCH_FIXTURE_DIR keeps the databases in a
// folder between runs instead. Most of the build is the spatial index of the routing edges, which
// the product builds row by row into SQLite's R*Tree (two pinned cores, 2026-12-28, loads 5 to 8):
// 13.4 s of the 20.3 s at 10^6 edges, 191 s at 10^7, 174 s with the edges inserted in Z order.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <malloc.h>
#include <map>
#include <memory>
#include <random>
#include <sqlite3.h>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

const int64_t pointCount = 100000;
// 100 km square near the equator; edges up to 100 m long, so a 200 m square meets about ten of them
// at 10^6 edges.
const int32_t areaSize = 100000;
const int32_t searchRadius = 100;
const int32_t boxRadius = 150;

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Segment = bg::model::segment<Point>;

struct Edge {
    int32_t x0, y0, x1, y1;
    uint8_t layer;
};

// The files that SIGINT and SIGTERM remove before the program ends: the database of 10^7 edges is
// 2 GB, and a stopped run must not leave it behind. Fixed buffers, written before the handler is
// installed: the handler only unlinks and removes the folder, both async-signal-safe.
char edgeSearchFolder[4096];
char edgeSearchFiles[4][4096];

void RemoveEdgeSearchFiles(int signal)
{
    for (const char* file : edgeSearchFiles) {
        if (*file != 0)
            ::unlink(file);
    }
    if (*edgeSearchFolder != 0)
        ::rmdir(edgeSearchFolder);
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Makes SIGINT and SIGTERM remove the database at path with its side files, and folder (none: "").
void RemoveOnSignal(const std::string& path, const std::string& folder)
{
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    std::snprintf(edgeSearchFolder, sizeof edgeSearchFolder, "%s", folder.c_str());
    const char* suffixes[] = { "", "-journal", "-wal", "-shm" };
    for (size_t i = 0; i < 4; i++)
        std::snprintf(edgeSearchFiles[i], sizeof edgeSearchFiles[i], "%s%s", path.empty() ? "" : path.c_str(),
            path.empty() ? "" : suffixes[i]);
    if (!path.empty()) {
        std::signal(SIGINT, RemoveEdgeSearchFiles);
        std::signal(SIGTERM, RemoveEdgeSearchFiles);
    }
}

// VENTORA_EDGE_SEARCH_FIXTURE_DIR: the folder where the databases are kept between runs (the one of
// 10^7 edges takes minutes to build, most of it the spatial index), null without one.
const char* KeptFolder()
{
    const char* kept = std::getenv("VENTORA_EDGE_SEARCH_FIXTURE_DIR");
    return kept != nullptr && *kept != 0 ? kept : nullptr;
}

// The database of a size: kept in VENTORA_EDGE_SEARCH_FIXTURE_DIR, else in a folder of the run in
// $TMPDIR removed with it at the end of the program (and on SIGINT or SIGTERM).
std::string benchFile(int64_t edgeCount)
{
    if (const char* kept = KeptFolder())
        return std::string(kept) + "/edges-" + std::to_string(edgeCount) + ".dbs";
    static const TempFolder folder("routing_edge_search");
    return folder.file("edges.dbs");
}

// The edges and query points, the cluster database holding the edges, and the R-tree over them.
class SearchFixture {
public:
    explicit SearchFixture(int64_t edgeCount)
        : m_file(benchFile(edgeCount))
    {
        std::mt19937 random(2024);
        std::uniform_int_distribution<int32_t> position(0, areaSize);
        std::uniform_int_distribution<int32_t> offset(-70, 70);
        m_edges.reserve(static_cast<size_t>(edgeCount));
        for (int64_t i = 0; i < edgeCount; ++i) {
            const int32_t x = position(random);
            const int32_t y = position(random);
            m_edges.push_back(Edge { x, y, x + offset(random), y + offset(random), static_cast<uint8_t>(i % 8) });
        }
        for (int64_t i = 0; i < pointCount; ++i)
            m_points.emplace_back(position(random), position(random));
        if (!openKept())
            fillDatabase();
        buildTree();
    }
    ~SearchFixture()
    {
        ProDatabase::GetClusterDatabase().close();
        if (!KeptFolder())
            std::remove(m_file.c_str());
    }

    const std::vector<std::pair<int32_t, int32_t>>& Points() const { return m_points; }
    const std::string& File() const { return m_file; }
    // The edges that each side's box searches found in one pass over the points, -1 before it ran.
    int64_t m_treeInBox = -1;
    int64_t m_databaseInBox = -1;
    // The database search's edge per point, by position in the edge list; -1 for none.
    std::vector<int64_t> m_databaseResult;
    std::vector<int64_t> m_treeResult;

    // The R-tree search: the nearest edge below layer 6 among those whose box meets the square.
    int64_t TreeNearest(int32_t x, int32_t y, std::vector<std::pair<Box, int64_t>>& hits) const
    {
        hits.clear();
        const Box square(Point(x - searchRadius, y - searchRadius), Point(x + searchRadius, y + searchRadius));
        m_tree.query(bgi::intersects(square), std::back_inserter(hits));
        const Point point(x, y);
        int64_t nearest = -1;
        double best = std::numeric_limits<double>::max();
        for (const auto& hit : hits) {
            const Edge& edge = m_edges[static_cast<size_t>(hit.second)];
            if (edge.layer >= 6)
                continue;
            const double distance
                = bg::comparable_distance(point, Segment(Point(edge.x0, edge.y0), Point(edge.x1, edge.y1)));
            if (distance < best || (distance == best && hit.second < nearest)) {
                best = distance;
                nearest = hit.second;
            }
        }
        return nearest;
    }
    // The number of edges whose box meets the square.
    size_t TreeInBox(int32_t x, int32_t y, std::vector<std::pair<Box, int64_t>>& hits) const
    {
        hits.clear();
        const Box square(Point(x - boxRadius, y - boxRadius), Point(x + boxRadius, y + boxRadius));
        m_tree.query(bgi::intersects(square), std::back_inserter(hits));
        return hits.size();
    }
    // The edge list position of a routing edge: records were inserted guidance edge, routing edge,
    // in order, with consecutive object ids.
    int64_t EdgeIndex(dbReference<DbRoutingEdge> edge) const
    {
        return edge.isNull() ? -1 : (static_cast<int64_t>(edge.getOid()) - m_firstOid - 1) / 2;
    }

private:
    // The marker of a complete kept database: it holds the first object id.
    std::string completeMarker() const { return m_file + ".complete"; }
    // Opens the kept database of the size when one is complete; false when it has to be built.
    bool openKept()
    {
        std::ifstream marker(completeMarker());
        if (!KeptFolder() || !(marker >> m_firstOid))
            return false;
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = m_file;
        parameters.poolSize = 61440;
        return ProDatabase::GetClusterDatabase().open(parameters);
    }
    void fillDatabase()
    {
        RemoveOnSignal(m_file, KeptFolder() ? "" : std::filesystem::path(m_file).parent_path().string());
        dbDatabase::OpenParameters parameters;
        parameters.databaseName = m_file;
        parameters.fileOpenFlags = dbFileTruncate;
        parameters.poolSize = 61440;
        ProDatabase& database = ProDatabase::GetClusterDatabase();
        if (!database.open(parameters))
            std::abort();
        for (const Edge& edge : m_edges) {
            DbGuidanceEdge guidance;
            const DbCoord coords[] = { { edge.x0, edge.y0 }, { edge.x1, edge.y1 } };
            guidance.m_coordList.assign(coords, 2);
            DbRoutingEdge routing;
            routing.m_layer = edge.layer;
            const dbReference<DbGuidanceEdge> guidanceRef = insert(guidance);
            if (m_firstOid == 0)
                m_firstOid = guidanceRef.getOid();
            routing.AddGuidanceEdge(guidance, guidanceRef);
            insert(routing);
        }
        if (!DbRoutingEdge::CreateIndexes())
            std::abort();
        database.commit();
        if (KeptFolder()) {
            std::ofstream(completeMarker()) << m_firstOid << "\n";
            RemoveOnSignal("", "");
        }
    }
    void buildTree()
    {
        std::vector<std::pair<Box, int64_t>> values;
        values.reserve(m_edges.size());
        for (size_t i = 0; i < m_edges.size(); ++i) {
            const Edge& e = m_edges[i];
            values.emplace_back(Box(Point(std::min(e.x0, e.x1), std::min(e.y0, e.y1)),
                                    Point(std::max(e.x0, e.x1), std::max(e.y0, e.y1))),
                static_cast<int64_t>(i));
        }
        m_tree = bgi::rtree<std::pair<Box, int64_t>, bgi::rstar<16>>(values.begin(), values.end());
    }

    std::string m_file;
    int64_t m_firstOid = 0;
    std::vector<Edge> m_edges;
    std::vector<std::pair<int32_t, int32_t>> m_points;
    bgi::rtree<std::pair<Box, int64_t>, bgi::rstar<16>> m_tree;
};

// One fixture at a time: the one of the size asked for.
SearchFixture& fixture(int64_t edgeCount)
{
    static std::unique_ptr<SearchFixture> instance;
    static int64_t size = 0;
    if (!instance || size != edgeCount) {
        instance.reset();
        instance.reset(new SearchFixture(edgeCount));
        size = edgeCount;
    }
    return *instance;
}

double Agreement(const SearchFixture& f)
{
    if (f.m_databaseResult.size() != f.m_treeResult.size() || f.m_treeResult.empty())
        return 0.0;
    size_t same = 0;
    for (size_t i = 0; i < f.m_treeResult.size(); ++i)
        same += f.m_databaseResult[i] == f.m_treeResult[i];
    return double(same) / double(f.m_treeResult.size());
}

void CompareInBox(benchmark::State& state, const SearchFixture& f)
{
    const std::string comparison = "the edges found in the boxes, " + std::to_string(state.range(0)) + " edges";
    benchSideDone(comparison);
    if (f.m_treeInBox < 0 || f.m_databaseInBox < 0)
        return;
    benchCompared(comparison);
    benchAgree(state, f.m_treeInBox == f.m_databaseInBox,
        "the box searches found " + std::to_string(f.m_databaseInBox) + " edges, the R-tree's "
            + std::to_string(f.m_treeInBox));
}

void SetQueryRate(benchmark::State& state)
{
    state.counters["queries/s"] = benchmark::Counter(double(pointCount), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_FindNearest_BoostRTree(benchmark::State& state)
{
    SearchFixture& f = fixture(state.range(0));
    std::vector<std::pair<Box, int64_t>> hits;
    for (auto _ : state) {
        f.m_treeResult.clear();
        for (const auto& point : f.Points())
            f.m_treeResult.push_back(f.TreeNearest(point.first, point.second, hits));
    }
    SetQueryRate(state);
}

// The bytes that the program holds on the heap, without SQLite's (its page cache fills as the first
// search reads the tables).
double HeapBytes()
{
    const struct mallinfo2 heap = mallinfo2();
    return double(heap.uordblks) + double(heap.hblkhd) - double(sqlite3_memory_used());
}

// One search before the timing makes what the first search after opening makes (measured by
// FirstSearchAfterOpen).
void FirstSearch(const SearchFixture& f)
{
    uint32_t distance = 0;
    int32_t guidanceEdge = 0;
    DbCoord foot;
    benchmark::DoNotOptimize(DbRoutingEdge::FindNearest(
        f.Points()[0].first, f.Points()[0].second, searchRadius, distance, guidanceEdge, foot));
}

void BM_FindNearest_ClusterDatabase(benchmark::State& state)
{
    SearchFixture& f = fixture(state.range(0));
    FirstSearch(f);
    for (auto _ : state) {
        f.m_databaseResult.clear();
        for (const auto& point : f.Points()) {
            uint32_t distance = 0;
            int32_t guidanceEdge = 0;
            DbCoord foot;
            const dbReference<DbRoutingEdge> nearest
                = DbRoutingEdge::FindNearest(point.first, point.second, searchRadius, distance, guidanceEdge, foot);
            f.m_databaseResult.push_back(f.EdgeIndex(nearest));
        }
    }
    SetQueryRate(state);
    state.counters["agreement"] = Agreement(f);
}

void BM_FindInBox_BoostRTree(benchmark::State& state)
{
    SearchFixture& f = fixture(state.range(0));
    std::vector<std::pair<Box, int64_t>> hits;
    size_t found = 0;
    for (auto _ : state) {
        for (const auto& point : f.Points())
            found += f.TreeInBox(point.first, point.second, hits);
    }
    f.m_treeInBox = static_cast<int64_t>(found / state.iterations());
    CompareInBox(state, f);
    SetQueryRate(state);
    state.counters["edges/query"] = double(found) / double(pointCount) / double(state.iterations());
}

void BM_FindInBox_ClusterDatabase(benchmark::State& state)
{
    SearchFixture& f = fixture(state.range(0));
    dbArray<dbReference<DbRoutingEdge>> edges;
    size_t found = 0;
    for (auto _ : state) {
        for (const auto& point : f.Points()) {
            DbRoutingEdge::FindInBox(edges, point.first, point.second, boxRadius, -1);
            found += edges.length();
        }
    }
    f.m_databaseInBox = static_cast<int64_t>(found / state.iterations());
    CompareInBox(state, f);
    SetQueryRate(state);
    state.counters["edges/query"] = double(found) / double(pointCount) / double(state.iterations());
}

void BM_FirstSearchAfterOpen_ClusterDatabase(benchmark::State& state)
{
    SearchFixture& f = fixture(state.range(0));
    ProDatabase& database = ProDatabase::GetClusterDatabase();
    dbDatabase::OpenParameters readOnly;
    readOnly.databaseName = f.File();
    readOnly.accessType = dbDatabase::dbReadOnly;
    readOnly.poolSize = 10240;
    for (auto _ : state) {
        state.PauseTiming();
        database.close();
        if (!database.open(readOnly))
            std::abort();
        const double before = HeapBytes();
        state.ResumeTiming();
        // A box search makes the copy of the spatial index alone; the nearest-edge search then
        // makes the shapes.
        dbArray<dbReference<DbRoutingEdge>> none;
        DbRoutingEdge::FindInBox(none, 0, 0, 0, 7);
        state.PauseTiming();
        state.counters["index MB"] = (HeapBytes() - before) / 1e6;
        state.ResumeTiming();
        FirstSearch(f);
        state.PauseTiming();
        state.counters["MB"] = (HeapBytes() - before) / 1e6;
        state.ResumeTiming();
    }
}

// Registered size by size, so that each fixture is made once: the searches of both sides, then the
// reopened file (which stays open for reading until the next size).
[[maybe_unused]] const bool registered = [] {
    for (int64_t edges : { 10000, 100000, 1000000, 10000000 }) {
        auto add = [&](const char* name, void (*function)(benchmark::State&), int64_t iterations) {
            benchmark::RegisterBenchmark(name, function)
                ->Arg(edges)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(iterations);
        };
        add("BM_FindNearest_BoostRTree", BM_FindNearest_BoostRTree, 3);
        add("BM_FindNearest_ClusterDatabase", BM_FindNearest_ClusterDatabase, 1);
        add("BM_FindInBox_BoostRTree", BM_FindInBox_BoostRTree, 3);
        add("BM_FindInBox_ClusterDatabase", BM_FindInBox_ClusterDatabase, 1);
        add("BM_FirstSearchAfterOpen_ClusterDatabase", BM_FirstSearchAfterOpen_ClusterDatabase, 1);
    }
    return true;
}();

} // namespace
