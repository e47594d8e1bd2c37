/*
 * Adds and reads rows of TBorderEdges through the statement helpers of MySQLTable. Reading takes
 * columns by position, so it depends on the order edgeId, zone, edgeNumber, clusterNumber.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLBorderEdges.h"

uint32_t MySQLBorderEdges::InsertEdge(uint32_t zone, uint8_t edgeNumber, uint32_t clusterNumber, bool isSupra)
{
    // With 7 rows stored the new edge gets 8. This stays unique only while no row is deleted and
    // no other insert comes between count and insert.
    const uint32_t edgeId = SelectCount("SELECT COUNT(*) FROM TBorderEdges") + 1;
    Execute("INSERT INTO TBorderEdges (edgeId, zone, edgeNumber, clusterNumber, isSupraEdge) VALUES(?, ?, ?, ?, ?)",
        MySQLParameters()
            .AddUInt(edgeId)
            .AddUInt(zone)
            .AddUInt(edgeNumber)
            .AddUInt(clusterNumber)
            .AddUInt(isSupra ? 1 : 0));
    return edgeId;
}

bool MySQLBorderEdges::ReadEdge(uint32_t edgeId, Edge& edge)
{
    edge = Edge();
    const uint32_t fields = Select("SELECT * FROM TBorderEdges WHERE edgeId=?", MySQLParameters().AddUInt(edgeId));
    ZtStringArray row;
    if (!FetchRow(row, fields))
        return false;
    edge.m_zone = ParseUInt32(row[1], "TBorderEdges", "zone");
    edge.m_edgeNumber = ParseUInt8(row[2], "TBorderEdges", "edgeNumber");
    edge.m_clusterNumber = ParseUInt32(row[3], "TBorderEdges", "clusterNumber");
    return true;
}
