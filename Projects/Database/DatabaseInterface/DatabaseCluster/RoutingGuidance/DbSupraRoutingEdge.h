#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DirectedRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbSupraRoutingCluster;
class DbSupraRoutingNode;
class DbTrafficPattern;

// A supra routing edge: a chain of routing edges that a higher routing layer treats as one edge.
// Indexes made at run time: m_exportZone, m_rect.
class DbSupraRoutingEdge {
public:
    dbReference<DbSupraRoutingNode> m_supraRoutingNodeA; // supra node at end A
    dbReference<DbSupraRoutingNode> m_supraRoutingNodeB; // supra node at end B
    dbArray<DirectedRoutingEdge> m_routingEdges; // the routing edges of the chain in order, with direction
    uint8_t m_avgSpeedAtoB = 0; // average speed from A to B
    uint8_t m_avgSpeedBtoA = 0; // average speed from B to A
    uint32_t m_length = 0; // length in metres
    bool m_ferry = false; // ferry
    bool m_train = false; // train
    bool m_tollRoad = false; // toll road
    bool m_specialCharge = false; // special charge
    bool m_tunnel = false; // tunnel
    bool m_throughTraffic = true; // through traffic allowed
    bool m_motorway = false; // motorway
    bool m_pedestrians = true; // pedestrians allowed
    bool m_timeRestricted = false; // time restriction
    bool m_seasonRestricted = false; // seasonal restriction
    bool m_paved = true; // paved
    bool m_fullyDigitized = true; // fully digitised
    uint32_t m_exportZone = 0; // export zone number
    dbReference<DbSupraRoutingCluster> m_cluster; // the supra routing cluster that holds it
    dbRectangle m_rect; // bounding rectangle
    bool m_borderEdge = false; // border edge
    bool m_outside = false; // stands for a connection outside the clusters of this database
    uint32_t m_targetId = 0; // output id used when m_outside is set
    dbArray<dbReference<DbTrafficPattern>> m_trafficPatternsAtoB; // traffic patterns from A to B
    dbArray<dbReference<DbTrafficPattern>> m_trafficPatternsBtoA; // traffic patterns from B to A

    DB_RECORD_CLASS();
};
