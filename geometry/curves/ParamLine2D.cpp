/*
 * Evaluates, stores and rescales a plane segment given by its two end points. It creates its own
 * unit interval, so it can be evaluated right after construction. The text form holds only the
 * points, so reading one leaves the interval as it was.
 */
#include "geometry/curves/ParamLine2D.h"

#include "geometry/base/AffinComb.h"
#include "geometry/base/BBox2D.h"
#include "geometry/base/P2D.h"
#include "geometry/curves/ClassicLocaleScope.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/meshes/Polygon1D.h"

#include <istream>
#include <ostream>
#include <string>

ParamLine2D::ParamLine2D(const P2D& a, const P2D& b)
    : startPoint(a)
    , endPoint(b)
{
    // The curve's own interval: no reference added, so it goes with the curve.
    domain = new Domain1D();
}

GeoObjectTypeId ParamLine2D::getTypeId() const
{
    static const GeoObjectTypeId id("ParamLine2D");
    return id;
}

P2D ParamLine2D::getPoint(double t) const
{
    if (!hasDomain("ParamLine2D::getPoint"))
        return P2D();
    // On the initial interval u equals t; on one from 0 to 4, t = 1 gives 0.25.
    const double u = t / (domain->end - domain->start);
    return AffinComb(endPoint, u, startPoint);
}

Polygon1D* ParamLine2D::getAdapParamNet(double) const
{
    Polygon1D* params = new Polygon1D(2, 1);
    params->setCoord(0, 0.0);
    params->setCoord(1, 1.0);
    return params;
}

double ParamLine2D::getMaxDerivation(double, double&) const
{
    // A line has no second derivative. Step stays unwritten, and getParamNet does not use it when
    // the result is 0.
    return 0.0;
}

BBox2D ParamLine2D::getBoundingBox2D() const
{
    return BBox2D(startPoint, endPoint);
}

void ParamLine2D::write(std::ostream& out) const
{
    ClassicLocaleScope cLocale(out);
    out << "ParamLine2D" << std::endl;
    out << getStartPoint() << " " << getEndPoint() << std::endl;
}

int ParamLine2D::read(std::istream& in)
{
    ClassicLocaleScope cLocale(in);
    std::string word;
    if (!(in >> word) || word != "ParamLine2D")
        return 0;
    P2D a;
    P2D b;
    // Both points are parsed before either is stored, so bad input keeps the old segment.
    if (!(in >> a >> b))
        return 0;
    startPoint = a;
    endPoint = b;
    return 1;
}

void ParamLine2D::normalizeGeometry(const P2D& origin, double scale)
{
    // With origin (1, 1) and scale 2, the point (5, 3) becomes (2, 1).
    startPoint = P2D((startPoint.x - origin.x) / scale, (startPoint.y - origin.y) / scale);
    endPoint = P2D((endPoint.x - origin.x) / scale, (endPoint.y - origin.y) / scale);
}
