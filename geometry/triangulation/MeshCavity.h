#pragma once

#include "geometry/containers/PtrArray.h"

class MeshEl;

// The triangles that an insertion (or removal) replaces, and the boundary of the hole they leave.
class MeshCavity {
public:
    enum Kind {
        NONE = 0, // insertion impossible
        STAR = 1, // star cavity around a new vertex
        CHANNEL = 2, // the triangles crossed by a forced edge
        EDGE = 3, // the cavity of a refined edge
        REMOVAL = 4, // the hole of a removed vertex
    };

    explicit MeshCavity(short kind = NONE);
    MeshCavity(const MeshCavity& other) = default;
    MeshCavity& operator=(const MeshCavity& other) = default;

    // Empties both lists (keeping their room) and resets the rest; the kind becomes the given one.
    void clear(short newKind = NONE);

    // The triangles of the cavity.
    PtrArray elements;
    // NeighbourInfo pointers: each points from inside the cavity to the element outside it (or from
    // the border polygon to the triangle inside), in fan order.
    PtrArray borderEdges;
    int firstBorderEdge = -1;
    int lastBorderEdge = -1;
    int borderEdgeCount = -1;
    int constrainedFrom = -1;
    int constrainedTo = -1;
    // The border polygon that the cavity touches, or null.
    MeshEl* borderElement = nullptr;
    short kind = NONE;
};
