// The route search (tile loads included) over a grid city of about 10^5 street edges written into a
// feature database, beside the Boost Graph Library's Dijkstra on the same graph and edge costs. With
// the heuristic factor 1.0 both find the same cost (BM_RatioToBoost compares them). The first route
// of a session loads its tiles; further routes find them loaded. The database is written in a
// folder of the run, removed at the end.
// Figures (bench/figures.sh, 2026-12-31, on 2 of the 15 cores of the shared build machine, an AMD EPYC
// with 24 GB, by taskset at nice 19, load 6, medians of three repetitions, BM_RatioToBoost): a further
// route 25.6 ms (3.2 times Dijkstra's 8.2 ms), a first route 290 ms (36 times). The figures after this
// paragraph are those of their day.
// Pinned to 2 of 8 shared cores, load about 20, medians of 3 runs of BM_RatioToBoost: a further route
// 30 ms (3.6 times Dijkstra's 8 ms), a first route 352 ms (41 times). A first route's time is
// SQLite's for about 60 %: each edge row of a tile costs an index step and three row seeks (the
// edge and its two nodes); building the caches takes about 20 %, the search the rest. Before the
// caches outlived a search every route was a first route (further 280 ms, 36 times).
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/db/SingleFileLayer.h"
#include "mapdata/shapes/SimpleStreetShape.h"
#include "mapdata/tiles/TreeId.h"
#include "searchrouting/engines/graph/PolylineOps.h"
#include "searchrouting/engines/graph/RoutingLite.h"

#include "bench/BenchCheck.h"
#include "testsupport/TempFolder.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int side = 224; // nodes per row: 2 * 224 * 223 = 99904 edges
constexpr double spacing = 100.0; // metres between neighbours
constexpr int level = 6; // tiles of 350 m

BBox2D extent()
{
    return BBox2D(P2D(0, 0), P2D(side * spacing, side * spacing));
}
int nodeId(int column, int row)
{
    return row * side + column + 1;
}
P2D nodePosition(int column, int row)
{
    return P2D((column + 0.5) * spacing, (row + 0.5) * spacing);
}

struct Edge {
    int id, from, to;
    double km;
};

// The grid city: lengths vary a little so that the costs do not tie everywhere.
struct GridCity {
    TempFolder folder { "street-graph-routes" };
    std::string file;
    std::vector<Edge> edges;

