#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;
class DbRoutingNode;

// A lane connection: from a lane of the guidance edge to a lane of the edges that follow at a node.
struct DbLaneConnection {
    dbReference<DbRoutingNode> m_targetNode; // node at which the connection applies
    dbArray<dbReference<DbRoutingEdge>> m_successors; // the routing edges that the connection leads to
    uint8_t m_fromLane = 0; // lane of departure
    uint8_t m_toLane = 0; // lane of arrival
    bool m_toLaneValid = false; // whether m_toLane holds a lane
    bool m_passengerCarNotAllowed = false; // not for passenger cars
    uint8_t m_turnDirection = 0; // turn direction

    DB_STRUCT_CLASS();
};

// Lane information of a guidance edge.
class DbLaneInfo {
public:
    uint16_t m_laneMaskAB = 0; // lanes from A to B (bit mask)
    uint16_t m_laneMaskBA = 0; // lanes from B to A (bit mask)
    dbArray<DbLaneConnection> m_connections; // lane connections

    // Number of lanes: the position, counted from 1, of the highest bit set in either mask; 0 when
    // both are 0.
    int32_t GetLaneCount() const;

    DB_RECORD_CLASS();
};
