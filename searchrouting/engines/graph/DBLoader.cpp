/*
 * Reads the routing graph from the street tables and keeps what it has read for later searches.
 * init() prepares the statements for a connection; the setters change columns and filters and
 * rebuild them, which empties the caches. prepareSearch() decides whether the caches may stay, the
 * split methods add a virtual node where a route starts or ends on an edge, and adjacentSteps()
 * walks from node to node, loading tiles as it meets them. The caches hang together: places leads
 * from a node id to its index in nodeSlots, and a slot's node lists ids to look up in edges.
 */
#include "searchrouting/engines/graph/DBLoader.h"

#include "mapdata/db/SQLConnection.h"
#include "mapdata/db/SQLDataSet.h"
#include "mapdata/db/SQLPreparedCommand.h"
#include "mapdata/shapes/SimpleStreetShape.h"
#include "searchrouting/engines/graph/PolylineOps.h"
#include "searchrouting/engines/graph/TileCondition.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const char* const defaultEdgeTable = "FeatureStreetR";
const char* const defaultEdgeTileTable = "FeatureStreetR_TreeID";
const char* const defaultNodeTable = "FeatureStreetSpecialR";
const char* const defaultCoarseTileTable = "FeatureStreet_LowTreeID";

// Streets of type 2 with these Flags2 bits are never routed over.
const char* const blockedStreets = " AND (t.Typ <> 2 OR ( (t.Flags2 & 3) < 2 AND (t.Flags2 & 28) = 0) ) ";

// An empty list gives an empty text; the filters below leave out the whole condition in that case.
std::string joined(const std::vector<std::int32_t>& numbers)
{
    std::string text;
    for (std::size_t i = 0; i < numbers.size(); ++i)
        text += (i ? "," : "") + std::to_string(numbers[i]);
    return text;
}

std::vector<P2D> decodeShape(SQLDataSet& row, int column)
{
    SimpleStreetShape shape;
    const void* blob = row.getBlob(column);
    if (blob)
        shape.readBlob(blob, row.getBytes(column));
    return shape.getPoints();
}

// A query of the command with one id bound (to every parameter).
std::unique_ptr<SQLDataSet> queryWithId(SQLPreparedCommand* command, std::int32_t id)
{
    if (!command)
        return nullptr;
    // The command is shared between calls, and SQLite takes no new values for a statement that is
    // still running, so it is reset first. An earlier result of the same command must be finished
    // with by then.
    command->reset();
    // The adjacency statement has two parameters, one in each half of its UNION, and both take the
    // same node id.
    for (int p = 0; p < command->getParameterCount(); ++p)
        command->bindInt(p, id);
    return std::unique_ptr<SQLDataSet>(command->query());
}

} // namespace

DBLoader::DBLoader()
    : tableEdges(defaultEdgeTable)
    , tableEdgeTiles(defaultEdgeTileTable)
    , tableNodes(defaultNodeTable)
    , tableCoarseTiles(defaultCoarseTileTable)
{
}

DBLoader::~DBLoader() = default;

void DBLoader::init(SQLConnection* newConnection)
{
    // These statements belong to the old connection, so they go before it is replaced.
    geometryCommand.reset();
    adjacencyCommand.reset();
    edgeCommand.reset();
    tileCommand.reset();
    nodeCommand.reset();
    tableEdges = defaultEdgeTable;
    tableEdgeTiles = defaultEdgeTileTable;
    tableNodes = defaultNodeTable;
    tableCoarseTiles = defaultCoarseTileTable;
    connection = newConnection;
    if (!connection) {
        parameters.clear();
        clearCache();
        return;
    }
    readParameters(languageId);
    // This statement and the node statement depend on no filter or property column, so they are
    // prepared here and not in buildStatements().
    geometryCommand.reset(connection->prepare(
        ("SELECT id,startpoint_id,endpoint_id, VecData FROM " + tableEdges + " WHERE id = ?").c_str()));

    // Coarse tiles are used only when their table exists and holds a row; an empty table leaves
    // the fine tiles in use. This must be settled before the node statement and buildStatements(),
    // which pick their tile column by it.
    coarse = false;
    std::unique_ptr<SQLDataSet> count(
        connection->query(("SELECT COUNT(*) FROM sqlite_master WHERE name like '" + tableCoarseTiles + "'").c_str()));
    if (count && !count->isEof() && count->getInt(0) > 0) {
        std::unique_ptr<SQLDataSet> first(
            connection->query(("SELECT * FROM " + tableCoarseTiles + " LIMIT 1").c_str()));
        coarse = first && !first->isEof();
    }
    // Column 3 is the node's tile on the level that loadTile() reads; getNodeTileId() relies on
    // that position.
    nodeCommand.reset(
        connection->prepare(((coarse ? "SELECT ID,lon,lat,LowTreeID FROM " : "SELECT ID,lon,lat,TreeID FROM ")
            + tableNodes + " WHERE ID = ?")
                                .c_str()));
    buildStatements();
}

