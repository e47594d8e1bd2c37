#include "geometry/base/LineSegment2D.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double eps = 1e-6;

// contains() of the segment from start to end with its line l and length.
bool segmentContains(const Line2D& l, const P2D& start, const P2D& end, double length, const P2D& p)
{
    // A degenerate segment has no direction to lie on: the same answer on every call.
    if (std::fabs(l.a) < eps && std::fabs(l.b) < eps && std::fabs(l.c) < eps)
        return false;
    if (l.side(p) != 0)
        return false;
    return ::distance(p, start) <= length + eps && ::distance(p, end) <= length + eps;
}

} // namespace

LineSegment2D::LineSegment2D(const P2D& start_, const P2D& end_)
    : start(start_)
    , end(end_)
    , length(::distance(start_, end_))
{
}

LineSegment2D::LineSegment2D(const LineSegment2D& other)
    : start(other.start)
    , end(other.end)
    , length(other.length)
{
    if (other.line) {
        line = new Line2D(*other.line);
        ownsLine = 1;
    }
}

LineSegment2D& LineSegment2D::operator=(const LineSegment2D& other)
{
    if (this == &other)
        return *this;
    start = other.start;
    end = other.end;
    length = ::distance(start, end);
    dropLine();
    if (other.line) {
        line = new Line2D(*other.line);
        ownsLine = 1;
    }
    return *this;
}

LineSegment2D::~LineSegment2D()
{
    dropLine();
}

void LineSegment2D::dropLine()
{
    if (ownsLine)
        delete line;
    line = nullptr;
    ownsLine = 0;
}

void LineSegment2D::set(const P2D& start_, const P2D& end_)
{
    dropLine();
    start = start_;
    end = end_;
    length = ::distance(start, end);
}

const Line2D* LineSegment2D::getLine() const
{
    if (!line) {
        line = new Line2D(start, end);
        ownsLine = 1;
    }
    return line;
}

int LineSegment2D::side(const P2D& p) const
{
    return getLine()->side(p);
}

bool LineSegment2D::contains(const P2D& p) const
{
    return segmentContains(*getLine(), start, end, length, p);
}

double LineSegment2D::distance(const P2D& point, P2D& nearest) const
{
    const Line2D* l = getLine();
    const double e = l->eval(point);
    const P2D foot(point.x - e * l->a, point.y - e * l->b);
    const double toStart = ::distance(foot, start);
    const double toEnd = ::distance(foot, end);
    if (toStart > length || toEnd > length) {
        nearest = toEnd > toStart ? start : end;
        return ::distance(point, nearest);
    }
    nearest = foot;
    return std::fabs(e);
}

int LineSegment2D::intersects(const LineSegment2D& o) const
{
    if (isDegenerate() || o.isDegenerate())
        return 0;
    return intersects(start, end, o.start, o.end);
}

int LineSegment2D::intersects(const P2D& s0, const P2D& s1, const P2D& o0, const P2D& o1)
{
    const double sLength = ::distance(s0, s1);
    const double oLength = ::distance(o0, o1);
    if (sLength < eps || oLength < eps)
        return 0;
    return intersectsWith(s0, s1, Line2D(s0, s1), sLength, o0, o1, nullptr, oLength);
}

int LineSegment2D::intersects(const P2D& s0, const P2D& s1, const Line2D& ls, double sLength, const P2D& o0,
    const P2D& o1, const Line2D& lo, double oLength)
{
    return intersectsWith(s0, s1, ls, sLength, o0, o1, &lo, oLength);
}

int LineSegment2D::intersects(
    const P2D& s0, const P2D& s1, const Line2D& ls, double sLength, const P2D& o0, const P2D& o1)
{
    return intersectsWith(s0, s1, ls, sLength, o0, o1, nullptr, ::distance(o0, o1));
}

int LineSegment2D::intersectsWith(const P2D& s0, const P2D& s1, const Line2D& ls, double sLength, const P2D& o0,
    const P2D& o1, const Line2D* oLine, double oLength)
{
    if (sLength < eps || oLength < eps)
        return 0;
    const double a1 = ls.eval(o0);
    const double a2 = ls.eval(o1);
    // Both ends of o beyond 1e-5 on one side of s's line: no end lies on the other segment (every
    // point of o keeps more than 1e-5 - 2e-6 from s's line, the ends of s lie on it), and there is
    // no crossing. Decided here before the four containment tests, as most pairs that a
    // visibility test tries are (front method 2 on the benchmark domain: a quarter fewer
    // instructions); not for coordinates so large that the rounding of the line values reaches
    // the margin.
    const double far = 1e-5;
    if ((a1 > far && a2 > far) || (a1 < -far && a2 < -far)) {
        double m = 0.0;
        for (const double c : { s0.x, s0.y, s1.x, s1.y, o0.x, o0.y, o1.x, o1.y })
            m = std::fabs(c) > m ? std::fabs(c) : m;
        if (m < 1e6)
            return 0;
    }
    const Line2D lo = oLine ? *oLine : Line2D(o0, o1);
    const double b1 = lo.eval(s0);
    const double b2 = lo.eval(s1);

    const bool touches = segmentContains(ls, s0, s1, sLength, o0) || segmentContains(ls, s0, s1, sLength, o1)
        || segmentContains(lo, o0, o1, oLength, s0) || segmentContains(lo, o0, o1, oLength, s1);
    if (std::fabs(a1) < eps && std::fabs(a2) < eps && std::fabs(b1) < eps && std::fabs(b2) < eps && touches)
        return 3;
    if (touches)
        return 2;
    if (a1 * a2 >= -1e-12)
        return 0;
    return b1 * b2 < -1e-12 ? 1 : 0;
}

P2D LineSegment2D::intersection(const LineSegment2D& o, int& kind) const
{
    kind = intersects(o);
    if (kind == 0)
        return P2D();
    if (contains(o.start))
        return o.start;
    if (contains(o.end))
        return o.end;
    if (o.contains(start))
        return start;
    if (o.contains(end))
        return end;
    int lineKind = 0;
    return getLine()->intersect(*o.getLine(), lineKind);
}
