#pragma once

#include "geometry/containers/Quadtree.h"

// A quadtree node of a VertexQuadtreeGrid. A leaf heads a list of vertex indices chained through
// the grid's next table; an internal node's head names one vertex of its subtree. count is the
// number of vertices in the subtree.
class VertexQuadtree : public Quadtree {
public:
    VertexQuadtree(const BBox2D& box, int level, Quadtree* parent) : Quadtree(box, level, parent) {}

    Quadtree* newInstance(const BBox2D& box, int level, Quadtree* parent) override;

    VertexQuadtree* vertexChild(int i) const { return static_cast<VertexQuadtree*>(child(i)); }
    VertexQuadtree* vertexParent() const { return static_cast<VertexQuadtree*>(parent); }

    int head = -1;
    int count = 0;
};
