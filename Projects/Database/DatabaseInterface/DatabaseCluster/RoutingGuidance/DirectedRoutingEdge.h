#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

class DbRoutingEdge;

// A routing edge together with the sense in which it is travelled: from node A to node B when
// m_directionAB is set, from B to A otherwise. Also the stored element of the routing-edge lists of
// supra routing edges and of the paths of supra node connections.
struct DirectedRoutingEdge {
    dbReference<DbRoutingEdge> m_edge; // the routing edge
    bool m_directionAB = false; // travelled from A to B

    DirectedRoutingEdge() = default;
    // Any non-zero direction means A to B.
    DirectedRoutingEdge(dbReference<DbRoutingEdge> edge, int directionAB)
        : m_edge(edge), m_directionAB(directionAB != 0)
    {
    }

    bool operator==(const DirectedRoutingEdge& other) const
    {
        return m_edge == other.m_edge && m_directionAB == other.m_directionAB;
    }
    bool operator!=(const DirectedRoutingEdge& other) const { return !(*this == other); }

    DB_STRUCT_CLASS();
};
