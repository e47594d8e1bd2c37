#include "geometry/meshes/MeshEl3.h"

#include "geometry/containers/FixedBlockPool.h"

namespace {

// Never destroyed: triangles may outlive the static objects of the program.
FixedBlockPool& pool()
{
    static FixedBlockPool* instance = new FixedBlockPool(sizeof(MeshEl3));
    return *instance;
}

}  // namespace

MeshTypeId MeshEl3::getTypeId() const
{
    static const MeshTypeId id("MeshEl3");
    return id;
}

void* MeshEl3::operator new(std::size_t size)
{
    if (void* p = operator new(size, std::nothrow))
        return p;
    throw std::bad_alloc();
}

void* MeshEl3::operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return pooledObjects::allocate(pool(), size);
}

void MeshEl3::operator delete(void* p, std::size_t size) noexcept
{
    pooledObjects::release(pool(), p, size);
}

void MeshEl3::operator delete(void* p, const std::nothrow_t&) noexcept
{
    // Only a constructor that throws out of a nothrow new gets here; MeshEl3's never throw.
    operator delete(p, sizeof(MeshEl3));
}
