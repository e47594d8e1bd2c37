/*
 * Builds routing graph nodes from junctions and keeps, for each node, its list of meeting edges
 * and a bit matrix of the turns allowed between them. Matrix rows and bits are positions in the
 * edge lists, so list order and matrix must stay in step: add and sort the meeting edges first,
 * make the matrix next, and add supra edges after that. ProhibitTurn and the copy methods then
 * clear bits, and IsTurnAllowed combines the matrix with the driving directions of the two edges.
 * The static methods read the node through a cursor, while the others work on the record in
 * memory.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingOutputId.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbPointFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <vector>

// DbPenaltyConnection is only described, not registered as a table, because its entries are stored
// inside the nested matrix array of DbRoutingNode.
DB_DESCRIBE(DbPenaltyConnection, DB_FIELD(m_length), DB_FIELD(m_speedLimit))
DB_DESCRIBE(DbRoutingNode, DB_FIELD(m_meetingEdges), DB_FIELD(m_meetingSupraEdges), DB_FIELD(m_connectionMatrixType),
    DB_FIELD(m_simpleConnectionMatrix), DB_FIELD(m_penaltyConnectionMatrix), DB_FIELD(m_trafficLight),
    DB_FIELD(m_manoeuvre), DB_FIELD(m_sourceEdgeIndex), DB_FIELD(m_cluster), DB_KEY(m_sourceId, dbIndexed),
    DB_FIELD(m_sourceType), DB_FIELD(m_internalLineFeatureList), DB_FIELD(m_outside), DB_FIELD(m_targetId),
    DB_FIELD(m_coord))
DB_REGISTER_TABLE(DbRoutingNode)

namespace {

// Edges and supra edges together that a node takes without a message; a simple matrix row has room
// for one bit more.
const int32_t kMaxMeetingEdges = 31;
// Bit positions run from 0 to 31; shifting a 32-bit value by 32 or more is undefined in C++, so
// InMatrix checks the bit against this before a shift is made.
const int32_t kRowBits = 32;
const uint32_t kAllTurns = 0xFFFFFFFFu;

// The sign of row is tested before the cast, since a negative row would turn into a huge size_t.
bool InMatrix(const dbArray<uint32_t>& matrix, int32_t row, int32_t bit)
{
    return row >= 0 && static_cast<size_t>(row) < matrix.length() && bit >= 0 && bit < kRowBits;
}

// Whether the matrix allows the turn from position from into position to; a turn outside the rows
// and bits of the matrix is not restricted.
bool MatrixAllows(const dbArray<uint32_t>& matrix, int32_t from, int32_t to)
{
    // The arguments swap here: the row is the edge driven into and the bit is the edge come from.
    if (!InMatrix(matrix, to, from))
        return true;
    return (matrix[static_cast<size_t>(to)] >> from) & 1u;
}

// Clears bit in row; a place outside the matrix is reported and left alone.
void ClearTurn(dbArray<uint32_t>& matrix, int32_t row, int32_t bit)
{
    if (!InMatrix(matrix, row, bit)) {
        WK_ASSERTION_FAILED();
        return;
    }
    // With row 0 and bit 2 a fresh row 0xFFFFFFFF becomes 0xFFFFFFFB: the turn from position 2
    // into position 0 is gone, and the opposite turn, bit 0 of row 2, stays.
    matrix[static_cast<size_t>(row)] &= ~(1u << bit);
}

// Makes position destination turn like position source over the given number of positions. Positions
// outside the matrix are reported and change nothing.
void CopyRows(dbArray<uint32_t>& matrix, size_t positions, int32_t source, int32_t destination)
{
    // Testing each position against itself checks it both as a row and as a bit, because the copy
    // uses it both ways.
    if (!InMatrix(matrix, source, source) || !InMatrix(matrix, destination, destination)) {
        WK_ASSERTION_FAILED();
        return;
    }
    // The row copy carries over the turns into the source; the loop after it carries over the
    // turns out of the source. Example with source 0, destination 2 and rows 0 and 1 both 110 in
    // binary: row 2 becomes 110, then bit 2 is cleared in all three rows because bit 0 is clear
    // there, leaving 010 in each.
    matrix[static_cast<size_t>(destination)] = matrix[static_cast<size_t>(source)];
    // Bits are only cleared here, never set, so a turn out of the destination that was already
    // forbidden in another row stays forbidden.
    for (size_t row = 0; row < positions && row < matrix.length(); ++row) {
        if (((matrix[row] >> source) & 1u) == 0)
            matrix[row] &= ~(1u << destination);
    }
    // A forbidden U-turn at the source also forbids the U-turn at the destination, even when the
    // destination row lies at or beyond positions and the loop did not reach it.
    if (((matrix[static_cast<size_t>(source)] >> source) & 1u) == 0)
        matrix[static_cast<size_t>(destination)] &= ~(1u << destination);
}

} // namespace

// Delegates to the other constructor with a null reference for an empty node list, so that element
// 0 is not touched when there is none.
DbRoutingNode::DbRoutingNode(const DbPointFeature& junction, bool trafficLight)
    : DbRoutingNode(junction.m_combinedPointFeatureId, junction.m_nodeList.length(),
        junction.m_nodeList.empty() ? dbReference<DbNewNode>() : junction.m_nodeList[0], trafficLight)
{
}

DbRoutingNode::DbRoutingNode(uint64_t sourceId, size_t nodeCount, dbReference<DbNewNode> firstNode, bool trafficLight)
    : m_trafficLight(trafficLight)
    , m_sourceId(sourceId)
    , m_sourceType(0)
{
    // Any count but one is reported, but only zero ends the work here; with several nodes the
    // first one gives the position.
    WK_ASSERT(nodeCount == 1);
    if (nodeCount == 0)
        return;
    // The node's position alone: the road import makes a node so at most junctions.
    dbCursor<DbNewNode> nodes;
    nodes.setFields("m_rect");
    const dbRectangle rect = nodes.at(firstNode)->m_rect;
    WK_ASSERT(rect.boundary[dbRectangle::minX] == rect.boundary[dbRectangle::maxX]);
    WK_ASSERT(rect.boundary[dbRectangle::minY] == rect.boundary[dbRectangle::maxY]);
    // For a single point the minimum and maximum agree on each axis, so the minimum corner serves
    // as the coordinate.
    m_coord.m_x = rect.boundary[dbRectangle::minX];
    m_coord.m_y = rect.boundary[dbRectangle::minY];
}

uint32_t DbRoutingNode::GetTargetId(dbReference<DbRoutingNode> node)
{
    dbCursor<DbRoutingNode> nodes;
    const DbRoutingNode* record = nodes.at(node);
    // An outside node carries its id with it and returns before its cluster is looked up.
    if (record->m_outside)
        return record->m_targetId;
    dbCursor<DbRoutingCluster> clusters;
    const DbRoutingCluster* cluster = clusters.at(record->m_cluster);
    return RoutingOutputId::ForRouting(cluster->m_layer, cluster->m_clusterNumber, cluster->IndexOfRoutingNode(node));
}

bool DbRoutingNode::AddMeetingEdge(dbReference<DbRoutingEdge> edge)
{
    // The limit only triggers the warning, and the edge is appended either way. The first warning
    // comes with the 32nd edge, when 31 are already there. An edge added after the matrix was made
    // has no row of its own and moves the position of every supra edge up by one.
    if (m_meetingEdges.length() + m_meetingSupraEdges.length() > static_cast<size_t>(kMaxMeetingEdges - 1)) {
        GetLogger()->Print(0x20000001,
            "Warning: Number of edges at node > %d (x=%d, y=%d)! -> will result in various splits!", kMaxMeetingEdges,
            m_coord.m_x, m_coord.m_y);
    }
    m_meetingEdges.append(edge);
    return true;
}

bool DbRoutingNode::AddMeetingSupraEdge(dbReference<DbSupraRoutingEdge> supraEdge)
{
    // Unlike a meeting edge, a supra edge is refused at the limit: with 31 edges present nothing
    // is appended, and the caller learns it from the false result.
    if (m_meetingEdges.length() + m_meetingSupraEdges.length() < static_cast<size_t>(kMaxMeetingEdges)) {
        m_meetingSupraEdges.append(supraEdge);
        // The new row must land at the supra edge's position, the number of meeting edges plus its
        // index. That holds when the matrix was made before the first supra edge was added, since
        // InitConnectionMatrix makes rows for meeting edges only.
        if (m_connectionMatrixType == 1)
            m_simpleConnectionMatrix.append(kAllTurns);
        return true;
    }
    GetLogger()->Print(
        0x20000008, "Error: Number of edges at node > %d (x=%d, y=%d)!", kMaxMeetingEdges, m_coord.m_x, m_coord.m_y);
    WK_ASSERTION_FAILED();
    return false;
}

void DbRoutingNode::SortMeetingEdges()
{
    // Filled in the order of m_meetingEdges, because the overload pairs cluster and edge by index.
    std::vector<dbReference<DbRoutingCluster>> clusters;
    clusters.reserve(m_meetingEdges.size());
    dbCursor<DbRoutingEdge> edges;
    for (const dbReference<DbRoutingEdge>& edge : m_meetingEdges)
        clusters.push_back(edges.at(edge)->m_cluster);
    SortMeetingEdges(clusters.data());
}

// Sorting changes the positions that the matrix rows and bits refer to, so it belongs before the
// matrix is made.
void DbRoutingNode::SortMeetingEdges(const dbReference<DbRoutingCluster>* edgeClusters)
{
    WK_ASSERT(!m_cluster.isNull());
    // The edges of other clusters, kept from call to call: the connection matrices sort every
    // node's edges, and two lists of their own were two allocations a node. The edges of the own
    // cluster move forward in place, in their order; the others follow in reverse order.
    static thread_local std::vector<dbReference<DbRoutingEdge>> others;
    others.clear();
    size_t position = 0;
    // The write position never passes i, so no entry is overwritten before it is read. With own
    // edges a1, a2 and others x1, x2, the list x1, a1, x2, a2 becomes a1, a2, x2, x1.
    for (size_t i = 0; i < m_meetingEdges.size(); i++) {
        if (edgeClusters[i] == m_cluster)
            m_meetingEdges[position++] = m_meetingEdges[i];
        else
            others.push_back(m_meetingEdges[i]);
    }
    for (auto edge = others.rbegin(); edge != others.rend(); ++edge)
        m_meetingEdges[position++] = *edge;
}

int32_t DbRoutingNode::CountMeetingEdgesOnLayer(uint8_t layer) const
{
    int32_t count = 0;
    dbCursor<DbRoutingEdge> edges;
    for (const dbReference<DbRoutingEdge>& edge : m_meetingEdges) {
        if (edges.at(edge)->m_layer == layer)
            ++count;
    }
    return count;
}

dbReference<DbRoutingEdge> DbRoutingNode::FindMeetingEdgeOnLayer(
    uint8_t layer, dbReference<DbRoutingEdge> exceptEdge) const
{
    dbCursor<DbRoutingEdge> edges;
    for (const dbReference<DbRoutingEdge>& edge : m_meetingEdges) {
        // The exception is compared first, so its record is not fetched.
        if (edge != exceptEdge && edges.at(edge)->m_layer == layer)
            return edge;
    }
    return dbReference<DbRoutingEdge>();
}

int32_t DbRoutingNode::FindMeetingEdgeWithLineFeature(uint64_t combinedId) const
{
    dbCursor<DbRoutingEdge> edges;
    for (size_t i = 0; i < m_meetingEdges.length(); ++i) {
        const DbRoutingEdge* edge = edges.at(m_meetingEdges[i]);
        // Clones are passed over, so the position found belongs to an edge that is not a copy of
        // another one.
        if (!edge->IsClone() && edge->CarriesLineFeature(combinedId))
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool DbRoutingNode::IsOutsideOrOnTopLayer() const
{
    // Tested first, so the cluster of an outside node is not read.
    if (m_outside)
        return true;
    dbCursor<DbRoutingCluster> clusters;
    return clusters.at(m_cluster)->m_layer == 7;
}

void DbRoutingNode::InitConnectionMatrix(uint8_t type)
{
    // An existing matrix of either type is kept with its restrictions, so a repeated call does
    // nothing.
    if (m_connectionMatrixType != 0)
        return;
    const size_t count = m_meetingEdges.length();
    if (type == 1) {
        WK_ASSERT(count <= static_cast<size_t>(kRowBits));
        m_connectionMatrixType = 1;
        // Full rows also hold set bits for positions without an edge yet. With three meeting
        // edges, a supra edge added later gets position 3, and bit 3 is already set in the three
        // old rows.
        m_simpleConnectionMatrix.assign(std::vector<uint32_t>(count, kAllTurns).data(), count);
    } else if (type == 2) {
        m_connectionMatrixType = 2;
        DbPenaltyConnection unrestricted;
        unrestricted.m_length = 0;
        unrestricted.m_speedLimit = 15;
        m_penaltyConnectionMatrix.clear();
        for (size_t row = 0; row < count; ++row) {
            dbArray<DbPenaltyConnection> entries;
            for (size_t column = 0; column < count; ++column)
                entries.append(unrestricted);
            m_penaltyConnectionMatrix.append(entries);
        }
    } else {
        WK_ASSERTION_FAILED();
    }
}

void DbRoutingNode::ProhibitTurn(int32_t from, int32_t to)
{
    const int32_t count = static_cast<int32_t>(m_meetingEdges.length());
    // Only meeting edges are accepted; the position of a supra edge lies at or above count and is
    // reported.
    if (from < 0 || from >= count || to < 0 || to >= count) {
        WK_ASSERTION_FAILED();
        return;
    }
    if (m_connectionMatrixType == 0)
        InitConnectionMatrix(1);
    // Reached with a penalty matrix, which has no bits to clear.
    if (m_connectionMatrixType != 1) {
        WK_ASSERTION_FAILED();
        return;
    }
    ClearTurn(m_simpleConnectionMatrix, to, from);
}

void DbRoutingNode::ProhibitTurn(dbReference<DbRoutingEdge> fromEdge, dbReference<DbRoutingEdge> toEdge)
{
    const int32_t from = dbArrayIndexOf(m_meetingEdges, fromEdge);
    const int32_t to = dbArrayIndexOf(m_meetingEdges, toEdge);
    // Each edge has its own check, so two missing edges give two reports.
    WK_ASSERT(from >= 0);
    WK_ASSERT(to >= 0);
    if (from >= 0 && to >= 0)
        ProhibitTurn(from, to);
}

void DbRoutingNode::ProhibitTurnsInto(
    dbReference<DbRoutingEdge> fromEdge, dbReference<DbRoutingEdge> toEdge, dbReference<DbRoutingEdge> exceptEdge)
{
    const int32_t from = dbArrayIndexOf(m_meetingEdges, fromEdge);
    if (from < 0) {
        WK_ASSERTION_FAILED();
        return;
    }
    dbCursor<DbRoutingEdge> edges;
    for (size_t i = 0; i < m_meetingEdges.length(); ++i) {
        const dbReference<DbRoutingEdge> edge = m_meetingEdges[i];
        // The edge toEdge itself is matched before the exception is looked at, so exceptEdge can
        // spare a clone but not toEdge.
        if (edge == toEdge || (edge != exceptEdge && edges.at(edge)->m_cloneOf == toEdge))
            ProhibitTurn(from, static_cast<int32_t>(i));
    }
}

void DbRoutingNode::CopyTurnRestrictions(int32_t source, int32_t destination)
{
    if (m_connectionMatrixType == 0)
        return;
    WK_ASSERT(m_connectionMatrixType == 1);
    // Positions run over both lists, so the turns into supra edges are copied too.
    CopyRows(m_simpleConnectionMatrix, m_meetingEdges.length() + m_meetingSupraEdges.length(), source, destination);
}

namespace {

// The position of an edge at the node, or -1 with the message and a report.
int32_t MeetingPosition(int32_t position, const DbCoord& coord, const char* message)
{
    if (position < 0) {
        GetLogger()->Print(0x20000008, message, coord.m_x, coord.m_y);
        WK_ASSERTION_FAILED();
    }
    return position;
}

} // namespace

void DbRoutingNode::CopyTurnRestrictions(
    dbReference<DbRoutingEdge> sourceEdge, dbReference<DbRoutingEdge> destinationEdge)
{
    if (m_connectionMatrixType == 0)
        return;
    WK_ASSERT(m_connectionMatrixType == 1);
    const int32_t source = MeetingPosition(
        dbArrayIndexOf(m_meetingEdges, sourceEdge), m_coord, "Error: source meeting edge not found @ %d / %d");
    const int32_t destination = MeetingPosition(dbArrayIndexOf(m_meetingEdges, destinationEdge), m_coord,
        "Error: destination meeting edge not found @ %d / %d");
    // Both edges are looked up before this test, so each missing one gets its own message.
    if (source >= 0 && destination >= 0)
        CopyRows(m_simpleConnectionMatrix, m_meetingEdges.length() + m_meetingSupraEdges.length(), source, destination);
}

void DbRoutingNode::CopyTurnRestrictionsToSupraEdge(
    dbReference<DbRoutingEdge> sourceEdge, dbReference<DbSupraRoutingEdge> destinationSupraEdge)
{
    if (m_connectionMatrixType == 0)
        return;
    WK_ASSERT(m_connectionMatrixType == 1);
    const int32_t source = MeetingPosition(
        dbArrayIndexOf(m_meetingEdges, sourceEdge), m_coord, "Error: source meeting edge not found @ %d / %d");
    const int32_t supraPosition = MeetingPosition(dbArrayIndexOf(m_meetingSupraEdges, destinationSupraEdge), m_coord,
        "Error: destination meeting edge not found @ %d / %d");
    if (source >= 0 && supraPosition >= 0) {
        // Supra edges are numbered after the meeting edges: with four meeting edges, the supra
        // edge at index 1 has position 5.
        const int32_t destination = static_cast<int32_t>(m_meetingEdges.length()) + supraPosition;
        CopyRows(m_simpleConnectionMatrix, m_meetingEdges.length() + m_meetingSupraEdges.length(), source, destination);
    }
}

bool DbRoutingNode::IsTurnAllowed(dbReference<DbRoutingNode> node, int32_t from, int32_t to)
{
    dbCursor<DbRoutingNode> nodes;
    const DbRoutingNode* record = nodes.at(node);
    // This comes first because it also rejects positions outside m_meetingEdges, which are used as
    // indexes right after.
    if (!record->MatrixAllowsTurn(from, to))
        return false;
    const dbReference<DbRoutingEdge> fromEdge = record->m_meetingEdges[static_cast<size_t>(from)];
    const dbReference<DbRoutingEdge> toEdge = record->m_meetingEdges[static_cast<size_t>(to)];
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* arriving = edges.at(fromEdge);
    if (!CanArrive(
            TurnEdge { arriving->m_nodeA, arriving->m_nodeB, arriving->m_avgSpeedAtoB, arriving->m_avgSpeedBtoA },
            node))
        return false;
    // The same cursor moves on to the second edge; the fields of the arriving edge were copied
    // into its TurnEdge before.
    const DbRoutingEdge* leaving = edges.at(toEdge);
    return CanLeave(
        TurnEdge { leaving->m_nodeA, leaving->m_nodeB, leaving->m_avgSpeedAtoB, leaving->m_avgSpeedBtoA }, node);
}

bool DbRoutingNode::MatrixAllowsTurn(int32_t from, int32_t to) const
{
    const int32_t count = static_cast<int32_t>(m_meetingEdges.length());
    if (from < 0 || from >= count || to < 0 || to >= count) {
        WK_ASSERTION_FAILED();
        return false;
    }
    // Without a matrix, or with a penalty matrix, every turn between meeting edges passes here.
    return m_connectionMatrixType != 1 || MatrixAllows(m_simpleConnectionMatrix, from, to);
}

bool DbRoutingNode::CanArrive(const TurnEdge& edge, dbReference<DbRoutingNode> node)
{
    // An edge is driven towards the node from A to B when the node is its B end, and from B to A
    // when it is its A end; speed 0 closes that direction. With the node at B, speedAtoB 50 and
    // speedBtoA 0, CanArrive gives true and CanLeave false. A loop with the node at both ends
    // needs both speeds to be nonzero.
    return !((edge.nodeB == node && edge.speedAtoB == 0) || (edge.nodeA == node && edge.speedBtoA == 0));
}

bool DbRoutingNode::CanLeave(const TurnEdge& edge, dbReference<DbRoutingNode> node)
{
    // Mirrors CanArrive with the ends exchanged. An edge that touches the node at neither end is
    // not refused by either test.
    return !((edge.nodeA == node && edge.speedAtoB == 0) || (edge.nodeB == node && edge.speedBtoA == 0));
}

bool DbRoutingNode::IsTurnAllowed(
    dbReference<DbRoutingNode> node, dbReference<DbRoutingEdge> fromEdge, dbReference<DbRoutingEdge> toEdge)
{
    int32_t from = -1;
    int32_t to = -1;
    {
        // The block ends this cursor before the overload by position opens its own on the same
        // node.
        dbCursor<DbRoutingNode> nodes;
        const DbRoutingNode* record = nodes.at(node);
        from = dbArrayIndexOf(record->m_meetingEdges, fromEdge);
        to = dbArrayIndexOf(record->m_meetingEdges, toEdge);
    }
    WK_ASSERT(from >= 0);
    WK_ASSERT(to >= 0);
    if (from < 0 || to < 0)
        return false;
    return IsTurnAllowed(node, from, to);
}
