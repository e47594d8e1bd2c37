#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbCoord.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingCluster;
class DbRoutingEdge;
class DbSupraRoutingEdge;

// One entry of a connection matrix with penalties.
struct DbPenaltyConnection {
    uint16_t m_length = 0; // length
    uint8_t m_speedLimit = 0; // speed limit

    DB_STRUCT_CLASS();
};

// A node of the routing graph. The positions in m_meetingEdges, followed by those in
// m_meetingSupraEdges, number the rows and columns of its connection matrix.
class DbRoutingNode {
public:
    dbArray<dbReference<DbRoutingEdge>> m_meetingEdges; // the routing edges that meet at the node
    dbArray<dbReference<DbSupraRoutingEdge>> m_meetingSupraEdges; // the supra routing edges that meet at it
    uint8_t m_connectionMatrixType = 0; // 0 none, 1 simple, 2 with penalties
    dbArray<uint32_t> m_simpleConnectionMatrix; // one 32-bit row per meeting edge
    dbArray<dbArray<DbPenaltyConnection>> m_penaltyConnectionMatrix; // one row per meeting edge
    bool m_trafficLight = false; // traffic light at the node
    uint8_t m_manoeuvre = 255; // manoeuvre kind
    uint8_t m_sourceEdgeIndex = 0; // index of the source edge
    dbReference<DbRoutingCluster> m_cluster; // the routing cluster that holds it
    uint64_t m_sourceId = 0; // combined id of the source point feature
    uint8_t m_sourceType = 2; // kind of source
    dbArray<uint64_t> m_internalLineFeatureList; // combined ids of the source line features inside the node
    bool m_outside = false; // stands for a connection outside the clusters of this database
    uint32_t m_targetId = 0; // output id used when m_outside is set
    DbCoord m_coord; // position

    DB_RECORD_CLASS();
};
