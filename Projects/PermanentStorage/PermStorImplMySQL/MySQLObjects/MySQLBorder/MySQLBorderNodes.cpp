/*
 * Adds rows to TBorderNodes and finds them either by identifier or by their address of zone,
 * cluster and node number. Columns are taken by position, so the order nodeId, zone, nodeNumber,
 * clusterNumber matters.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLBorderNodes.h"

uint32_t MySQLBorderNodes::InsertNode(uint32_t zone, uint8_t nodeNumber, uint32_t clusterNumber, bool isSupra)
{
    // Identifiers begin at 1 and follow the row count, normal and supra nodes together. Count and
    // insert need a common lock, or two writers could compute the same value.
    const uint32_t nodeId = SelectCount("SELECT COUNT(*) FROM TBorderNodes") + 1;
    Execute("INSERT INTO TBorderNodes (nodeId, zone, nodeNumber, clusterNumber, isSupraNode) VALUES(?, ?, ?, ?, ?)",
        MySQLParameters()
            .AddUInt(nodeId)
            .AddUInt(zone)
            .AddUInt(nodeNumber)
            .AddUInt(clusterNumber)
            .AddUInt(isSupra ? 1 : 0));
    return nodeId;
}

bool MySQLBorderNodes::ReadNode(uint32_t nodeId, Node& node)
{
    node = Node();
    const uint32_t fields = Select("SELECT * FROM TBorderNodes WHERE nodeId=?", MySQLParameters().AddUInt(nodeId));
    ZtStringArray row;
    if (!FetchRow(row, fields))
        return false;
    node.m_zone = ParseUInt32(row[1], "TBorderNodes", "zone");
    node.m_nodeNumber = ParseUInt8(row[2], "TBorderNodes", "nodeNumber");
    node.m_clusterNumber = ParseUInt32(row[3], "TBorderNodes", "clusterNumber");
    return true;
}

// The level is part of the key, so a normal and a supra node with equal numbers are kept apart.
// Without a match nodeId is left as the caller set it.
bool MySQLBorderNodes::FindNode(
    uint8_t nodeNumber, uint32_t clusterNumber, uint32_t zone, bool isSupra, uint32_t& nodeId)
{
    const uint32_t fields = Select("SELECT * FROM TBorderNodes WHERE nodeNumber=? AND clusterNumber=? AND zone=? "
                                   "AND isSupraNode=?",
        MySQLParameters().AddUInt(nodeNumber).AddUInt(clusterNumber).AddUInt(zone).AddUInt(isSupra ? 1 : 0));
    ZtStringArray row;
    if (!FetchRow(row, fields))
        return false;
    nodeId = ParseUInt32(row[0], "TBorderNodes", "nodeId");
    return true;
}
