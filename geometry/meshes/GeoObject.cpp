/*
 * Supplies the type id, built once on the first call.
 */
#include "geometry/meshes/GeoObject.h"

GeoObjectTypeId GeoObjectWithBorder::getTypeId() const
{
    static const GeoObjectTypeId id("GeoObjectWithBorder");
    return id;
}
