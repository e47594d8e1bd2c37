/*
 * Describes lane information and its nested lane connections to the object database, and derives a
 * lane count from the two direction masks.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbLaneInfo.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"

DB_DESCRIBE(DbLaneConnection, DB_FIELD(m_targetNode), DB_FIELD(m_successors), DB_FIELD(m_fromLane), DB_FIELD(m_toLane),
    DB_FIELD(m_toLaneValid), DB_FIELD(m_passengerCarNotAllowed), DB_FIELD(m_turnDirection))
DB_DESCRIBE(DbLaneInfo, DB_FIELD(m_laneMaskAB), DB_FIELD(m_laneMaskBA), DB_FIELD(m_connections))
DB_REGISTER_TABLE(DbLaneInfo)

int32_t DbLaneInfo::GetLaneCount() const
{
    // The highest bit counts, not the number of bits set: masks 0b0001 and 0b0100 combine to
    // 0b0101 and give 3.
    uint32_t lanes = static_cast<uint32_t>(m_laneMaskAB) | m_laneMaskBA;
    int32_t count = 0;
    while (lanes != 0) {
        ++count;
        lanes >>= 1;
    }
    return count;
}
