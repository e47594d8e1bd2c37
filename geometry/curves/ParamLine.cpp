/*
 * Evaluates a space segment by linear interpolation, replacing the base's adaptive sampling with
 * two fixed parameters.
 */
#include "geometry/curves/ParamLine.h"

#include "geometry/base/AffinComb.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/meshes/Polygon1D.h"

GeoObjectTypeId ParamLine::getTypeId() const
{
    static const GeoObjectTypeId id("ParamLine");
    return id;
}

P3D ParamLine::getPoint(double t) const
{
    if (!hasDomain("ParamLine::getPoint"))
        return P3D();
    // On an interval from 0 to 4, t = 1 gives u = 0.25, a quarter of the way to endPoint.
    const double u = t / (domain->end - domain->start);
    return AffinComb(endPoint, u, startPoint);
}

Polygon1D* ParamLine::getAdapParamNet(double) const
{
    Polygon1D* params = new Polygon1D(2, 1);
    params->setCoord(0, 0.0);
    params->setCoord(1, 1.0);
    return params;
}
