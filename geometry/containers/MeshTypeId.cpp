/*
 * Turns a class name into its index through meshClassTable, and back again.
 */
#include "geometry/containers/MeshTypeId.h"

#include "geometry/containers/ClassNameTable.h"

MeshTypeId::MeshTypeId(const char* className)
    : index(meshClassTable().add(C_Str(className)))
{
}

C_Str MeshTypeId::getName() const
{
    return meshClassTable().getName(index);
}