// The text starts with AND, so it can only follow another condition. Types 3 and 5 give " AND Typ
// NOT IN (3,5) ".
std::string DBLoader::typeFilter() const
{
    return excludedTypes.empty() ? std::string() : " AND Typ NOT IN (" + joined(excludedTypes) + ") ";
}

std::string DBLoader::columnFilter() const
{
    std::string text;
    // An empty list of values adds nothing, so setting one lifts the column's exclusion.
    for (const auto& [column, values] : columnExclusions)
        if (!values.empty())
            text += " AND " + column + " NOT IN (" + joined(values) + ") ";
    return text;
}

void DBLoader::buildStatements()
{
    // The cached edges were read with the old columns and filters. Virtual nodes are lost as well,
    // so filters must be set before an edge is split.
    clearCache();
    adjacencyCommand.reset();
    edgeCommand.reset();
    tileCommand.reset();
    if (!connection)
        return;
    std::string p;
    for (const std::string& column : propertyColumns)
        p += "," + column;
    const std::string t = typeFilter();
    const std::string c = columnFilter();
    const std::string k = blockedStreets;
    const std::string j = "JOIN " + tableNodes + " ss ON t.startpoint_id = ss.id " + "JOIN " + tableNodes
        + " se ON t.endpoint_id = se.id ";
    // readEdgeRow() takes these twelve columns by position, and the property columns follow from
    // column 12 on.
    const std::string s
        = "SELECT t.id, t.startpoint_id, ss.lon, ss.lat, t.endpoint_id, se.lon,se.lat,t.heightdifference_up, "
          "t.heightdifference_down, t.direction, t.length, Typ "
        + p + " FROM " + tableEdges + " t " + j;
    // One half finds the edges that start at the node, the other those that end there; UNION gives
    // an edge that does both only once.
    adjacencyCommand.reset(connection->prepare(
        (s + "WHERE t.startpoint_id = ? " + t + c + k + "UNION " + s + "WHERE t.endpoint_id = ?" + t + c + k).c_str()));
    // There is no type or column filter here: an edge is read by its id whatever the exclusions
    // are. VecData takes column 12, so the properties start at 13.
    edgeCommand.reset(connection->prepare(
        ("SELECT t.ID, t.startpoint_id, ss.lon, ss.lat, t.endpoint_id, se.lon,se.lat,t.heightdifference_up, "
         "t.heightdifference_down, t.direction, t.length, t.Typ, t.VecData "
            + p + " FROM " + tableEdges + " t " + j + "WHERE t.ID = ?;")
            .c_str()));
    // The two tile columns move the start of the properties to 14. Node tiles and tile table must
    // be of the same level, since adjacentSteps() hands a node's tile to this statement.
    const std::string tile = coarse
        ? "SELECT t.ID, t.startpoint_id, ss.lon, ss.lat, ss.LowTreeID, t.endpoint_id, se.lon, "
          "se.lat, se.LowTreeID, "
        : "SELECT t.ID, t.startpoint_id, ss.lon, ss.lat, ss.TreeID, t.endpoint_id, se.lon, "
          "se.lat, se.TreeID, ";
    tileCommand.reset(
        connection->prepare((tile + "t.heightdifference_up, t.heightdifference_down, t.direction, t.length, t.Typ " + p
            + " FROM " + tableEdges + " t " + j + "JOIN " + (coarse ? tableCoarseTiles : tableEdgeTiles)
            + " tid ON t.id = tid.to_id " + "WHERE tid.TreeID = ? " + t + c + k)
                                .c_str()));
}

