/*
 * Gives triangles their type id and ties their allocation to a block pool whose cells are
 * sizeof(MeshEl3) bytes.
 */
#include "geometry/meshes/MeshEl3.h"

#include "geometry/containers/FixedBlockPool.h"

MeshTypeId MeshEl3::getTypeId() const
{
    static const MeshTypeId id("MeshEl3");
    return id;
}

VENTORA_POOLED_NEW_DELETE(MeshEl3)

bool MeshEl3::reservePool(std::size_t count) noexcept
{
    return pooledObjects::reserve(pooledObjects::poolOfSize<sizeof(MeshEl3)>(), count);
}
