/*
 * Supplies the type id of plane curves and default end points at the origin, which subclasses
 * override.
 */
#include "geometry/curves/CurveWithBorder2D.h"

#include "geometry/base/P2D.h"

GeoObjectTypeId CurveWithBorder2D::getTypeId() const
{
    static const GeoObjectTypeId id("CurveWithBorder2D");
    return id;
}

P2D CurveWithBorder2D::getStartPoint() const
{
    return P2D();
}

P2D CurveWithBorder2D::getEndPoint() const
{
    return P2D();
}
