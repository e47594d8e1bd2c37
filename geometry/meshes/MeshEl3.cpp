#include "geometry/meshes/MeshEl3.h"

#include "geometry/containers/FixedBlockPool.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool pooled = false;
#else
constexpr bool pooled = true;
#endif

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
    // A class derived from MeshEl3 is larger: the general allocator serves it.
    if (!pooled || size != sizeof(MeshEl3))
        return ::operator new(size, std::nothrow);
    return pool().allocate();
}

void MeshEl3::operator delete(void* p, std::size_t size) noexcept
{
    if (!pooled || size != sizeof(MeshEl3))
        ::operator delete(p);
    else
        pool().release(p);
}

void MeshEl3::operator delete(void* p, const std::nothrow_t&) noexcept
{
    // Only a constructor that throws out of a nothrow new gets here; MeshEl3's never throw.
    operator delete(p, sizeof(MeshEl3));
}

std::size_t MeshEl3::getPooledCount()
{
    return pooled ? pool().getLiveCount() : 0;
}

std::size_t MeshEl3::getPoolBytes()
{
    return pooled ? pool().getChunkBytes() : 0;
}
