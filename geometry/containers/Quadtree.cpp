/*
 * Splits a node's box into four child nodes and deletes whole subtrees. Children are made through
 * the virtual newInstance, so a derived class gets nodes of its own type. The children pointer is
 * set only when all four nodes exist, which lets the rest of the class tell leaf from internal
 * node by that pointer alone.
 */
#include "geometry/containers/Quadtree.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/containers/FixedBlockPool.h"

#include <new>

namespace {

// The children arrays (four pointers each) come from a pool, as the nodes of the vertex quadtrees
// do.
constexpr std::size_t childArrayBytes = 4 * sizeof(Quadtree*);

Quadtree** newChildArray()
{
    Quadtree** array = static_cast<Quadtree**>(
        pooledObjects::allocate(pooledObjects::poolOfSize<childArrayBytes>(), childArrayBytes));
    if (array) {
        for (int i = 0; i < 4; ++i)
            array[i] = nullptr;
    }
    return array;
}

void deleteChildArray(Quadtree** array)
{
    pooledObjects::release(pooledObjects::poolOfSize<childArrayBytes>(), array, childArrayBytes);
}

} // namespace

Quadtree::Quadtree(const BBox2D& box_, int level_, Quadtree* parent_)
    : box(box_)
    , parent(parent_)
    , level(static_cast<int16_t>(level_))
{
}

Quadtree* Quadtree::newInstance(const BBox2D& childBox, int childLevel, Quadtree* childParent)
{
    return new (std::nothrow) Quadtree(childBox, childLevel, childParent);
}

Quadtree::~Quadtree()
{
    removeChildren();
}

int Quadtree::subdivide(const P2D& s)
{
    // An internal node keeps its present split point; s is ignored and the call still succeeds.
    if (children)
        return 1;
    Quadtree** array = newChildArray();
    if (!array) {
        reportError(4, "Quadtree::subdivide", "Out of memory");
        return 0;
    }
    // The order must match childIndexOf. For a box from (0, 0) to (10, 10) and s = (4, 6), child 2
    // spans (0, 0) to (4, 6), so its maximum corner gives s back to getSplitPoint.
    const BBox2D boxes[4] = {
        BBox2D(P2D(box.min.x, s.y), P2D(s.x, box.max.y)),
        BBox2D(P2D(s.x, s.y), P2D(box.max.x, box.max.y)),
        BBox2D(P2D(box.min.x, box.min.y), P2D(s.x, s.y)),
        BBox2D(P2D(s.x, box.min.y), P2D(box.max.x, s.y)),
    };
    for (int i = 0; i < 4; ++i) {
        array[i] = newInstance(boxes[i], level + 1, this);
        if (!array[i]) {
            reportError(4, "Quadtree::subdivide", "Out of memory");
            // Only the first i nodes exist at this point.
            for (int k = 0; k < i; ++k)
                delete array[k];
            deleteChildArray(array);
            return 0;
        }
    }
    children = array;
    return 1;
}

int Quadtree::subdivide()
{
    return subdivide(P2D((box.min.x + box.max.x) / 2.0, (box.min.y + box.max.y) / 2.0));
}

Quadtree* Quadtree::child(int i) const
{
    return children && i >= 0 && i < 4 ? children[i] : nullptr;
}

void Quadtree::removeChildren()
{
    if (!children)
        return;
    // Each child's destructor removes its own children, so the deletion runs down the whole
    // subtree.
    for (int i = 0; i < 4; ++i)
        delete children[i];
    deleteChildArray(children);
    children = nullptr;
}
