#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "searchrouting/engines/graph/RoutingGraph.h"
#include "searchrouting/engines/graph/RoutingParameter.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class SQLConnection;
class SQLDataSet;
class SQLPreparedCommand;

// The route search's window onto the street graph of the feature database: it reads the routing
// parameter table, keeps the prepared statements that read nodes and edges, loads the graph tile by
// tile into its caches while a search runs, finds the street nearest to a point and splits the
// start and destination streets into virtual edges there.
//
// Error channel: none. A statement that does not prepare is absent and every operation that needs it
// answers its neutral result (no edges, an empty polyline, tile 0, -1 for no street).
//
// The caches outlive a search: the next one reuses the tiles loaded before, as long as the filters
// and the database are unchanged (see prepareSearch). bench/street_graph_routes, a route across a
// grid city of 10^5 edges: about 4,000 tile loads and 280 ms each time before, 30 ms for a further
// route of a session now (2 of 8 shared cores, load about 20).
//
// No lock of its own: set up on the GUI thread while no search runs, then used by the one search
// worker; the connection serialises the statements.
class DBLoader {
public:
    static constexpr std::int32_t firstVirtualId = 1500000000;

    DBLoader();
    ~DBLoader();
    DBLoader(const DBLoader&) = delete;
    DBLoader& operator=(const DBLoader&) = delete;

    // Reads the parameter table (which may rename the graph tables) and prepares the statements.
    // Repeatable; null leaves the loader without statements. The virtual ids keep counting.
    void init(SQLConnection* connection);
    void setTreeExtent(const BBox2D& extent) { treeExtent = extent; }
    void setTreeLevel(int level) { treeLevel = level; }
    // Only ids above 0 filter the parameter table.
    void setLanguageId(int id) { languageId = id; }
    void setUseTileCache(bool on) { useTileCache = on; }
    void setUseFlags2Filter(bool on) { useFlags2Filter = on; }

    // Each stores its filter and, when that changes it, rebuilds the adjacency, edge and tile
    // statements and empties the caches.
    void setPropertyColumns(const std::vector<std::string>& columns);
    void setColumnExclusion(const std::string& column, const std::vector<std::int32_t>& values);
    void setTypeExclusion(std::int32_t profile, const std::vector<std::int32_t>& types);
    void clearCache();
    // Before a search's splits: takes the last search's virtual nodes and edges out of the caches
    // and keeps the rest, unless the database changed since the caches were filled (its change
    // counters; a database that cannot tell always counts as changed) or they hold more than
    // cachedEdgesAtMost edges or nodes: then it empties them.
    void prepareSearch();
    static constexpr std::size_t cachedEdgesAtMost = 500000;

    // The parameter table (index i, value j; out of range gives the neutral result).
    int parameterCount() const { return static_cast<int>(parameters.size()); }
    std::vector<std::string> getParameterColumns(int i) const;
    std::string getParameterType(int i) const;
    std::string getParameterDisplayName(int i) const;
    std::string getParameterDescription(int i) const;
    int getValueCount(int i) const;
    std::int32_t getValue(int i, int j) const;
    std::string getValueName(int i, int j) const;
    std::string getValueDescription(int i, int j) const;
    // The first parameter whose first column is the name; -1 for none.
    int findParameter(const std::string& name) const;
    // The first value of parameter i with the number; null for none.
    const ParameterValue* findValue(int i, std::int32_t number) const;
    // The table names in force (defaults unless the parameter table renamed them).
    const std::string& edgeTable() const { return tableEdges; }
    const std::string& edgeTileTable() const { return tableEdgeTiles; }
    const std::string& nodeTable() const { return tableNodes; }
    const std::string& coarseTileTable() const { return tableCoarseTiles; }

    // The id of the street nearest to the point within 4 widening rounds (radius 500 to 4000), with
    // its foot point, end nodes and polyline; -1 for none.
    std::int32_t findNearestEdge(
        const P2D& point, P2D& foot, std::int32_t& startNode, std::int32_t& endNode, std::vector<P2D>& polyline);
    // Enter a virtual node at the point with two virtual edges to the split edge's ends; answer the
    // node's id.
    std::int32_t splitStartEdge(std::int32_t edgeId, const P2D& point);
    std::int32_t splitDestinationEdge(std::int32_t edgeId, const P2D& point);
    // The edges usable when leaving the node, in ascending id order; counter grows by the tiles loaded.
    std::vector<RoutingEdge> getAdjacentEdges(std::int32_t node, std::int32_t& counter);

