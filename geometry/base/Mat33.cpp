/*
 * Builds the identity or a plane rotation, whose third row and column stay the identity's.
 */
#include "geometry/base/Mat33.h"

#include <cmath>

Mat33::Mat33()
    : m { { 1, 0, 0 }, { 0, 1, 0 }, { 0, 0, 1 } }
{
}

Mat33::Mat33(double angle)
    : Mat33()
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    m[0][0] = c;
    m[0][1] = -s;
    m[1][0] = s;
    m[1][1] = c;
}