void DBLoader::setPropertyColumns(const std::vector<std::string>& columns)
{
    // Unchanged columns return early, because a rebuild would empty caches that are still good.
    // The other two setters do the same.
    if (columns == propertyColumns)
        return;
    propertyColumns = columns;
    buildStatements();
}

void DBLoader::setColumnExclusion(const std::string& column, const std::vector<std::int32_t>& values)
{
    const auto found = columnExclusions.find(column);
    if (found != columnExclusions.end() && found->second == values)
        return;
    columnExclusions[column] = values;
    buildStatements();
}

void DBLoader::setTypeExclusion(std::int32_t profileNumber, const std::vector<std::int32_t>& types)
{
    // The profile number is compared too, as findNearestEdge() picks its Flags2 condition by it.
    if (profileNumber == profile && types == excludedTypes)
        return;
    profile = profileNumber;
    excludedTypes = types;
    buildStatements();
}

void DBLoader::clearCache()
{
    // These are emptied together: slots name edge ids, and a tile still listed as loaded would not
    // be read again for its nodes. Places and steps handed out earlier are invalid afterwards.
    edges.clear();
    nodeSlots.clear();
    places.clear();
    loadedTiles.clear();
}

DBLoader::Slot* DBLoader::cachedSlot(std::int32_t id)
{
    // Having a place is not enough: a neighbour met only in a step has a slot, but its node has
    // not been filled in yet. Both cases give null.
    const auto found = places.find(id);
    if (found == places.end())
        return nullptr;
    Slot& slot = nodeSlots[static_cast<std::size_t>(found->second)];
    return slot.cached ? &slot : nullptr;
}

DBLoader::Slot& DBLoader::cacheSlot(std::int32_t id)
{
    Slot& slot = nodeSlots[static_cast<std::size_t>(nodePlace(id))];
    slot.cached = true;
    return slot;
}

std::int32_t DBLoader::nodePlace(std::int32_t id)
{
    // A place is an index into nodeSlots: the first node gets 0, the next 1. Slots are not removed
    // one by one, so a place stays valid until clearCache().
    const auto [found, added] = places.try_emplace(id, static_cast<std::int32_t>(nodeSlots.size()));
    if (added) {
        nodeSlots.emplace_back();
        nodeSlots.back().id = id;
    }
    return found->second;
}

std::string DBLoader::databaseState() const
{
    if (!connection)
        return std::string();
    // This connection's own changes, other connections' commits, and changes of the tables' layout.
    std::unique_ptr<SQLDataSet> row(connection->query("SELECT total_changes(), (SELECT data_version FROM "
                                                      "pragma_data_version), (SELECT schema_version FROM "
                                                      "pragma_schema_version)"));
    // An empty state makes prepareSearch() clear the caches, as it cannot tell whether the data
    // changed.
    if (!row || row->isEof() || row->getColumnCount() != 3)
        return std::string();
    return std::to_string(row->getInt64(0)) + ' ' + std::to_string(row->getInt64(1)) + ' '
        + std::to_string(row->getInt64(2));
}

void DBLoader::forgetSplit(Split& split)
{
    if (split.node == 0)
        return;
    // The virtual node's slot stays behind without an id that leads to it.
    if (Slot* node = cachedSlot(split.node)) {
        node->cached = false;
        places.erase(split.node);
    }
    edges.erase(split.edgeA);
    edges.erase(split.edgeB);
    // The stored end nodes stay cached and lose only the parts. Their steps must be rebuilt,
    // because they may point to the edges just erased.
    for (std::int32_t end : { split.from, split.to }) {
        if (Slot* slot = cachedSlot(end)) {
            slot->node.edges.erase(split.edgeA);
            slot->node.edges.erase(split.edgeB);
            slot->stepsValid = false;
        }
    }
}

