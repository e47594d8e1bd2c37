/*
 * Registers the class name, or finds it, and keeps its index.
 */
#include "geometry/containers/GeoObjectTypeId.h"

#include "geometry/containers/ClassNameTable.h"

GeoObjectTypeId::GeoObjectTypeId(const char* className)
    : index(geoObjectClassTable().add(C_Str(className)))
{
}
