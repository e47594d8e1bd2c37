/*
 * Projects homogeneous plane points to P2D and handles the text form of space points, which the
 * reader takes back as written.
 */
#include "geometry/base/P3D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/base/P2D.h"

#include <istream>
#include <ostream>

P3D::operator P2D() const
{
    // Tested before the division; (4, 6, 2) passes and gives (2, 3).
    if (std::fabs(z) < epsilon) {
        reportError(4, "P3D::op P2D()", "Can't normalize");
        return P2D();
    }
    return P2D(x / z, y / z);
}

std::ostream& operator<<(std::ostream& os, const P3D& p)
{
    return os << '(' << p.x << ',' << p.y << ',' << p.z << ')';
}

std::istream& operator>>(std::istream& is, P3D& p)
{
    char separator;
    return is >> separator >> p.x >> separator >> p.y >> separator >> p.z >> separator;
}
