/*
 * Classifies and measures points against a segment of space. getLine() builds the Line3D on
 * demand; contains() and distance() take the perpendicular foot from it and compare the foot's
 * distances to both ends with the stored length, and getParam() asks contains() first. The cached
 * line is mutable, so even a const call may write to the object.
 */
#include "geometry/base/LineSegment3D.h"

namespace {
constexpr double eps = 1e-6;
}

LineSegment3D::LineSegment3D(const P3D& start_, const P3D& end_)
    : start(start_)
    , end(end_)
    , length(::distance(start_, end_))
{
}

// Both bases are default-constructed, so no RefCounter or UlvexMailbox state comes over from
// other.
LineSegment3D::LineSegment3D(const LineSegment3D& other)
    : RefCounter()
    , UlvexMailbox()
    , start(other.start)
    , end(other.end)
    , length(other.length)
{
    if (other.line) {
        line = new Line3D(*other.line);
        ownsLine = 1;
    }
}

LineSegment3D& LineSegment3D::operator=(const LineSegment3D& other)
{
    // Without this test dropLine() would delete the very line that is copied next.
    if (this == &other)
        return *this;
    start = other.start;
    end = other.end;
    dropLine();
    if (other.line) {
        line = new Line3D(*other.line);
        ownsLine = 1;
    }
    length = ::distance(start, end);
    return *this;
}

LineSegment3D::~LineSegment3D()
{
    dropLine();
}

void LineSegment3D::dropLine()
{
    if (ownsLine)
        delete line;
    line = nullptr;
    ownsLine = 0;
}

P3D LineSegment3D::getPoint(int k) const
{
    if (k == 0)
        return start;
    if (k == 1)
        return end;
    return P3D();
}

const Line3D* LineSegment3D::getLine() const
{
    if (!line) {
        line = new Line3D(start, end);
        ownsLine = 1;
    }
    return line;
}

int LineSegment3D::contains(const P3D& p) const
{
    P3D foot;
    if (getLine()->distance(p, foot) >= eps)
        return 0;
    const double s = ::distance(foot, start);
    const double e = ::distance(foot, end);
    // Ends are tested before the inside. With length 10, a foot at 9.9999995 or 10.0000005 gives
    // 2, one at 5 gives 1, and one at 12 gives 0.
    if (s <= length + eps && e <= length + eps && (s < eps || e < eps))
        return 2;
    if (s <= length - eps && e <= length - eps)
        return 1;
    return 0;
}

double LineSegment3D::getParam(const P3D& p) const
{
    if (contains(p) == 0)
        return -1.0;
    // A segment of no length has its one point at parameter 0.
    if (length <= 0.0)
        return 0.0;
    // Can exceed 1 by a hair, since contains() accepts points slightly past the end.
    return ::distance(p, start) / length;
}

double LineSegment3D::distance(const P3D& point, P3D& nearest, int& inside) const
{
    P3D foot;
    const double toLine = getLine()->distance(point, foot);
    const double s = ::distance(foot, start);
    const double e = ::distance(foot, end);
    // A foot on the line is between the ends exactly when neither distance exceeds the length.
    // With length 10, a foot at 13 has s = 13 and e = 3, so end is nearest.
    if (s <= length && e <= length) {
        nearest = foot;
        inside = 1;
        return toLine;
    }
    nearest = e > s ? start : end;
    inside = 0;
    return ::distance(point, nearest);
}

double LineSegment3D::distance(const P3D& point, P3D& nearest) const
{
    int inside = 0;
    return distance(point, nearest, inside);
}
