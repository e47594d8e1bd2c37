#include "geometry/base/Line2D.h"

#include <cmath>

namespace {
constexpr double eps = 1e-6;
}

P2D Line2D::intersect(const Line2D& other, int& kind) const
{
    const double d = a * other.b - b * other.a;
    if (std::fabs(d) < eps) {
        kind = std::fabs(other.c - c) <= eps ? 3 : 0;
        return P2D();
    }
    kind = 1;
    return P2D((b * other.c - other.b * c) / d, (other.a * c - a * other.c) / d);
}

bool collinear(const P2D& a, const P2D& b, const P2D& c)
{
    const double ab = getSquaredDistance(a, b);
    const double ac = getSquaredDistance(a, c);
    const double bc = getSquaredDistance(b, c);
    // The pair farthest apart spans the line; on ties (a, c) wins over (b, c), both over (a, b).
    if (ac >= bc && ac >= ab)
        return Line2D(a, c).side(b) == 0;
    if (bc >= ab)
        return Line2D(b, c).side(a) == 0;
    return Line2D(a, b).side(c) == 0;
}

int Line2D::sideOfBuiltLine(const P2D& p, const P2D& q, const P2D& x)
{
    return Line2D(p, q).side(x);
}
