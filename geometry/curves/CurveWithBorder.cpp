/*
 * Supplies the type id of space curves and default end points at the origin, which subclasses
 * override.
 */
#include "geometry/curves/CurveWithBorder.h"

#include "geometry/base/P3D.h"

GeoObjectTypeId CurveWithBorder::getTypeId() const
{
    static const GeoObjectTypeId id("CurveWithBorder");
    return id;
}

P3D CurveWithBorder::getStartPoint() const
{
    return P3D();
}

P3D CurveWithBorder::getEndPoint() const
{
    return P3D();
}
