#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"

class DbRoutingEdge;
class DbRoutingNode;

// Accumulates the attributes of a supra routing edge while its chain of routing edges grows: the
// length, the flags (any edge's toll, ferry, ... sets them; any edge without pedestrians, paving or
// full digitising clears them), the rectangle and the mean speeds per direction, weighted by time.
// Node A of the supra edge is the chain's start node.
//
// Routing edges are read through cursors of their own (dbException); failed checks go to the
// assertion handler.
class SupraRoutingEdgeProxy {
public:
    SupraRoutingEdgeProxy() = default;

    // Starts a new supra edge with the routing edge, entered at node (one of its ends).
    void Start(dbReference<DbRoutingEdge> edge, dbReference<DbRoutingNode> node);
    // Appends the routing edge, entered at node.
    void AddRoutingEdge(dbReference<DbRoutingEdge> edge, dbReference<DbRoutingNode> node);

    DbSupraRoutingEdge& GetRecord() { return m_record; }
    double GetSpeedAtoB() const { return m_speedAtoB; }
    double GetSpeedBtoA() const { return m_speedBtoA; }

private:
    DbSupraRoutingEdge m_record;
    double m_speedAtoB = 0.0; // running means, in the supra edge's own direction
    double m_speedBtoA = 0.0;
};