void DBLoader::prepareSearch()
{
    const std::string state = databaseState();
    // The caches outlive a search only while the database is unchanged and they are within the
    // limit. Cleared caches hold no parts of a split, so nothing is left to forget in that case.
    if (state.empty() || state != cachedState || edges.size() > cachedEdgesAtMost
        || nodeSlots.size() > cachedEdgesAtMost) {
        clearCache();
        cachedState = state;
        return;
    }
    forgetSplit(startSplit);
    forgetSplit(destinationSplit);
}

RoutingEdge DBLoader::readEdgeRow(
    SQLDataSet& row, int propertiesFrom, bool tileRow, std::int32_t* startTile, std::int32_t* endTile) const
{
    RoutingEdge edge;
    int column = 0;
    edge.id = row.getInt(column++);
    edge.startNode = row.getInt(column++);
    edge.startX = row.getDouble(column++);
    edge.startY = row.getDouble(column++);
    // Only the tile statement has these columns, one after each node's coordinates; for the others
    // the two pointers are not touched and may be null.
    if (tileRow)
        *startTile = row.getInt(column++);
    edge.endNode = row.getInt(column++);
    edge.endX = row.getDouble(column++);
    edge.endY = row.getDouble(column++);
    if (tileRow)
        *endTile = row.getInt(column++);
    edge.heightUp = row.getInt(column++);
    edge.heightDown = row.getInt(column++);
    edge.direction = row.getInt(column++);
    edge.length = row.getDouble(column++);
    edge.type = row.getInt(column++);
    int position = propertiesFrom;
    for (const std::string& name : propertyColumns) {
        // A name that does not match leaves the position for the next one, so a column the row
        // lacks does not shift the others.
        if (position < row.getColumnCount() && row.getColumnName(position) == name) {
            edge.properties[name] = row.getInt(position);
            ++position;
        }
    }
    return edge;
}

std::int32_t DBLoader::findNearestEdge(
    const P2D& point, P2D& foot, std::int32_t& startNode, std::int32_t& endNode, std::vector<P2D>& polyline)
{
    polyline.clear();
    std::int32_t result = -1;
    if (!connection)
        return -1;
    std::string filter;
    if (!excludedTypes.empty()) {
        filter = " AND Typ NOT IN (" + joined(excludedTypes) + ") ";
        // The Flags2 bit is asked for only together with excluded types, and only for profiles 0,
        // 3 and 6.
        if (useFlags2Filter) {
            if (profile == 0)
                filter += "AND (Flags2 & 512) = 512 ";
            else if (profile == 3)
                filter += "AND (Flags2 & 1024) = 1024 ";
            else if (profile == 6)
                filter += "AND (Flags2 & 2048) = 2048 ";
        }
    }
    struct Candidate {
        std::int32_t id, start, end;
        std::vector<P2D> polyline;
        double length, distance;
        P2D foot;
    };
    // The box reaches 500, 1000, 2000 and at last 4000 to each side of the point; the first one
    // that gives an edge ends the search.
    for (double r = 500; r < 5000 && result <= 0; r *= 2) {
        const BBox2D box(P2D(point.x - r, point.y - r), P2D(point.x + r, point.y + r));
        const std::string tiles = tileCondition("t.TreeID", treeExtent, box, treeLevel, false);
        if (tiles.empty())
            continue;
        const std::string sql = "SELECT distinct id, startpoint_id, endpoint_id, VecData, Length FROM " + tableEdges
            + " JOIN " + tableEdgeTiles + " t ON id = t.to_id " + "WHERE " + tiles + filter
            + " AND (Typ <> 2 OR ( (Flags2 & 3) < 2 AND (Flags2 & 28) = 0) ) ";
        std::unique_ptr<SQLDataSet> rows(connection->query(sql.c_str()));
        if (!rows)
            continue;
        double best = 3 * r;
        std::vector<Candidate> candidates;
        while (!rows->isEof()) {
            Candidate candidate;
            candidate.polyline = decodeShape(*rows, 3);
            candidate.distance = distanceToPolyline(candidate.polyline, point, candidate.foot);
            // best may still fall, so this lets in more than the final choice: with distances 20
            // and then 12 both are kept here, and 20 is dropped below because it exceeds 12 + 5.
            if (candidate.distance < best + 5) {
                best = std::min(best, candidate.distance);
                candidate.id = rows->getInt(0);
                candidate.start = rows->getInt(1);
                candidate.end = rows->getInt(2);
                candidate.length = rows->getDouble(4);
                candidates.push_back(std::move(candidate));
            }
            rows->next(0);
        }
        const Candidate* taken = nullptr;
        for (const Candidate& candidate : candidates) {
            if (candidate.distance > best + 5)
                continue;
            // Among edges almost equally close the shorter one wins: one 12 away with length 0.8
            // loses to one 15 away with length 0.3.
            if (!taken || candidate.length < taken->length)
                taken = &candidate;
        }
        if (taken) {
            result = taken->id;
            startNode = taken->start;
            endNode = taken->end;
            polyline = taken->polyline;
            foot = taken->foot;
        }
    }
    return result;
}

