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

    // m_targetId when the supra node is m_outside; otherwise the id of its position in its supra
    // cluster's m_supraNodes. Ids that the file cannot hold are reported (RoutingOutputId).
    static uint32_t GetTargetId(dbReference<DbSupraRoutingNode> supraNode);

    // Reorders m_meetingSupraEdges: those of the node's own cluster first, in their order, then the
    // others in reverse order. A node without a cluster is reported first.
    void SortMeetingSupraEdges();
    bool HasNoInternalEdges() const { return m_internalRoutingEdges.empty(); }
    // Gives the simple matrix one all-ones row per meeting supra edge (row t, bit f: the turn from
    // position f into position t is allowed). Internal routing edges and more than 32 meeting supra
    // edges are reported.
    void InitConnectionMatrix();
    // Forbids the turn from position from into position to. Internal routing edges are reported;
    // positions that are not below the number of meeting supra edges are reported and change
    // nothing, and so does a place outside the matrix. The caller writes the node back.
    void ProhibitTurn(int32_t from, int32_t to);

    DB_RECORD_CLASS();
};
