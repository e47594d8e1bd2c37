/*
 * Grows and measures rectangles, widening to 64 bits before adding or subtracting so that
 * coordinates at the 32-bit limits do not overflow.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"

#include <algorithm>
#include <cstdlib>

void BoundingRect::Extend(const BoundingRect& other)
{
    if (IsValid() && !IsEmpty()) {
        left = std::min(left, other.left);
        bottom = std::min(bottom, other.bottom);
        right = std::max(right, other.right);
        top = std::max(top, other.top);
    } else {
        *this = other;
    }
}

int64_t BoundingRect::Width() const
{
    // Both edges count: left 10 and right 12 give 3, equal edges give 1.
    return std::llabs(static_cast<int64_t>(right) - left) + 1;
}

int64_t BoundingRect::Height() const
{
    return std::llabs(static_cast<int64_t>(top) - bottom) + 1;
}

double BoundingRect::CenterX() const
{
    // Halved before the conversion to double, so -3 and 0 give -1, not -1.5.
    return static_cast<double>((static_cast<int64_t>(left) + right) / 2);
}

double BoundingRect::CenterY() const
{
    return static_cast<double>((static_cast<int64_t>(top) + bottom) / 2);
}
