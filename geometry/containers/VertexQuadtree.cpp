#include "geometry/containers/VertexQuadtree.h"

#include "geometry/containers/FixedBlockPool.h"

namespace {

// Never destroyed: nodes may outlive the static objects of the program.
FixedBlockPool& pool()
{
    static FixedBlockPool* instance = new FixedBlockPool(sizeof(VertexQuadtree));
    return *instance;
}

}  // namespace

Quadtree* VertexQuadtree::newInstance(const BBox2D& box, int level, Quadtree* parent)
{
    return new (std::nothrow) VertexQuadtree(box, level, parent);
}

void* VertexQuadtree::operator new(std::size_t size)
{
    if (void* p = operator new(size, std::nothrow))
        return p;
    throw std::bad_alloc();
}

void* VertexQuadtree::operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return pooledObjects::allocate(pool(), size);
}

void VertexQuadtree::operator delete(void* p, std::size_t size) noexcept
{
    pooledObjects::release(pool(), p, size);
}

void VertexQuadtree::operator delete(void* p, const std::nothrow_t&) noexcept
{
    operator delete(p, sizeof(VertexQuadtree));
}
