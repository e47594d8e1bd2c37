#pragma once

#include <iosfwd>

class ParamCurve2D;

// Reads one plane curve of any kind from its text form (circle, B-spline, segment or polyline, tried
// in that order, the stream set back before each). A circle comes back over fullCircleDomain, the
// others without an interval. Null, with the stream back where it was, when none reads; the caller
// owns the result.
ParamCurve2D* readCurve2D(std::istream& in);
