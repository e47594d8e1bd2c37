#include "geometry/base/LineSegment2D.h"

#include <cmath>

namespace {
constexpr double eps = 1e-6;
}

LineSegment2D::LineSegment2D(const P2D& start_, const P2D& end_)
    : start(start_), end(end_), length(::distance(start_, end_))
{
}

LineSegment2D::LineSegment2D(const LineSegment2D& other)
    : start(other.start), end(other.end), length(other.length)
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
    const Line2D* l = getLine();
    // A degenerate segment has no direction to lie on: the same answer on every call.
    if (std::fabs(l->a) < eps && std::fabs(l->b) < eps && std::fabs(l->c) < eps)
        return false;
    if (l->side(p) != 0)
        return false;
    return ::distance(p, start) <= length + eps && ::distance(p, end) <= length + eps;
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
    const Line2D* ls = getLine();
    const Line2D* lo = o.getLine();
    const double a1 = ls->eval(o.start);
    const double a2 = ls->eval(o.end);
    const double b1 = lo->eval(start);
    const double b2 = lo->eval(end);

    const bool touches = contains(o.start) || contains(o.end) || o.contains(start) || o.contains(end);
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
