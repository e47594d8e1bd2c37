#pragma once

#include "geometry/base/P2D.h"
#include "geometry/meshes/NeighbourInfo.h"

#include <cstdint>

// One vertex taking part in an advancing-front triangulation. Nodes of a loop are linked through
// next and prev; the region still to be triangulated lies to the right of every edge node -> next.
struct TriangulateNode {
    int vertex = 0;
    // Column and row (matrix) or cell column and row (grid), set by the search structure.
    int column = 0;
    int row = 0;
    // 1 once the node has been the current best of a third-node search.
    int16_t tested = 0;
    P2D position;
    TriangulateNode* next = nullptr;
    TriangulateNode* prev = nullptr;
    // Neighbours in the node list of the node's grid cell.
    TriangulateNode* cellNext = nullptr;
    TriangulateNode* cellPrev = nullptr;
    // Interior angle of the loop at the node, in degrees (0 to 360).
    double angle = 0.0;
    // The element on the far side of the loop edge node -> next.
    NeighbourInfo neighbour;
    // Bookkeeping of the third-node search: the stamp of the search that found the node on the
    // loop of its front edge.
    unsigned loopStamp = 0;

    TriangulateNode() = default;
    TriangulateNode(int vertex_, const P2D& position_)
        : vertex(vertex_)
        , position(position_)
    {
    }
};

// A boundary edge that triangles must not cross: the vertex indices of its two ends.
struct ConstraintEdge {
    int first = 0;
    int second = 0;
};
