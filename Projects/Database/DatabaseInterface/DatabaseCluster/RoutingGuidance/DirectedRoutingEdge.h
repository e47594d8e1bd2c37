#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;
class DbRoutingNode;

// A routing edge together with the sense in which it is travelled: from node A to node B when
// m_directionAB is set, from B to A otherwise. Also the stored element of the routing-edge lists of
// supra routing edges and of the paths of supra node connections.
//
// The graph walks read the edge and its nodes through cursors of their own; a null or unknown edge
// raises dbException. Failed checks go to the assertion handler.
struct DirectedRoutingEdge {
    dbReference<DbRoutingEdge> m_edge; // the routing edge
    bool m_directionAB = false; // travelled from A to B

    DirectedRoutingEdge() = default;
    // Any non-zero direction means A to B.
    DirectedRoutingEdge(dbReference<DbRoutingEdge> edge, int directionAB)
        : m_edge(edge)
        , m_directionAB(directionAB != 0)
    {
    }

    bool operator==(const DirectedRoutingEdge& other) const
    {
        return m_edge == other.m_edge && m_directionAB == other.m_directionAB;
    }
    bool operator!=(const DirectedRoutingEdge& other) const { return !(*this == other); }

    // The node the edge is entered at (m_nodeA from A to B, else m_nodeB) and the node it leaves by.
    dbReference<DbRoutingNode> GetStartNode() const;
    dbReference<DbRoutingNode> GetEndNode() const;
    // The bearing at the start node over maxMetres (DbRoutingEdge::GetBearing of that end).
    double GetBearing(int32_t maxMetres) const;
    // The bearing from the start point of the directed edge (the first point of its first guidance
    // edge, or the last point of its last one) to the point, in radians in [0, 2 pi), clockwise from
    // north. The start point itself, and an edge without a start point, are reported and give pi / 2.
    double GetBearingTo(int32_t x, int32_t y) const;
    // Appends the directed edges that may follow this one at its end node, each travelled away from
    // that node, in the order of the node's meeting edges: those into which the node allows the turn,
    // without the edge itself when skipSelf is set and without clones when skipClones is set. Returns
    // the number of elements in the array afterwards; the array is not emptied first.
    int32_t GetSuccessors(dbArray<DirectedRoutingEdge>& successors, bool skipSelf, bool skipClones) const;
    // The same for the directed edges that may precede this one at its start node, each travelled
    // towards that node.
    int32_t GetPredecessors(dbArray<DirectedRoutingEdge>& predecessors, bool skipSelf, bool skipClones) const;

    DB_STRUCT_CLASS();
};
