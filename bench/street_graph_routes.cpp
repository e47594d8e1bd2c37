// The route search (tile loads included) over a grid city of about 10^5 street edges written into a
// feature database, beside the Boost Graph Library's Dijkstra on the same graph and edge costs. With
// the heuristic factor 1.0 both find the same cost.
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/db/SQLiteConnection.h"
#include "mapdata/db/SingleFileLayer.h"
#include "mapdata/shapes/SimpleStreetShape.h"
#include "mapdata/tiles/TreeId.h"
#include "searchrouting/engines/graph/PolylineOps.h"
#include "searchrouting/engines/graph/RoutingLite.h"

#include <benchmark/benchmark.h>
#include <boost/graph/adjacency_list.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr int side = 224;            // nodes per row: 2 * 224 * 223 = 99904 edges
constexpr double spacing = 100.0;    // metres between neighbours
constexpr int level = 6;             // tiles of 350 m

BBox2D extent() { return BBox2D(P2D(0, 0), P2D(side * spacing, side * spacing)); }
int nodeId(int column, int row) { return row * side + column + 1; }
P2D nodePosition(int column, int row) { return P2D((column + 0.5) * spacing, (row + 0.5) * spacing); }

struct Edge {
    int id, from, to;
    double km;
};

// The grid city: lengths vary a little so that the costs do not tie everywhere.
struct GridCity {
    std::string file;
    std::vector<Edge> edges;

    GridCity()
    {
        // The program opens existing feature databases through its single-file layer.
        registerSingleFileLayer();
        file = (std::filesystem::temp_directory_path() / "ventora_grid_city.db").string();
        std::filesystem::remove(file);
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
        std::unique_ptr<SQLPreparedCommand> edge(
            db.prepare("INSERT INTO FeatureStreetR VALUES (?,?,?,0,0,0,?,1,0,?)"));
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
                        shape.addPoint(P2D((a.x + b.x) / 2 + (direction ? 20 : 0), (a.y + b.y) / 2 + (direction ? 0 : 20)));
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
    ~GridCity() { std::filesystem::remove(file); }
};

GridCity& city()
{
    static GridCity grid;
    return grid;
}

// Routes from near one corner to a node across the city, at a node each, so that both searches
// price the same edges.
const int fromColumn = 3, fromRow = 5, toColumn = side - 4, toRow = side - 9;

double routingLiteCost = 0;
double dijkstraCost = 0;

void BM_RoutingLite(benchmark::State& state)
{
    GridCity& grid = city();
    SQLiteConnection db;
    db.setPath(grid.file.c_str());
    if (!db.open())
        state.SkipWithError("the grid city does not open");
    RoutingLite routing;
    routing.setTreeExtent(extent());
    routing.setTreeLevel(level);
    routing.setUseTileCache(true);
    routing.setDatabase(&db);
    routing.setHeuristicFactor(state.range(0) / 10.0);
    std::int32_t tiles = 0, nodes = 0;
    for (auto _ : state) {
        routing.reset();
        routing.setStart(nodePosition(fromColumn, fromRow));
        routing.setDestination(nodePosition(toColumn, toRow));
        const std::int32_t result = routing.search();
        if (result != 1)
            state.SkipWithError(("no route: " + std::to_string(result)).c_str());
        double current = 0, total = 0;
        routing.progress(current, total, tiles, nodes);
    }
    const std::vector<P2D> line = routing.resultPolyline();
    if (state.range(0) == 10)
        routingLiteCost = polylineLength(line) / 1000;
    state.counters["cost_km"] = polylineLength(line) / 1000;
    state.counters["tile_loads"] = tiles;
    state.counters["nodes"] = nodes;
}
BENCHMARK(BM_RoutingLite)->Arg(10)->Arg(13)->Unit(benchmark::kMillisecond);

void BM_BoostDijkstra(benchmark::State& state)
{
    using Graph = boost::adjacency_list<boost::vecS, boost::vecS, boost::undirectedS, boost::no_property,
        boost::property<boost::edge_weight_t, double>>;
    GridCity& grid = city();
    Graph graph(side * side + 1);
    for (const Edge& e : grid.edges)
        boost::add_edge(e.from, e.to, e.km, graph);
    std::vector<double> distances(boost::num_vertices(graph));
    std::vector<Graph::vertex_descriptor> predecessors(boost::num_vertices(graph));
    for (auto _ : state) {
        boost::dijkstra_shortest_paths(graph, nodeId(fromColumn, fromRow),
            boost::distance_map(distances.data()).predecessor_map(predecessors.data()));
        benchmark::DoNotOptimize(distances.data());
    }
    dijkstraCost = distances[nodeId(toColumn, toRow)];
    state.counters["cost_km"] = dijkstraCost;
    if (routingLiteCost > 0 && state.thread_index() == 0 && state.iterations() > 1)
        std::printf("same cost: %s (%.6f km against %.6f km)\n",
            std::abs(routingLiteCost - dijkstraCost) < 1e-6 ? "yes" : "NO", routingLiteCost, dijkstraCost);
}
BENCHMARK(BM_BoostDijkstra)->Unit(benchmark::kMillisecond);

}  // namespace
