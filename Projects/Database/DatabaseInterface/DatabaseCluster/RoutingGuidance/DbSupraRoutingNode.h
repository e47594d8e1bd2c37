#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DirectedRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;
class DbSupraRoutingCluster;
class DbSupraRoutingEdge;

// A connection through a supra node, from one meeting supra edge to another, with its path.
struct DbExtendedConnection {
    uint32_t m_fromEdgeIndex = 0; // index of the from edge
    uint32_t m_toEdgeIndex = 0; // index of the to edge
    uint8_t m_avgSpeed = 0; // average speed
    uint32_t m_length = 0; // length
    dbArray<DirectedRoutingEdge> m_path; // the path as routing edges, each with its direction

    DB_STRUCT_CLASS();
};

// A supra routing node.
class DbSupraRoutingNode {
public:
    dbArray<dbReference<DbSupraRoutingEdge>> m_meetingSupraEdges; // the supra edges that meet at the node
    dbArray<dbReference<DbRoutingEdge>> m_internalRoutingEdges; // routing edges inside the node
    dbArray<uint32_t> m_simpleConnectionMatrix; // simple connection matrix
    dbArray<DbExtendedConnection> m_extendedConnectionMatrix; // connections through the node with their paths
    dbReference<DbSupraRoutingCluster> m_cluster; // the supra routing cluster that holds it
    bool m_borderNode = false; // border node
    bool m_outside = false; // stands for a connection outside the clusters of this database
    uint32_t m_targetId = 0; // output id used when m_outside is set

    DB_RECORD_CLASS();
};