RoutingEdge DBLoader::readEdge(std::int32_t edgeId, std::vector<P2D>& polyline)
{
    polyline.clear();
    std::unique_ptr<SQLDataSet> row = queryWithId(edgeCommand.get(), edgeId);
    if (!row || row->isEof())
        return RoutingEdge();
    RoutingEdge edge = readEdgeRow(*row, 13, false, nullptr, nullptr);
    polyline = decodeShape(*row, 12);
    if (edge.startNode == -1 || edge.endNode == -1)
        std::reverse(polyline.begin(), polyline.end());
    return edge;
}

std::int32_t DBLoader::getNodeTileId(std::int32_t nodeId)
{
    std::unique_ptr<SQLDataSet> row = queryWithId(nodeCommand.get(), nodeId);
    // 0 stands for a node not found; adjacentSteps() loads no tile for a cached node with tile 0.
    return row && !row->isEof() ? row->getInt(3) : 0;
}

RoutingNode DBLoader::getNode(std::int32_t id)
{
    return cacheSlot(id).node;
}

std::int32_t DBLoader::split(Split& split, std::int32_t edgeId, const P2D& point)
{
    std::vector<P2D> polyline;
    const RoutingEdge edge = readEdge(edgeId, polyline);
    // part1 runs from the edge's start to the point and part2 from the point to its end;
    // getEdgeGeometry() relies on these directions. Without a polyline both hold only the point.
    split.part1 = polyline.empty() ? std::vector<P2D> { point } : subPolyline(polyline.front(), polyline, point);
    split.part2 = polyline.empty() ? std::vector<P2D> { point } : subPolyline(point, polyline, polyline.back());
    // Each split takes new ids, which keeps the parts of start and destination apart while both
    // are cached.
    split.edgeA = nextVirtualEdge;
    split.edgeB = nextVirtualEdge + 1;
    nextVirtualEdge += 2;
    split.node = nextVirtualNode++;

    const double length1 = polylineLength(split.part1);
    const double length2 = polylineLength(split.part2);
    const double l1 = length1 / 1000;
    const double l2 = length2 / 1000;
    // The climbs are shared by length. A stored length of 0 would divide by zero: then the parts'
    // share of the polyline decides, and nothing climbs on a polyline without length.
    auto share = [&](double partKm, double partMetres) {
        if (edge.length > 0)
            return partKm / edge.length;
        return length1 + length2 > 0 ? partMetres / (length1 + length2) : 0.0;
    };
    // For an edge of length 2 with a climb of 30, cut into polylines of 500 and 1500, the shares
    // are 0.25 and 0.75. The climbs become 7 and 22, as the casts below drop the fractions.
    const double share1 = share(l1, length1);
    const double share2 = share(l2, length2);

    RoutingNode virtualNode;
    virtualNode.id = split.node;
    virtualNode.x = point.x;
    virtualNode.y = point.y;
    virtualNode.edges = { split.edgeA, split.edgeB };
    Slot& virtualSlot = cacheSlot(split.node);
    virtualSlot.node = virtualNode;
    virtualSlot.stepsValid = false;
    // An end node the caches hold already (from a tile of an earlier search) keeps its edges and
    // gains the part: what a tile load adds to the part after emptied caches.
    auto joinPart = [&](std::int32_t id, double x, double y, std::int32_t part) {
        if (Slot* slot = cachedSlot(id)) {
            slot->node.edges.insert(part);
            slot->stepsValid = false;
            return;
        }
        // The tile is looked up in the node table so that adjacentSteps() can see that it is not
        // loaded yet, and then adds the node's stored edges beside the part.
        const RoutingNode made { id, x, y, getNodeTileId(id), { part } };
        Slot& slot = cacheSlot(id);
        slot.node = made;
        slot.stepsValid = false;
    };
    joinPart(edge.startNode, edge.startX, edge.startY, split.edgeA);
    joinPart(edge.endNode, edge.endX, edge.endY, split.edgeB);
    // forgetSplit() needs both end nodes to take the parts off them again.
    split.from = edge.startNode;
    split.to = edge.endNode;

    // The copies keep type, direction and properties. The direction still holds, since each part
    // runs the same way as the whole edge.
    RoutingEdge a = edge;
    a.id = split.edgeA;
    a.endNode = split.node;
    a.endX = point.x;
    a.endY = point.y;
    a.length = l1;
    a.heightUp = static_cast<std::int32_t>(edge.heightUp * share1);
    a.heightDown = static_cast<std::int32_t>(edge.heightDown * share1);
    RoutingEdge b = edge;
    b.id = split.edgeB;
    b.startNode = split.node;
    b.startX = point.x;
    b.startY = point.y;
    b.length = l2;
    b.heightUp = static_cast<std::int32_t>(edge.heightUp * share2);
    b.heightDown = static_cast<std::int32_t>(edge.heightDown * share2);
    edges[a.id] = a;
    edges[b.id] = b;
    return split.node;
}

