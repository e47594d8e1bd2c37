/*
 * Lets subdivide create children of this class, and defines its pooled allocation operators.
 */
#include "geometry/containers/VertexQuadtree.h"

#include "geometry/containers/FixedBlockPool.h"

Quadtree* VertexQuadtree::newInstance(const BBox2D& box, int level, Quadtree* parent)
{
    return new (std::nothrow) VertexQuadtree(box, level, parent);
}

VENTORA_POOLED_NEW_DELETE(VertexQuadtree)
