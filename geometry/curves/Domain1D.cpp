/*
 * Builds, tests and reads the parameter interval of a curve. The ends are stored in the order
 * given, so a reversed interval stays reversed and only the inside test sorts them.
 */
#include "geometry/curves/Domain1D.h"

#include "geometry/base/ErrorReporting.h"
#include "geometry/curves/ClassicLocaleScope.h"

#include <cmath>
#include <istream>
#include <string>

// The literal, not 2 pi to full precision: stored domains and sample positions depend on it.
Domain1D fullCircleDomain(0.0, 6.28318530718);

Domain1D::Domain1D(double start_, double end_)
{
    if (std::fabs(start_ - end_) < 1e-6) {
        reportError(4, "Domain1D::Domain1D()", "Start and end point are identical");
        return;
    }
    start = start_;
    end = end_;
}

int Domain1D::isInside(double t) const
{
    const double lo = start < end ? start : end;
    const double hi = start < end ? end : start;
    // With ends 1 and 0, lo is 0 and hi is 1, so -0.0000005 still counts as inside.
    return (lo - 1e-6 < t && t < hi + 1e-6) ? 1 : 0;
}

std::istream* Domain1D::read(std::istream& in)
{
    ClassicLocaleScope cLocale(in);
    std::string word;
    in >> word;
    if (!in || word != "Domain1D") {
        reportError(4, "Domain1D::read", "no Domain1D-Info found in file");
        start = 0.0;
        end = 0.0;
        return nullptr;
    }
    double first = 0.0;
    double second = 0.0;
    // Both numbers go into locals first, so a bad second number cannot leave a half-changed
    // interval.
    if (in >> first >> second) {
        start = first;
        end = second;
    }
    return &in;
}