std::int32_t DBLoader::splitStartEdge(std::int32_t edgeId, const P2D& point)
{
    return split(startSplit, edgeId, point);
}

std::int32_t DBLoader::splitDestinationEdge(std::int32_t edgeId, const P2D& point)
{
    return split(destinationSplit, edgeId, point);
}

void DBLoader::loadTile(std::int32_t tileId)
{
    std::unique_ptr<SQLDataSet> rows = queryWithId(tileCommand.get(), tileId);
    if (!rows)
        return;
    while (!rows->isEof()) {
        // An edge in several tiles comes again with the same values: its nodes hold it already.
        if (edges.count(rows->getInt(0)) != 0) {
            rows->next(0);
            continue;
        }
        std::int32_t startTile = 0, endTile = 0;
        const RoutingEdge edge = readEdgeRow(*rows, 14, true, &startTile, &endTile);
        auto addNode = [&](std::int32_t id, double x, double y, std::int32_t tile) {
            // A node already cached, from another tile or from a split, keeps its position and
            // tile and only gains the edge.
            Slot* slot = cachedSlot(id);
            if (!slot) {
                slot = &cacheSlot(id);
                slot->node = RoutingNode { id, x, y, tile, {} };
            }
            slot->node.edges.insert(edge.id);
            slot->stepsValid = false;
        };
        addNode(edge.startNode, edge.startX, edge.startY, startTile);
        addNode(edge.endNode, edge.endX, edge.endY, endTile);
        edges.emplace(edge.id, edge);
        rows->next(0);
    }
    loadedTiles.insert(tileId);
}

std::vector<RoutingEdge> DBLoader::getAdjacentEdges(std::int32_t node, std::int32_t& counter)
{
    std::vector<RoutingEdge> result;
    // The edges are copied, as the steps point into storage that later calls may change.
    for (const Step& step : adjacentSteps(nodePlace(node), counter))
        result.push_back(*step.edge);
    return result;
}

