/*
 * Relates a segment to a point, a rectangle or another segment, mostly with integer products and
 * their signs. Apart from BoundingRect, the methods first copy the end points into local Points
 * through Of and compute on those copies. ClipToRect alone changes the segment, and it writes back
 * only once the outcome is known. It and ProjectPoint store coordinates through Move, so the flag
 * of the receiving point survives.
 */
#include "Projects/WkCommon/Geometry/MapMercatorLine.h"

#include "Projects/WkCommon/Geometry/IntegerGeometry.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <cmath>

using IntegerGeometry::InBox;
using IntegerGeometry::Of;
using IntegerGeometry::Orientation;
using IntegerGeometry::Point;

namespace {

enum OutCode { kLeft = 1, kRight = 2, kBelow = 4, kAbove = 8 };

// The comparisons are strict, so a point on the border counts as inside. In a rectangle from 0 to
// 10 on both axes, (12, 15) gets kRight | kAbove = 10.
int OutCodeOf(const Point& p, const WkRect& rect)
{
    int code = 0;
    if (p.x < rect.left)
        code |= kLeft;
    else if (p.x > rect.right)
        code |= kRight;
    if (p.y < rect.bottom)
        code |= kBelow;
    else if (p.y > rect.top)
        code |= kAbove;
    return code;
}

// The point where the segment from a to b meets the border line that out-code bit lies beyond.
Point OntoBorder(const Point& a, const Point& b, int code, const WkRect& rect)
{
    // The end b must not lie beyond the same border as a, otherwise the divisor could be 0. Above
    // and below come first, so a corner case leaves its x side to the next step. From (12, 15) to
    // (5, 5) with top 10, x is 12 + 35 / -10 = 9, as the quotient truncates to -3.
    if (code & kAbove)
        return Point { a.x + (b.x - a.x) * (rect.top - a.y) / (b.y - a.y), rect.top };
    if (code & kBelow)
        return Point { a.x + (b.x - a.x) * (rect.bottom - a.y) / (b.y - a.y), rect.bottom };
    if (code & kRight)
        return Point { rect.right, a.y + (b.y - a.y) * (rect.right - a.x) / (b.x - a.x) };
    return Point { rect.left, a.y + (b.y - a.y) * (rect.left - a.x) / (b.x - a.x) };
}

void Move(WkPolygonPoint& point, const Point& to)
{
    point.SetX(static_cast<int32_t>(to.x));
    point.SetY(static_cast<int32_t>(to.y));
}

} // namespace

int64_t MapMercatorLine::SquaredLength() const
{
    const Point a = Of(m_p1);
    const Point b = Of(m_p2);
    return (b.x - a.x) * (b.x - a.x) + (b.y - a.y) * (b.y - a.y);
}

WkRect MapMercatorLine::BoundingRect() const
{
    // The rectangle has y upwards, so top takes the larger y.
    return WkRect(std::min(m_p1.GetX(), m_p2.GetX()), std::max(m_p1.GetY(), m_p2.GetY()),
        std::max(m_p1.GetX(), m_p2.GetX()), std::min(m_p1.GetY(), m_p2.GetY()));
}

bool MapMercatorLine::ContainsPoint(const WkPolygonPoint& point) const
{
    const Point a = Of(m_p1);
    const Point b = Of(m_p2);
    if (a.x != b.x && a.y != b.y) {
        WK_ASSERTION_FAILED();
        return false;
    }
    // An axis-parallel segment fills its own bounding box, so the box test is exact here; for a
    // slanted one it would accept points off the line.
    return InBox(a, b, Of(point));
}

