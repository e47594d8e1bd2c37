/*
 * Writes and reads points as text in one format, so output can be read back.
 */
#include "geometry/base/P2D.h"

#include <istream>
#include <ostream>

std::ostream& operator<<(std::ostream& os, const P2D& p)
{
    return os << '(' << p.x << ',' << p.y << ')';
}

std::istream& operator>>(std::istream& is, P2D& p)
{
    char separator;
    return is >> separator >> p.x >> separator >> p.y >> separator;
}
