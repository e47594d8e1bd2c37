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

    // m_targetId when the supra edge is m_outside; otherwise the id of its position in its supra
    // cluster's m_supraEdges. Ids that the file cannot hold are reported (RoutingOutputId).
    static uint32_t GetTargetId(dbReference<DbSupraRoutingEdge> supraEdge);
    // Creates the run-time indexes on m_exportZone and m_rect, in this order; true only when this call
    // created both.
    static bool CreateIndexes();

    // The routing edge by which the chain leaves the supra node: at node A the first element as
    // stored, at node B the last one reversed. An empty chain, or a node that is neither end, is
    // reported and gives an empty directed edge.
    DirectedRoutingEdge GetLeavingEdge(dbReference<DbSupraRoutingNode> supraNode) const;
    // The routing edge by which the chain arrives at the supra node: at node A the first element
    // reversed, at node B the last one as stored; failures as for GetLeavingEdge.
    DirectedRoutingEdge GetArrivingEdge(dbReference<DbSupraRoutingNode> supraNode) const;
    // The octant of the chain at node A: that of the first routing edge at the end the chain enters
    // it by (m_octantA when it runs from A to B, else m_octantB). An empty chain is reported and
    // gives 0.
    uint8_t GetOctantA() const;
    // The octant of the chain at node B: that of the last routing edge at the end the chain leaves it
    // by (m_octantB when it runs from A to B, else m_octantA). An empty chain is reported and gives 0.
    uint8_t GetOctantB() const;

    DB_RECORD_CLASS();
};
