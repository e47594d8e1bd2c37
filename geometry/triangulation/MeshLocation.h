#pragma once

class MeshEl;

// Where a point lies in a triangle mesh.
struct MeshLocation {
    enum Kind {
        // Outside: the element is the border polygon (or the triangle across a constrained edge)
        // and localIndex its edge; a null element means not found.
        OUTSIDE = 0,
        INSIDE = 1,
        ON_EDGE = 2,
        ON_VERTEX = 3,
        // On an edge that is to be split.
        SPLIT_EDGE = 4,
    };

    MeshEl* element = nullptr;
    // An edge index for kinds 2 and 4 (and 0 on a border polygon), a vertex index for kind 3.
    short localIndex = 0;
    int kind = OUTSIDE;

    MeshLocation() = default;
    MeshLocation(MeshEl* element_, int localIndex_, int kind_)
        : element(element_)
        , localIndex(static_cast<short>(localIndex_))
        , kind(kind_)
    {
    }
};
