/*
 * Gives the sort of the border points its order, moving on to the next field only while the
 * earlier ones are equal.
 */
#include "Projects/QVXCreator/OverallGDFConnector/GDFBorderPoint.h"

namespace {

int CompareValues(int32_t a, int32_t b)
{
    // Compared rather than subtracted, because 2147483647 minus a negative coordinate would
    // overflow.
    return a < b ? -1 : a > b ? 1 : 0;
}

} // namespace

int GDFBorderPoint::Compare(GDFBorderPoint* const* first, GDFBorderPoint* const* second)
{
    const GDFBorderPoint& a = **first;
    const GDFBorderPoint& b = **second;
    if (const int x = CompareValues(a.m_x, b.m_x))
        return x;
    if (const int y = CompareValues(a.m_y, b.m_y))
        return y;
    return CompareValues(a.m_level, b.m_level);
}