const std::vector<DBLoader::Step>& DBLoader::adjacentSteps(std::int32_t place, std::int32_t& counter)
{
    const std::int32_t node = nodeAt(place);
    // Direction 0 is open both ways, 1 only from start to end and 2 only from end to start.
    auto usable = [node](const RoutingEdge& edge) {
        return edge.direction == 0 || (edge.direction == 1 && edge.startNode == node)
            || (edge.direction == 2 && edge.endNode == node);
    };
    auto stepOf = [&](const RoutingEdge& edge) {
        // The other end may be a node not read yet: nodePlace() gives it an empty slot, and its
        // tile is loaded when its own steps are asked for.
        return Step { &edge, nodePlace(edge.startNode == node ? edge.endNode : edge.startNode) };
    };
    if (!useTileCache) {
        uncachedSteps.clear();
        uncachedEdges.clear();
        std::unique_ptr<SQLDataSet> rows = queryWithId(adjacencyCommand.get(), node);
        // counter grows by one for each node read here, and by one for each tile load below.
        ++counter;
        while (rows && !rows->isEof()) {
            RoutingEdge edge = readEdgeRow(*rows, 12, false, nullptr, nullptr);
            if (usable(edge))
                uncachedEdges.push_back(std::move(edge));
            rows->next(0);
        }
        // The steps point to elements of uncachedEdges, so they are made only once it has stopped
        // growing. They last until the next call that fills it.
        for (const RoutingEdge& edge : uncachedEdges)
            uncachedSteps.push_back(stepOf(edge));
        return uncachedSteps;
    }
    // The slot stays where it is while tiles load (the deque only grows at its end).
    Slot& slot = nodeSlots[static_cast<std::size_t>(place)];
    if (!slot.cached) {
        loadTile(getNodeTileId(node));
        ++counter;
    } else if (slot.node.tileId != 0 && !isTileLoaded(slot.node.tileId)) {
        loadTile(slot.node.tileId);
        ++counter;
    }
    // The tile brought no edge of this node, so it has no steps.
    if (!slot.cached) {
        uncachedSteps.clear();
        return uncachedSteps;
    }
    // The steps are kept until an edge joins or leaves the node. Only the directions usable from
    // this node are in them, so a one-way edge appears at one of its ends.
    if (!slot.stepsValid) {
        slot.steps.clear();
        for (std::int32_t id : slot.node.edges) {
            const auto edge = edges.find(id);
            if (edge != edges.end() && usable(edge->second))
                slot.steps.push_back(stepOf(edge->second));
        }
        slot.stepsValid = true;
    }
    return slot.steps;
}

std::vector<P2D> DBLoader::getEdgeGeometry(std::int32_t edgeId, std::int32_t from, std::int32_t to)
{
    if (useTileCache) {
        for (const Split* split : { &startSplit, &destinationSplit }) {
            if (split->node == 0)
                continue;
            // part1 ends at the virtual node, so a walk that leaves from there needs its points
            // reversed.
            if (edgeId == split->edgeA) {
                std::vector<P2D> part = split->part1;
                if (from == split->node)
                    std::reverse(part.begin(), part.end());
                return part;
            }
            // part2 begins at the virtual node, so here it is the walk towards it that is
            // reversed.
            if (edgeId == split->edgeB) {
                std::vector<P2D> part = split->part2;
                if (to == split->node)
                    std::reverse(part.begin(), part.end());
                return part;
            }
        }
    }
    std::unique_ptr<SQLDataSet> row = queryWithId(geometryCommand.get(), edgeId);
    if (!row || row->isEof())
        return {};
    std::vector<P2D> points = decodeShape(*row, 3);
    // Column 1 is the start node and column 2 the end node; leaving from the end or arriving at
    // the start turns the stored points round.
    if (from == row->getInt(2) || to == row->getInt(1))
        std::reverse(points.begin(), points.end());
    return points;
}
