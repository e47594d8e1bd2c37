#include "geometry/meshes/MeshEl3.h"

MeshTypeId MeshEl3::getTypeId() const
{
    static const MeshTypeId id("MeshEl3");
    return id;
}
