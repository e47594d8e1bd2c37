/*
 * Evaluates a full circle in closed form and converts it to and from text. The inherited interval
 * serves only the parameter net here, while the box covers the whole circle. A new circle has
 * radius 0, which the net refuses, so read normally comes first.
 */
#include "geometry/curves/Circle2D.h"

#include "geometry/base/BBox2D.h"
#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P2D.h"
#include "geometry/curves/ClassicLocaleScope.h"
#include "geometry/curves/CurveNumerics.h"
#include "geometry/curves/Domain1D.h"
#include "geometry/meshes/Polygon1D.h"

#include <cmath>
#include <istream>
#include <ostream>
#include <string>

Circle2D::Circle2D()
    : ParamCurve2D(&fullCircleDomain)
{
}

GeoObjectTypeId Circle2D::getTypeId() const
{
    static const GeoObjectTypeId id("Circle2D");
    return id;
}

P2D Circle2D::getPoint(double t) const
{
    return P2D(center.x + radius * std::cos(t), center.y + radius * std::sin(t));
}

Polygon1D* Circle2D::getAdapParamNet(double tolerance) const
{
    const char* where = "Circle2D::getAdapParamNet";
    if (!hasDomain(where))
        return nullptr;
    // Written as a negation so that a NaN radius is refused too.
    if (!(radius > 0.0)) {
        reportError(4, where, "Radius is not positive");
        return nullptr;
    }
    if (tolerance < 1e-6)
        tolerance = radius * 0.01;
    // Keeps the quotient below at -1 or more, where acos is defined; a tolerance of exactly 2
    // radius gives theta = pi.
    if (tolerance > 2.0 * radius) {
        reportError(4, where, "Tolerance exceeds the diameter");
        return nullptr;
    }
    // Half the angle of an arc whose chord lies at distance tolerance from it.
    const double theta = std::acos((radius - tolerance) / radius);
    // A theta that rounds to 0 makes the count infinite or NaN, which makeParamNet refuses.
    const double count = std::trunc(std::fabs(domain->end - domain->start) / (2.0 * theta) + 1.0);
    return curve_numerics::makeParamNet(domain->start, domain->end, count, where);
}

BBox2D Circle2D::getBoundingBox2D() const
{
    return BBox2D(P2D(center.x - radius, center.y - radius), P2D(center.x + radius, center.y + radius));
}

void Circle2D::write(std::ostream& out) const
{
    ClassicLocaleScope cLocale(out);
    out << "Circle2D" << std::endl;
    out << center << " " << radius << std::endl;
}

int Circle2D::read(std::istream& in)
{
    ClassicLocaleScope cLocale(in);
    std::string word;
    if (!(in >> word) || word != "Circle2D")
        return 0;
    P2D c;
    double r = 0.0;
    // Parsed into locals, so a failed read leaves centre and radius as they were.
    if (!(in >> c >> r))
        return 0;
    center = c;
    radius = r;
    return 1;
}

void Circle2D::normalizeGeometry(const P2D& origin, double scale)
{
    // scale must not be 0. With origin (1, 1) and scale 2, centre (5, 3) and radius 4 become (2,
    // 1) and 2.
    center = P2D((center.x - origin.x) / scale, (center.y - origin.y) / scale);
    radius /= scale;
}
