#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbHouseNumberRange.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbGuidanceEdge;
class DbRoadName;
class DbRoutingCluster;
class DbRoutingNode;
class DbSupraRoutingEdge;
class DbSupraRoutingNode;
class DbTrafficPattern;

// An edge of the routing graph between two routing nodes. Indexes that some stages search by are
// made at run time: m_layer, m_exportZone, m_rect, m_hasTMCInfo.
class DbRoutingEdge {
public:
    dbReference<DbRoutingNode> m_nodeA; // node at end A
    dbReference<DbRoutingNode> m_nodeB; // node at end B
    dbReference<DbRoadName> m_roadName; // names of the road, or null
    dbArray<dbReference<DbGuidanceEdge>> m_guidanceEdges; // guidance edges along the edge, from A to B
    uint8_t m_avgSpeedAtoB = 0; // average speed from A to B (km/h, 0: closed)
    uint8_t m_avgSpeedBtoA = 0; // average speed from B to A (km/h, 0: closed)
    uint32_t m_length = 0; // length in metres
    uint8_t m_octantA = 0; // direction octant at end A
    uint8_t m_octantB = 0; // direction octant at end B
    bool m_ferry = false; // ferry
    bool m_train = false; // train
    bool m_tollRoad = false; // toll road
    bool m_specialCharge = false; // special charge
    bool m_tunnel = false; // tunnel
    bool m_uTurnPossible = true; // U-turn possible
    bool m_throughTraffic = true; // through traffic allowed
    bool m_motorway = false; // motorway
    uint8_t m_layer = 0; // routing layer
    dbRectangle m_rect; // bounding rectangle
    dbReference<DbRoutingCluster> m_cluster; // the routing cluster that holds it
    const char16_t* m_isoCountryCode = nullptr; // ISO country code
    bool m_hasTMCInfo = false; // has TMC information
    dbArray<DbHouseNumberRange> m_houseNumbers; // house number ranges along the edge
    uint32_t m_exportZone = 0; // export zone number
    bool m_pedestrians = true; // pedestrians allowed
    dbReference<DbRoutingEdge> m_oppositeLane; // the edge of the opposite carriageway, or null
    bool m_timeRestricted = false; // time restriction
    bool m_seasonRestricted = false; // seasonal restriction
    bool m_outside = false; // stands for a connection outside the clusters of this database
    uint32_t m_targetId = 0; // output id used when m_outside is set
    dbReference<DbRoutingEdge> m_cloneOf; // the edge of which it is a clone, or null
    dbReference<DbSupraRoutingEdge> m_partOfSupraEdge; // the supra routing edge that contains it, or null
    dbReference<DbSupraRoutingNode> m_partOfSupraNode; // the supra routing node that contains it, or null
    bool m_paved = true; // paved
    bool m_fullyDigitized = true; // fully digitised
    bool m_urban = true; // urban
    dbArray<dbReference<DbTrafficPattern>> m_trafficPatternsAtoB; // traffic patterns from A to B
    dbArray<dbReference<DbTrafficPattern>> m_trafficPatternsBtoA; // traffic patterns from B to A
    uint8_t m_minimumMapLayer = 255; // minimum map layer

    DB_RECORD_CLASS();
};