    // The route search's view of the same graph, without a lookup by id per edge: every node the
    // loader has met has a place (0, 1, ...), and the edges leaving a node come with the places of
    // the nodes at their other ends. A place stays until the caches are emptied; giving a node a
    // place does not put it into the node cache.
    struct Step {
        const RoutingEdge* edge; // in the edge cache
        std::int32_t to; // the place of the node at the edge's other end
    };
    std::int32_t nodePlace(std::int32_t id);
    std::int32_t nodeAt(std::int32_t place) const { return nodeSlots[static_cast<std::size_t>(place)].id; }
    std::int32_t placeCount() const { return static_cast<std::int32_t>(nodeSlots.size()); }
    // getAdjacentEdges for the node at the place, as steps that the loader holds until its next
    // call that loads, splits, prepares or clears.
    const std::vector<Step>& adjacentSteps(std::int32_t place, std::int32_t& counter);
    // The edge's polyline oriented from the from node to the to node.
    std::vector<P2D> getEdgeGeometry(std::int32_t edgeId, std::int32_t from, std::int32_t to);
    // The edge with its stored polyline; id 0 when it cannot be read.
    RoutingEdge readEdge(std::int32_t edgeId, std::vector<P2D>& polyline);
    // A copy of the cached node; the cache gets an empty one when it has none.
    RoutingNode getNode(std::int32_t id);
    bool isTileLoaded(std::int32_t tileId) const { return loadedTiles.count(tileId) != 0; }
    std::int32_t getNodeTileId(std::int32_t nodeId);
    void loadTile(std::int32_t tileId);
    bool usesCoarseIndex() const { return coarse; }

private:
    struct Split {
        std::int32_t edgeA = 0, edgeB = 0, node = 0;
        std::int32_t from = 0, to = 0; // the split edge's start and end node
        std::vector<P2D> part1, part2;
    };

    void readParameters(int language);
    void buildStatements();
    std::int32_t split(Split& split, std::int32_t edgeId, const P2D& point);
    RoutingEdge readEdgeRow(
        SQLDataSet& row, int propertiesFrom, bool tileRow, std::int32_t* startTile, std::int32_t* endTile) const;
    std::string typeFilter() const;
    std::string columnFilter() const;
    // The database's change counters as one text; empty when it has none to tell.
    std::string databaseState() const;
    void forgetSplit(Split& split);
    // A node of the node cache, its edges as steps once the search has asked for them (dropped
    // whenever the edge set changes).
    struct Slot {
        std::int32_t id = 0;
        bool cached = false; // in the node cache; a place alone when false
        bool stepsValid = false;
        RoutingNode node;
        std::vector<Step> steps;
    };
    // The cached node, or null.
    Slot* cachedSlot(std::int32_t id);
    // The node's slot, put into the node cache (with an empty RoutingNode when it was not there).
    Slot& cacheSlot(std::int32_t id);

    SQLConnection* connection = nullptr; // the feature manager's
    std::unique_ptr<SQLPreparedCommand> geometryCommand;
    std::unique_ptr<SQLPreparedCommand> adjacencyCommand;
    std::unique_ptr<SQLPreparedCommand> edgeCommand;
    std::unique_ptr<SQLPreparedCommand> tileCommand;
    std::unique_ptr<SQLPreparedCommand> nodeCommand;
    BBox2D treeExtent;
    int treeLevel = 12;
    std::vector<RoutingParameter> parameters;
    std::vector<std::string> propertyColumns;
    std::vector<std::int32_t> excludedTypes;
    std::int32_t profile = 0;
    std::map<std::string, std::vector<std::int32_t>> columnExclusions;
    std::string tableEdges;
    std::string tableEdgeTiles;
    std::string tableNodes;
    std::string tableCoarseTiles;
    int languageId = -1;
    bool useTileCache = false;
    bool coarse = false;
    std::unordered_map<std::int32_t, RoutingEdge> edges;
    // The node cache: the nodeSlots of the nodes met, at their places (a deque keeps them where they are
    // while it grows), and the place of each id.
    std::deque<Slot> nodeSlots;
    std::unordered_map<std::int32_t, std::int32_t> places;
    std::unordered_set<std::int32_t> loadedTiles;
    std::string cachedState; // databaseState() when the caches were last emptied
    std::vector<Step> uncachedSteps; // adjacentSteps' answer without the tile cache ...
    std::vector<RoutingEdge> uncachedEdges; // ... and the edges it points to
    Split startSplit;
    Split destinationSplit;
    std::int32_t nextVirtualNode = firstVirtualId;
    std::int32_t nextVirtualEdge = firstVirtualId;
    bool useFlags2Filter = false;
};
