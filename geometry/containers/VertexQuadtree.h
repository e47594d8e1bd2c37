#pragma once

#include "geometry/containers/Quadtree.h"

#include <cstddef>
#include <new>

// A quadtree node of a VertexQuadtreeGrid. A leaf heads a list of vertex indices chained through
// the grid's next table; an internal node's head names one vertex of its subtree. count is the
// number of vertices in the subtree.
class VertexQuadtree : public Quadtree {
public:
    VertexQuadtree(const BBox2D& box, int level, Quadtree* parent)
        : Quadtree(box, level, parent)
    {
    }

    Quadtree* newInstance(const BBox2D& box, int level, Quadtree* parent) override;

    // Nodes come from a pool of their own, like triangles (FixedBlockPool): a quadtree over 10^7
    // points has a million of them.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* p, std::size_t size) noexcept;
    static void operator delete(void* p, const std::nothrow_t&) noexcept;

    VertexQuadtree* vertexChild(int i) const { return static_cast<VertexQuadtree*>(child(i)); }
    VertexQuadtree* vertexParent() const { return static_cast<VertexQuadtree*>(parent); }

    int head = -1;
    int count = 0;
};
