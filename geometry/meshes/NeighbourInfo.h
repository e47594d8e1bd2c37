#pragma once

class MeshEl;

// The link across one edge of a mesh element: the element on the other side (not owned), that
// element's index of the same edge, and the constrained flag (1 for an edge that triangulations
// must keep).
struct NeighbourInfo {
    MeshEl* element = nullptr;
    int edge = 0;
    short constrained = 0;

    void clear()
    {
        element = nullptr;
        edge = 0;
        constrained = 0;
    }
    void set(int edge_, MeshEl* element_, short constrained_)
    {
        element = element_;
        edge = edge_;
        constrained = constrained_;
    }
};
