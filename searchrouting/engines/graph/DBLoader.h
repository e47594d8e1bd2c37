#pragma once

#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "searchrouting/engines/graph/RoutingGraph.h"
#include "searchrouting/engines/graph/RoutingParameter.h"

#include <cstdint>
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

    // Each stores its filter, rebuilds the adjacency, edge and tile statements and empties the caches.
    void setPropertyColumns(const std::vector<std::string>& columns);
    void setColumnExclusion(const std::string& column, const std::vector<std::int32_t>& values);
    void setTypeExclusion(std::int32_t profile, const std::vector<std::int32_t>& types);
    void clearCache();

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
    std::int32_t findNearestEdge(const P2D& point, P2D& foot, std::int32_t& startNode, std::int32_t& endNode,
        std::vector<P2D>& polyline);
    // Enter a virtual node at the point with two virtual edges to the split edge's ends; answer the
    // node's id.
    std::int32_t splitStartEdge(std::int32_t edgeId, const P2D& point);
    std::int32_t splitDestinationEdge(std::int32_t edgeId, const P2D& point);
    // The edges usable when leaving the node, in ascending id order; counter grows by the tiles loaded.
    std::vector<RoutingEdge> getAdjacentEdges(std::int32_t node, std::int32_t& counter);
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
        std::vector<P2D> part1, part2;
    };

    void readParameters(int language);
    void buildStatements();
    std::int32_t split(Split& split, std::int32_t edgeId, const P2D& point);
    RoutingEdge readEdgeRow(SQLDataSet& row, int propertiesFrom, bool tileRow, std::int32_t* startTile,
        std::int32_t* endTile) const;
    std::string typeFilter() const;
    std::string columnFilter() const;

    SQLConnection* connection = nullptr;  // the feature manager's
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
    std::unordered_map<std::int32_t, RoutingNode> nodes;
    std::unordered_set<std::int32_t> loadedTiles;
    Split startSplit;
    Split destinationSplit;
    std::int32_t nextVirtualNode = firstVirtualId;
    std::int32_t nextVirtualEdge = firstVirtualId;
    bool useFlags2Filter = false;
};
