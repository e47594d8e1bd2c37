/*
 * Supplies the quadrilateral's type id from one function-local static shared by all instances.
 */
#include "geometry/meshes/MeshEl4.h"

MeshTypeId MeshEl4::getTypeId() const
{
    static const MeshTypeId id("MeshEl4");
    return id;
}
