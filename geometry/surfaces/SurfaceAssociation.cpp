/*
 * Sets point and flag together, so a stored (0, 0) counts as set.
 */
#include "geometry/surfaces/SurfaceAssociation.h"

void SurfaceAssociation::setP2D(const P2D& p)
{
    point = p;
    pointSet = 1;
}
