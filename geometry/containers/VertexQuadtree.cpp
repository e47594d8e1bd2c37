#include "geometry/containers/VertexQuadtree.h"

#include <new>

Quadtree* VertexQuadtree::newInstance(const BBox2D& box, int level, Quadtree* parent)
{
    return new (std::nothrow) VertexQuadtree(box, level, parent);
}