    GridCity()
    {
        // The program opens existing feature databases through its single-file layer.
        registerSingleFileLayer();
        file = folder.file("ventora_grid_city.db");
        SQLiteConnection db;
        db.setPath(file.c_str());
        if (!db.open())
            std::fprintf(stderr, "cannot write %s\n", file.c_str());
        db.execute("PRAGMA synchronous = OFF");
        db.execute("CREATE TABLE FeatureStreetR (id INTEGER PRIMARY KEY, startpoint_id INTEGER, endpoint_id INTEGER, "
                   "heightdifference_up INTEGER, heightdifference_down INTEGER, direction INTEGER, length REAL, "
                   "Typ INTEGER, Flags2 INTEGER, VecData BLOB)");
        db.execute("CREATE TABLE FeatureStreetR_TreeID (to_id INTEGER, TreeID INTEGER)");
        db.execute("CREATE TABLE FeatureStreetSpecialR (ID INTEGER PRIMARY KEY, lon REAL, lat REAL, TreeID INTEGER, "
                   "LowTreeID INTEGER)");
        db.execute("BEGIN");
        std::unique_ptr<SQLPreparedCommand> node(db.prepare("INSERT INTO FeatureStreetSpecialR VALUES (?,?,?,?,0)"));
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column) {
                const P2D p = nodePosition(column, row);
                node->reset();
                node->bindInt(0, nodeId(column, row));
                node->bindDouble(1, p.x);
                node->bindDouble(2, p.y);
                node->bindInt(3, static_cast<int>(TreeId::at(extent(), p.x, p.y, level).getValue()));
                node->execute();
            }
        std::unique_ptr<SQLPreparedCommand> edge(db.prepare("INSERT INTO FeatureStreetR VALUES (?,?,?,0,0,0,?,1,0,?)"));
        std::unique_ptr<SQLPreparedCommand> tile(db.prepare("INSERT INTO FeatureStreetR_TreeID VALUES (?,?)"));
        int id = 1;
        for (int row = 0; row < side; ++row)
            for (int column = 0; column < side; ++column)
                for (int direction = 0; direction < 2; ++direction) {
                    const int c2 = column + (direction == 0), r2 = row + (direction == 1);
                    if (c2 >= side || r2 >= side)
                        continue;
                    // A bend in every third street makes it longer than its neighbours.
                    SimpleStreetShape shape;
                    const P2D a = nodePosition(column, row), b = nodePosition(c2, r2);
                    shape.addPoint(a);
                    if ((column * 7 + row * 3 + direction) % 3 == 0)
                        shape.addPoint(
                            P2D((a.x + b.x) / 2 + (direction ? 20 : 0), (a.y + b.y) / 2 + (direction ? 0 : 20)));
                    shape.addPoint(b);
                    const double km = shape.length() / 1000;
                    const std::vector<std::uint8_t> blob = shape.toBlob();
                    edge->reset();
                    edge->bindInt(0, id);
                    edge->bindInt(1, nodeId(column, row));
                    edge->bindInt(2, nodeId(c2, r2));
                    edge->bindDouble(3, km);
                    edge->bindBlob(4, blob.data(), static_cast<int>(blob.size()));
                    edge->execute();
                    std::set<std::uint32_t> tiles;
                    for (const P2D& p : shape.getPoints())
                        tiles.insert(TreeId::at(extent(), p.x, p.y, level).getValue());
                    for (std::uint32_t t : tiles) {
                        tile->reset();
                        tile->bindInt(0, id);
                        tile->bindInt(1, static_cast<int>(t));
                        tile->execute();
                    }
                    edges.push_back({ id, nodeId(column, row), nodeId(c2, r2), km });
                    ++id;
                }
        db.execute("COMMIT");
        db.execute("CREATE INDEX tid ON FeatureStreetR_TreeID (TreeID)");
        db.execute("CREATE INDEX sp ON FeatureStreetR (startpoint_id)");
        db.execute("CREATE INDEX ep ON FeatureStreetR (endpoint_id)");
        edge.reset();
        tile.reset();
        node.reset();
        db.close();
    }
};

GridCity& city()
{
    static GridCity grid;
    return grid;
}

// Routes from near one corner to a node across the city, at a node each, so that both searches
// price the same edges.
const int fromColumn = 3, fromRow = 5, toColumn = side - 4, toRow = side - 9;

// The route search of one session on the grid city, as the route planner sets it up.
struct Session {
    SQLiteConnection db;
    RoutingLite routing;

    explicit Session(double heuristicFactor)
    {
        db.setPath(city().file.c_str());
        db.open();
        // The page cache the feature manager gives its connection.
        db.execute("PRAGMA cache_size = 200000");
        routing.setTreeExtent(extent());
        routing.setTreeLevel(level);
        routing.setUseTileCache(true);
        routing.setDatabase(&db);
        routing.setHeuristicFactor(heuristicFactor);
    }
    // One route; its cost in km (the polyline's length), or -1 without one.
    double route(std::int32_t& tiles, std::int32_t& nodes)
    {
        routing.reset();
        routing.setStart(nodePosition(fromColumn, fromRow));
        routing.setDestination(nodePosition(toColumn, toRow));
        if (routing.search() != 1)
            return -1;
        double current = 0, total = 0;
        routing.progress(current, total, tiles, nodes);
        return polylineLength(routing.resultPolyline()) / 1000;
    }
    // A session begins: the loader opens the database again, with nothing loaded.
    void restart() { routing.setDatabase(&db); }
};

using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
    boost::property<boost::edge_weight_t, double>>;

// The grid city in memory for the Boost Graph Library.
struct InMemoryCity {
    Graph graph { side * side + 1 };
    std::vector<double> distances;
    std::vector<Graph::vertex_descriptor> predecessors;

