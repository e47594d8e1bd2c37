/*
 * Stores and reads the numbering state of one export zone as a single row, and owns the five other
 * border tables. A caller reads a zone's Counters, takes numbers from them and writes the whole
 * struct back, so the read and the write belong under one lock set such as kBorderLocks. The owned
 * tables are built on the same database object and live as long as this one.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLExportZones.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLBorderEdges.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLBorderNodes.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLBorderPoints.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLNames.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLPositions.h"

MySQLExportZones::MySQLExportZones(MySQLDatabase* database)
    : MySQLTable(database)
    , m_borderPoints(new MySQLBorderPoints(database))
    , m_positions(new MySQLPositions(database))
    , m_borderNodes(new MySQLBorderNodes(database))
    , m_borderEdges(new MySQLBorderEdges(database))
    , m_names(new MySQLNames(database))
{
}

// Defined here, where the five table classes are complete: unique_ptr cannot destroy a type that
// is only forward-declared, as in the header.
MySQLExportZones::~MySQLExportZones()
{
}

// Replaces every column, so all six counters must be filled in. After a failed ReadZone the supra
// counters still hold what the caller had in them.
void MySQLExportZones::WriteZone(uint32_t zone, const Counters& counters)
{
    Execute("REPLACE INTO TExportZones (zone, nextClusterNumber, nextSupraClusterNumber, nextEdgeNumber, "
            "nextSupraEdgeNumber, nextNodeNumber, nextSupraNodeNumber) VALUES(?, ?, ?, ?, ?, ?, ?)",
        MySQLParameters()
            .AddUInt(zone)
            .AddUInt(counters.m_nextClusterNumber)
            .AddUInt(counters.m_nextSupraClusterNumber)
            .AddUInt(counters.m_nextEdgeNumber)
            .AddUInt(counters.m_nextSupraEdgeNumber)
            .AddUInt(counters.m_nextNodeNumber)
            .AddUInt(counters.m_nextSupraNodeNumber));
}

bool MySQLExportZones::ReadZone(uint32_t zone, Counters& counters)
{
    const uint32_t fields = Select("SELECT * FROM TExportZones WHERE zone=?", MySQLParameters().AddUInt(zone));
    ZtStringArray row;
    if (!FetchRow(row, fields)) {
        // The highest number inside a cluster is 254, so 255 lies outside the valid range.
        counters.m_nextClusterNumber = 0xFFFFFFFF;
        counters.m_nextEdgeNumber = 255;
        counters.m_nextNodeNumber = 255;
        return false;
    }
    const char* const table = "TExportZones";
    // SELECT * is read by position: the table's columns must stay in the order WriteZone lists
    // them, zone being row[0].
    counters.m_nextClusterNumber = ParseUInt32(row[1], table, "nextClusterNumber");
    counters.m_nextSupraClusterNumber = ParseUInt32(row[2], table, "nextSupraClusterNumber");
    counters.m_nextEdgeNumber = ParseUInt8(row[3], table, "nextEdgeNumber");
    counters.m_nextSupraEdgeNumber = ParseUInt8(row[4], table, "nextSupraEdgeNumber");
    counters.m_nextNodeNumber = ParseUInt8(row[5], table, "nextNodeNumber");
    counters.m_nextSupraNodeNumber = ParseUInt8(row[6], table, "nextSupraNodeNumber");
    return true;
}
