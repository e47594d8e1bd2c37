/*
 * Owns a fixed-length array of knots and checks each access against its count. A failed or empty
 * construction leaves the count at 0, which makes the accessors report instead of touching the
 * null array.
 */
#include "geometry/curves/Knots1D.h"

#include "geometry/base/ErrorReporting.h"

#include <new>

Knots1D::Knots1D(int n)
{
    if (n < 0) {
        reportError(4, "Knots1D::Knots1D", "Negative number of knots");
        return;
    }
    if (n == 0)
        return;
    // The trailing parentheses zero the knots, and nothrow turns exhausted memory into a null
    // pointer that can be reported.
    values = new (std::nothrow) double[n]();
    if (!values) {
        reportError(7, "Knots1D::Knots1D", "Out of memory");
        return;
    }
    // Set last, so a nonzero count implies an allocated array.
    count = n;
}

Knots1D::~Knots1D()
{
    delete[] values;
}

void Knots1D::setKnot(int i, double value)
{
    if (i < 0 || i >= count) {
        reportError(7, "Knots1D::setKnot", "Range Check Error");
        return;
    }
    values[i] = value;
}

double Knots1D::getKnot(int i) const
{
    if (i < 0 || i >= count) {
        reportError(7, "Knots1D::getKnot", "Range Check Error");
        return 0.0;
    }
    return values[i];
}

double Knots1D::getStartPoint() const
{
    if (count == 0) {
        reportError(7, "Knots1D::getStartPoint", "Range Check Error");
        return 0.0;
    }
    return values[0];
}

double Knots1D::getEndPoint() const
{
    if (count == 0) {
        reportError(7, "Knots1D::getEndPoint()", "Range Check Error");
        return 0.0;
    }
    return values[count - 1];
}