    InMemoryCity()
    {
        for (const Edge& e : city().edges)
            boost::add_edge(e.from, e.to, e.km, graph);
        distances.resize(boost::num_vertices(graph));
        predecessors.resize(boost::num_vertices(graph));
    }
    double route()
    {
        boost::dijkstra_shortest_paths(graph, nodeId(fromColumn, fromRow),
            boost::distance_map(distances.data()).predecessor_map(predecessors.data()));
        return distances[nodeId(toColumn, toRow)];
    }
};

// Further routes of a session (the tiles of the first one loaded already); the argument is the
// heuristic factor times 10 (1.3 is the route planner's).
void BM_RoutingLite(benchmark::State& state)
{
    Session session(state.range(0) / 10.0);
    std::int32_t tiles = 0, nodes = 0;
    double cost = session.route(tiles, nodes);
    for (auto _ : state) {
        cost = session.route(tiles, nodes);
        if (!benchAgree(state, cost >= 0, "no route"))
            break;
    }
    state.counters["cost_km"] = cost;
    state.counters["tile_loads"] = tiles;
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_RoutingLite)->Arg(10)->Arg(13)->Unit(benchmark::kMillisecond);

// The first route of a session: every tile it needs is loaded from the database.
void BM_RoutingLiteFirstRoute(benchmark::State& state)
{
    Session session(state.range(0) / 10.0);
    std::int32_t tiles = 0, nodes = 0;
    double cost = 0;
    for (auto _ : state) {
        state.PauseTiming();
        session.restart();
        state.ResumeTiming();
        cost = session.route(tiles, nodes);
        if (!benchAgree(state, cost >= 0, "no route"))
            break;
    }
    state.counters["cost_km"] = cost;
    state.counters["tile_loads"] = tiles;
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_RoutingLiteFirstRoute)->Arg(10)->Arg(13)->Unit(benchmark::kMillisecond);

void BM_BoostDijkstra(benchmark::State& state)
{
    InMemoryCity memory;
    for (auto _ : state) {
        memory.route();
        benchmark::DoNotOptimize(memory.distances.data());
    }
    state.counters["cost_km"] = memory.distances[nodeId(toColumn, toRow)];
}
BENCHMARK(BM_BoostDijkstra)->Unit(benchmark::kMillisecond);

// Both in turn in each iteration, at the heuristic factor 1.0 (where both find the cheapest route):
// "ratio" is a further route of a session over Dijkstra, "ratio_first" a session's first route over
// Dijkstra; "same" is 1 when every route cost what Dijkstra's did (to 10^-6 km).
void BM_RatioToBoost(benchmark::State& state)
{
    Session session(1.0);
    InMemoryCity memory;
    std::int32_t tiles = 0, nodes = 0;
    double further = 0, first = 0, reference = 0;
    bool same = true;
    using Clock = std::chrono::steady_clock;
    const auto seconds
        = [](Clock::time_point from, Clock::time_point to) { return std::chrono::duration<double>(to - from).count(); };
    for (auto _ : state) {
        session.restart();
        const auto t0 = Clock::now();
        const double a = session.route(tiles, nodes);
        const auto t1 = Clock::now();
        const double b = session.route(tiles, nodes);
        const auto t2 = Clock::now();
        const double c = memory.route();
        const auto t3 = Clock::now();
        first += seconds(t0, t1);
        further += seconds(t1, t2);
        reference += seconds(t2, t3);
        same = same && std::abs(a - c) < 1e-6 && std::abs(b - c) < 1e-6;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["first_ms"] = first * 1000 / n;
    state.counters["further_ms"] = further * 1000 / n;
    state.counters["dijkstra_ms"] = reference * 1000 / n;
    state.counters["ratio"] = further / reference;
    state.counters["ratio_first"] = first / reference;
    state.counters["same"] = same ? 1 : 0;
    benchAgree(state, same, "a route cost other than Dijkstra's");
}
BENCHMARK(BM_RatioToBoost)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
