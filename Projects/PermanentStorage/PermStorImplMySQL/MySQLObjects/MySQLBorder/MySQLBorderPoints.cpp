/*
 * Stores border points and finds them by position, by node or by identifier, and assembles
 * complete PSTBorderPoint objects for a zone. A row holds only identifiers, so assembling one goes
 * on to the node, edge, name and position tables reached through MySQLExportZones. Normal and
 * supra rows lie in the same table, and the lookups separate them by a level flag. Columns are
 * read by position, which ties the code to the column order of the tables.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLBorderPoints.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLBorderEdges.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLBorderNodes.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLExportZones.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLNames.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLPositions.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"

#include <memory>
#include <string>
#include <vector>

namespace {

const char* const kTable = "TBorderPoints";

// A BIT column as the server sends it: one byte, 0 or 1.
bool BitIsSet(const ZtString& text)
{
    // Accepts the raw byte as well as a digit: byte 1 and '1' count as set, while empty text, byte
    // 0 and '0' count as clear.
    return !text.IsEmpty() && text.GetAt(0) != ZtChar('0') && text.GetAt(0).Unicode() != 0;
}

} // namespace

uint32_t MySQLBorderPoints::InsertPoint(uint32_t nodeId1, uint32_t nodeId2, uint32_t edgeId, bool isSupra)
{
    // Supra rows repeat a bpId but are counted too, so identifiers can have gaps: five normal and
    // two supra rows give 8. The result is still unused, since no earlier identifier exceeds the
    // count, provided that rows are not deleted.
    const uint32_t bpId = SelectCount("SELECT COUNT(*) FROM TBorderPoints") + 1;
    Execute("INSERT INTO TBorderPoints (bpId, nodeId1, nodeId2, edgeId, isSupraPoint) VALUES(?, ?, ?, ?, ?)",
        MySQLParameters().AddUInt(bpId).AddUInt(nodeId1).AddUInt(nodeId2).AddUInt(edgeId).AddUInt(isSupra ? 1 : 0));
    return bpId;
}

// Takes bpId from the caller instead of counting, because the shared identifier is what links the
// two levels.
void MySQLBorderPoints::InsertSupraPoint(uint32_t bpId, uint32_t nodeId1, uint32_t nodeId2, uint32_t edgeId)
{
    Execute("INSERT INTO TBorderPoints (bpId, nodeId1, nodeId2, edgeId, isSupraPoint) VALUES(?, ?, ?, ?, true)",
        MySQLParameters().AddUInt(bpId).AddUInt(nodeId1).AddUInt(nodeId2).AddUInt(edgeId));
}

bool MySQLBorderPoints::FindByPosition(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t z, Point& point)
{
    point = Point();
    // The box in 64 bits: a corner beyond the 32-bit range stays where it is.
    const std::string left = std::to_string(int64_t(x) - dx);
    // Widened before adding: x = 2147483647 with dx = 10 gives 2147483657 instead of overflowing.
    const std::string right = std::to_string(int64_t(x) + dx);
    const std::string bottom = std::to_string(int64_t(y) - dy);
    const std::string top = std::to_string(int64_t(y) + dy);
    // The ring has to end at the corner where it began. For x = 100, dx = 10, y = 50, dy = 5 the
    // text is Polygon((90 45,110 45,110 55,90 55,90 45)).
    const std::string polygon = "Polygon((" + left + " " + bottom + "," + right + " " + bottom + "," + right + " " + top
        + "," + left + " " + top + "," + left + " " + bottom + "))";
    // Only x and y have a tolerance; z must match exactly. The join lists the TBorderPoints
    // columns first, so row[0] to row[4] belong to the border point.
    const uint32_t fields
        = Select("SELECT * FROM TBorderPoints INNER JOIN TPositions ON TBorderPoints.bpId=TPositions.bpId "
                 "WHERE TBorderPoints.isSupraPoint=false and Contains(GeomFromText(?), xyCoord) "
                 "AND zCoord=?",
            MySQLParameters().AddText(ZtString(polygon.c_str())).AddInt(z));
    ZtStringArray row;
    if (!FetchRow(row, fields))
        return false;
    point.m_bpId = ParseUInt32(row[0], kTable, "bpId");
    point.m_nodeId1 = ParseUInt32(row[1], kTable, "nodeId1");
    point.m_nodeId2 = ParseUInt32(row[2], kTable, "nodeId2");
    point.m_edgeId = ParseUInt32(row[3], kTable, "edgeId");
    point.m_isSupra = BitIsSet(row[4]);
    return true;
}

bool MySQLBorderPoints::FindByNode(
    uint32_t nodeId, bool isSupra, uint32_t& bpId, uint32_t& otherNodeId, uint32_t& edgeId, bool& nodeIsNode1)
{
    // Reset first, so that a failed search leaves all three at "none" and nodeIsNode1 false.
    bpId = otherNodeId = edgeId = 0xFFFFFFFF;
    const MySQLParameters parameters = MySQLParameters().AddUInt(nodeId).AddUInt(isSupra ? 1 : 0);
    uint32_t fields = Select("SELECT * FROM TBorderPoints WHERE nodeId1=? AND isSupraPoint=?", parameters);
    ZtStringArray row;
    // The fetch result serves as the side flag too. The second statement runs only if no row has
    // the node as node 1, so a match on side 1 takes precedence.
    nodeIsNode1 = FetchRow(row, fields);
    if (nodeIsNode1) {
        otherNodeId = ParseUInt32(row[2], kTable, "nodeId2");
    } else {
        fields = Select("SELECT * FROM TBorderPoints WHERE nodeId2=? AND isSupraPoint=?", parameters);
        if (!FetchRow(row, fields))
            return false;
        // Found as node 2, so the opposite node is in the nodeId1 column. The columns read below
        // are the same for both statements.
        otherNodeId = ParseUInt32(row[1], kTable, "nodeId1");
    }
    bpId = ParseUInt32(row[0], kTable, "bpId");
    edgeId = ParseUInt32(row[3], kTable, "edgeId");
    return true;
}

bool MySQLBorderPoints::ReadPoint(uint32_t bpId, bool isSupra, Point& point)
{
    point = Point();
    const uint32_t fields = Select("SELECT * FROM TBorderPoints WHERE bpId=? AND isSupraPoint=?",
        MySQLParameters().AddUInt(bpId).AddUInt(isSupra ? 1 : 0));
    ZtStringArray row;
    if (!FetchRow(row, fields))
        return false;
    // Both values were conditions of the statement, so they are taken from the arguments rather
    // than parsed. Without a row, point keeps its "none" values.
    point.m_bpId = bpId;
    point.m_isSupra = isSupra;
    point.m_nodeId1 = ParseUInt32(row[1], kTable, "nodeId1");
    point.m_nodeId2 = ParseUInt32(row[2], kTable, "nodeId2");
    point.m_edgeId = ParseUInt32(row[3], kTable, "edgeId");
    return true;
}

void MySQLBorderPoints::GetBorderPointsOfZone(
    uint32_t zone, WkArrayExtL<PSTBorderPoint*>& points, MySQLExportZones& tables)
{
    // One statement for each side on which the zone's node can stand. A border point with both
    // nodes in the zone would match both and be added twice, as two objects. The filter on normal
    // nodes keeps supra points out.
    const char* const statements[] = {
        "SELECT * FROM TBorderPoints INNER JOIN TBorderNodes on TBorderPoints.nodeId1=TBorderNodes.nodeId "
        "WHERE TBorderNodes.zone=? AND TBorderNodes.isSupraNode=false",
        "SELECT * FROM TBorderPoints INNER JOIN TBorderNodes on TBorderPoints.nodeId2=TBorderNodes.nodeId "
        "WHERE TBorderNodes.zone=? AND TBorderNodes.isSupraNode=false",
    };
    for (int side = 1; side <= 2; side++) {
        // The rows first: building a border point sends statements of its own.
        struct Listed {
            Point m_point;
            uint8_t m_nodeNumber;
            uint32_t m_clusterNumber;
        };
        // Created anew for each side, so the second pass does not build the points of the first
        // again.
        std::vector<Listed> listed;
        const uint32_t fields = Select(statements[side - 1], MySQLParameters().AddUInt(zone));
        ZtStringArray row;
        while (FetchRow(row, fields)) {
            Listed entry;
            entry.m_point.m_bpId = ParseUInt32(row[0], kTable, "bpId");
            entry.m_point.m_nodeId1 = ParseUInt32(row[1], kTable, "nodeId1");
            entry.m_point.m_nodeId2 = ParseUInt32(row[2], kTable, "nodeId2");
            entry.m_point.m_edgeId = ParseUInt32(row[3], kTable, "edgeId");
            // The five TBorderPoints columns come first in the joined row, so the node's columns
            // start at index 5: nodeId 5, zone 6, nodeNumber 7, clusterNumber 8.
            entry.m_nodeNumber = ParseUInt8(row[7], "TBorderNodes", "nodeNumber");
            entry.m_clusterNumber = ParseUInt32(row[8], "TBorderNodes", "clusterNumber");
            listed.push_back(entry);
        }
        // If building one point throws, those added before it stay in points and still belong to
        // the caller.
        for (const Listed& entry : listed)
            points.Add(FindBorderPoint(side, zone, entry.m_point, entry.m_nodeNumber, entry.m_clusterNumber, tables));
    }
}

// side tells which node of the row lies in zone. That node is filled from the values the join
// already delivered, and only the opposite one is read from TBorderNodes. The nodes keep the sides
// of the table here, with no reordering by zone.
PSTBorderPoint* MySQLBorderPoints::FindBorderPoint(
    int side, uint32_t zone, const Point& row, uint8_t nodeNumber, uint32_t clusterNumber, MySQLExportZones& tables)
{
    // Holds the object until it is complete, so a missing node, edge or position frees it when the
    // exception leaves.
    std::unique_ptr<PSTBorderPoint> point(new PSTBorderPoint());
    PSTBorderNode& known = side == 1 ? point->m_node1 : point->m_node2;
    PSTBorderNode& other = side == 1 ? point->m_node2 : point->m_node1;
    known.m_exportZone = zone;
    known.m_clusterNumber = clusterNumber;
    known.m_nodeNumber = nodeNumber;

    const ZtString prefix
        = ZtString("Error in MySQLBorderPoints::FindBorderPoint: for borderPoint ") + ZtString::FromNumber(row.m_bpId);
    // The opposite identifier: for side 1 this is nodeId2, for side 2 it is nodeId1.
    const uint32_t otherId = side == 1 ? row.m_nodeId2 : row.m_nodeId1;
    MySQLBorderNodes::Node node;
    if (!tables.GetBorderNodes()->ReadNode(otherId, node))
        throw PSTException(PSTException::DatabaseInconsistence,
            prefix + " and export zone " + ZtString::FromNumber(zone)
                + (side == 1 ? " no borderNode2 " : " no borderNode1 ") + ZtString::FromNumber(otherId) + " exists!");
    other.m_exportZone = node.m_zone;
    other.m_clusterNumber = node.m_clusterNumber;
    other.m_nodeNumber = node.m_nodeNumber;

    MySQLBorderEdges::Edge edge;
    if (!tables.GetBorderEdges()->ReadEdge(row.m_edgeId, edge))
        throw PSTException(PSTException::DatabaseInconsistence,
            prefix + " and export zone " + ZtString::FromNumber(zone) + " no edge " + ZtString::FromNumber(row.m_edgeId)
                + " exists!");
    // The edge has a zone and cluster of its own, read from its row rather than assumed to be
    // those of the known node.
    point->m_edge.m_exportZone = edge.m_zone;
    point->m_edge.m_clusterNumber = edge.m_clusterNumber;
    point->m_edge.m_edgeNumber = edge.m_edgeNumber;

    // Because the sides match the table, side 1 names go straight to m_node1, without the exchange
    // that MySQLCreateSupraBorder needs.
    tables.GetNames()->ReadSide1Names(row.m_bpId, point->m_node1.m_names);
    tables.GetNames()->ReadSide2Names(row.m_bpId, point->m_node2.m_names);
    if (!tables.GetPositions()->ReadPositions(row.m_bpId, point->m_positions))
        throw PSTException(PSTException::DatabaseInconsistence, prefix + " no positions found in TPositions!");
    // Ownership passes to the caller, which puts the pointer into its array.
    return point.release();
}