uint32_t MapMercatorLine::Intersect(const MapMercatorLine& other) const
{
    const Point p1 = Of(m_p1);
    const Point p2 = Of(m_p2);
    const Point q1 = Of(other.m_p1);
    const Point q2 = Of(other.m_p2);
    // Strict comparisons let boxes that merely touch go on to the exact tests.
    if (std::max(p1.x, p2.x) < std::min(q1.x, q2.x) || std::max(q1.x, q2.x) < std::min(p1.x, p2.x)
        || std::max(p1.y, p2.y) < std::min(q1.y, q2.y) || std::max(q1.y, q2.y) < std::min(p1.y, p2.y))
        return 0;

    // Sides of this segment's ends relative to the other's line, and the other way round.
    const int d1 = Orientation(q1, q2, p1);
    const int d2 = Orientation(q1, q2, p2);
    const int d3 = Orientation(p1, p2, q1);
    const int d4 = Orientation(p1, p2, q2);

    uint32_t result = 0;
    if (d1 == 0 && InBox(q1, q2, p1))
        result |= kP1OnOther;
    if (d2 == 0 && InBox(q1, q2, p2))
        result |= kP2OnOther;
    if (d3 == 0 && InBox(p1, p2, q1))
        result |= kOtherP1OnThis;
    if (d4 == 0 && InBox(p1, p2, q2))
        result |= kOtherP2OnThis;
    if (p1 == q1)
        result |= kP1IsOtherP1;
    if (p1 == q2)
        result |= kP1IsOtherP2;
    if (p2 == q1)
        result |= kP2IsOtherP1;
    if (p2 == q2)
        result |= kP2IsOtherP2;
    // An end on the other's line has side 0, which makes a product 0, so touching is no crossing.
    // (0, 0)-(4, 4) against (0, 4)-(4, 0) gives sides -1, 1, 1, -1 and crosses.
    if (d1 * d2 < 0 && d3 * d4 < 0)
        result |= kCrossing;

    // A segment of length 0 also yields only zero sides, so it is excluded explicitly.
    if (d1 == 0 && d2 == 0 && d3 == 0 && d4 == 0 && p1 != p2 && q1 != q2) {
        // One line: compare the stretches along the axis on which this segment is longer than 0.
        const bool alongX = p1.x != p2.x;
        const int64_t a1 = alongX ? p1.x : p1.y;
        const int64_t a2 = alongX ? p2.x : p2.y;
        const int64_t b1 = alongX ? q1.x : q1.y;
        const int64_t b2 = alongX ? q2.x : q2.y;
        const int64_t aLow = std::min(a1, a2), aHigh = std::max(a1, a2);
        const int64_t bLow = std::min(b1, b2), bHigh = std::max(b1, b2);
        // Strict, so stretches 0 to 5 and 5 to 9 share an end but do not overlap. Equal stretches
        // get both inside bits below.
        if (std::max(aLow, bLow) < std::min(aHigh, bHigh)) {
            result |= kOverlap;
            result |= (a1 < a2) == (b1 < b2) ? kOverlapSameDirection : kOverlapOppositeDirection;
            if (bLow <= aLow && aHigh <= bHigh)
                result |= kThisInsideOther;
            if (aLow <= bLow && bHigh <= aHigh)
                result |= kOtherInsideThis;
        }
    }

    // Sides are added only after a contact was found, because callers read any nonzero result as
    // one.
    if (result != 0 && !(result & kOverlap)) {
        if (d3 > 0 || d4 > 0)
            result |= kOtherLeftOfThis;
        if (d3 < 0 || d4 < 0)
            result |= kOtherRightOfThis;
        if (d1 > 0 || d2 > 0)
            result |= kThisLeftOfOther;
        if (d1 < 0 || d2 < 0)
            result |= kThisRightOfOther;
    }
    return result;
}

int32_t MapMercatorLine::ClipToRect(const WkRect& rect)
{
    Point a = Of(m_p1);
    Point b = Of(m_p2);
    int codeA = OutCodeOf(a, rect);
    int codeB = OutCodeOf(b, rect);
    if ((codeA | codeB) == 0)
        return kInside;
    // Remembered now because clipping clears the codes, and an end that was inside must not be
    // rewritten.
    const bool moveA = codeA != 0;
    const bool moveB = codeB != 0;
    // Each step puts one end onto a border line; truncated coordinates may need a second step at
    // a corner. A segment that misses the rectangle ends with both ends beyond one side.
    for (int step = 0; step < 8 && (codeA | codeB) != 0; ++step) {
        // Tested before every move: it detects a miss and also guarantees OntoBorder a nonzero
        // divisor.
        if (codeA & codeB)
            return kRejected;
        if (codeA != 0) {
            a = OntoBorder(a, b, codeA, rect);
            codeA = OutCodeOf(a, rect);
        } else {
            b = OntoBorder(b, a, codeB, rect);
            codeB = OutCodeOf(b, rect);
        }
    }
    if ((codeA | codeB) != 0)
        return kRejected;
    if (moveA)
        Move(m_p1, a);
    if (moveB)
        Move(m_p2, b);
    return kClipped;
}

bool MapMercatorLine::ProjectPoint(const WkPolygonPoint& point, double& distance, WkPolygonPoint& foot) const
{
    const Point a = Of(m_p1);
    const Point b = Of(m_p2);
    const Point p = Of(point);
    const int64_t dx = b.x - a.x;
    const int64_t dy = b.y - a.y;
    const int64_t length2 = dx * dx + dy * dy;
    const int64_t dot = (p.x - a.x) * dx + (p.y - a.y) * dy;
    // The foot lies within the segment exactly when dot is between 0 and length2; on false,
    // distance and foot stay untouched.
    if (length2 == 0 || dot < 0 || dot > length2)
        return false;
    const long double t = static_cast<long double>(dot) / static_cast<long double>(length2);
    const Point f { static_cast<int64_t>(std::trunc(a.x + t * dx)), static_cast<int64_t>(std::trunc(a.y + t * dy)) };
    Move(foot, f);
    // Measured to the truncated foot: for (5, 0) and the segment (0, 0)-(5, 5) the foot is (2, 2),
    // giving the root of 13.
    distance = std::hypot(static_cast<double>(p.x - f.x), static_cast<double>(p.y - f.y));
    return true;
}
