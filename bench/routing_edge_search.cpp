// The nearest-edge search of the cluster database (DbRoutingEdge::FindNearest: a spatial-index box
// query on m_rect and m_layer, then the distance to each candidate's guidance geometry) for 10^5
// points over 10^6 routing edges, beside a Boost.Geometry R-tree that does the same search in memory:
// the edges whose box overlaps the square around the point, on layers below 6, the nearest of them.
// Each benchmark runs all points once and reports queries per second; "agreement" is the share of
// points for which both find the same edge (they measure distances differently, so ties and
// near-ties may differ).
//
// First run (RelWithDebInfo, 8 shared cores under a load of about 7): R-tree 0.24 s (0.12 s CPU),
// cluster database 6.5 s (4.7 s CPU) for the 10^5 points, about 27 times slower (40 times in CPU);
// agreement 99.3 %. Each database query compiles its condition, runs the R-tree subquery in SQLite and
// reads every candidate edge and its guidance edges as whole records.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <benchmark/benchmark.h>
#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

const int64_t edgeCount = 1000000;
const int64_t pointCount = 100000;
// 100 km square near the equator; edges up to 100 m long, so a 200 m square meets about ten of them.
const int32_t areaSize = 100000;
const int32_t searchRadius = 100;

using Point = bg::model::point<double, 2, bg::cs::cartesian>;
using Box = bg::model::box<Point>;
using Segment = bg::model::segment<Point>;

struct Edge {
    int32_t x0, y0, x1, y1;
    uint8_t layer;
};

std::string benchFile()
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/routing-edge-search-" + std::to_string(getpid()) + ".dbs";
}

// The edges and query points, the cluster database holding the edges, and the R-tree over them.
class SearchFixture {
public:
    SearchFixture()
        : m_file(benchFile())
    {
        std::mt19937 random(2024);
        std::uniform_int_distribution<int32_t> position(0, areaSize);
        std::uniform_int_distribution<int32_t> offset(-70, 70);
        for (int64_t i = 0; i < edgeCount; ++i) {
            const int32_t x = position(random);
            const int32_t y = position(random);
            m_edges.push_back(Edge { x, y, x + offset(random), y + offset(random), static_cast<uint8_t>(i % 8) });
        }
        for (int64_t i = 0; i < pointCount; ++i)
            m_points.emplace_back(position(random), position(random));
        fillDatabase();
        buildTree();
    }
    ~SearchFixture()
    {
        ProDatabase::GetClusterDatabase().close();
        std::remove(m_file.c_str());
    }

    const std::vector<std::pair<int32_t, int32_t>>& Points() const { return m_points; }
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
    // The edge list position of a routing edge: records were inserted guidance edge, routing edge,
    // in order, with object ids from 1.
    static int64_t EdgeIndex(dbReference<DbRoutingEdge> edge)
    {
        return edge.isNull() ? -1 : static_cast<int64_t>(edge.getOid()) / 2 - 1;
    }

private:
    void fillDatabase()
    {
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
            routing.AddGuidanceEdge(guidance, insert(guidance));
            insert(routing);
        }
        if (!DbRoutingEdge::CreateIndexes())
            std::abort();
        database.commit();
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
    std::vector<Edge> m_edges;
    std::vector<std::pair<int32_t, int32_t>> m_points;
    bgi::rtree<std::pair<Box, int64_t>, bgi::rstar<16>> m_tree;
};

SearchFixture& fixture()
{
    static SearchFixture instance;
    return instance;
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

void BM_FindNearest_ClusterDatabase(benchmark::State& state)
{
    SearchFixture& f = fixture();
    for (auto _ : state) {
        f.m_databaseResult.clear();
        for (const auto& point : f.Points()) {
            uint32_t distance = 0;
            int32_t guidanceEdge = 0;
            DbCoord foot;
            const dbReference<DbRoutingEdge> nearest
                = DbRoutingEdge::FindNearest(point.first, point.second, searchRadius, distance, guidanceEdge, foot);
            f.m_databaseResult.push_back(SearchFixture::EdgeIndex(nearest));
        }
    }
    state.counters["queries/s"] = benchmark::Counter(double(pointCount), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["agreement"] = Agreement(f);
}

void BM_FindNearest_BoostRTree(benchmark::State& state)
{
    SearchFixture& f = fixture();
    std::vector<std::pair<Box, int64_t>> hits;
    for (auto _ : state) {
        f.m_treeResult.clear();
        for (const auto& point : f.Points())
            f.m_treeResult.push_back(f.TreeNearest(point.first, point.second, hits));
    }
    state.counters["queries/s"] = benchmark::Counter(double(pointCount), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["agreement"] = Agreement(f);
}

} // namespace

BENCHMARK(BM_FindNearest_BoostRTree)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FindNearest_ClusterDatabase)->Unit(benchmark::kMillisecond)->Iterations(1);
