/*
 * Turns a homogeneous point into an ordinary one: (2, 4, 6, 2) becomes (1, 2, 3).
 */
#include "geometry/base/P4D.h"

#include "geometry/base/ErrorReporting.h"

#include <cmath>

P4D::operator P3D() const
{
    if (std::fabs(w) < epsilon) {
        reportError(4, "P4D::op P3D()", "Can't normalize");
        return P3D();
    }
    return P3D(x / w, y / w, z / w);
}
