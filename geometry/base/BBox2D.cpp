/*
 * Builds, grows, tests and clips an axis-aligned box held by min and max, with the other two
 * corners kept as derived copies that updateCorners() refreshes after a change. Comparisons allow
 * for a tolerance of 1e-6. The clipping methods classify both ends with getOutcode(), settle the
 * cases where both lie inside or beyond a common side, and otherwise move the outside ends onto
 * the sides in a fixed order, classifying again after each move.
 */
#include "geometry/base/BBox2D.h"

#include "geometry/base/Line2D.h"
#include "geometry/base/LineSegment2D.h"
#include "geometry/base/Tr2D.h"

#include <cmath>

namespace {

constexpr double eps = 1e-6;

enum { ABOVE = 8, BELOW = 4, LEFT = 2, RIGHT = 1 };

} // namespace

// The inverted infinities make extend() take over the first finite point, and make the empty box
// disjoint from a finite one, since -inf + eps is less than its min.x.
BBox2D::BBox2D()
    : min(HUGE_VAL, HUGE_VAL)
    , max(-HUGE_VAL, -HUGE_VAL)
{
}

BBox2D::BBox2D(const P2D& p, const P2D& q)
    : min(getMin(p, q))
    , max(getMax(p, q))
{
    updateCorners();
}

BBox2D::BBox2D(const BBox2D& other)
    : min(other.min)
    , max(other.max)
{
    updateCorners();
}

BBox2D& BBox2D::operator=(const BBox2D& other)
{
    min = other.min;
    max = other.max;
    updateCorners();
    return *this;
}

// Has to follow each write to min or max. getCorner(1) and getCorner(3) return these copies, so
// stale values would mislead the triangle test and the corner matching in clipLine().
void BBox2D::updateCorners()
{
    lowerRight = P2D(max.x, min.y);
    upperLeft = P2D(min.x, max.y);
}

// Extending by an empty box changes nothing, because its min is +inf and its max is -inf.
void BBox2D::extend(const BBox2D& other)
{
    min = getMin(min, other.min);
    max = getMax(max, other.max);
    updateCorners();
}

void BBox2D::extend(const P2D& p)
{
    min = getMin(min, p);
    max = getMax(max, p);
    updateCorners();
}

// Two opposite corners are enough, as the sides are parallel to the axes. An empty other is not
// contained in a finite box: its min of +inf fails the upper bound.
bool BBox2D::contains(const BBox2D& other) const
{
    return contains(other.min) && contains(other.max);
}

// A box narrower than 2e-6 in x or y has no interior point, because the two shrunken bounds then
// pass each other.
bool BBox2D::isInterior(const P2D& p) const
{
    return min.x + eps <= p.x && p.x <= max.x - eps && min.y + eps <= p.y && p.y <= max.y - eps;
}

// A gap along one axis is enough, but it must exceed eps. With max.x = 1 and other.min.x = 1 the
// test 1.000001 < 1 fails, so boxes that touch are not disjoint.
bool BBox2D::isDisjoint(const BBox2D& other) const
{
    return other.max.x + eps < min.x || other.max.y + eps < min.y || max.x + eps < other.min.x
        || max.y + eps < other.min.y;
}

bool BBox2D::isDisjoint(const Tr2D& triangle) const
{
    // The empty box meets nothing (its centre would not be a number).
    if (min.x > max.x || min.y > max.y)
        return true;
    for (int k = 0; k < 3; ++k) {
        if (contains(triangle.getPoint(k)))
            return false;
    }
    // An edge whose line separates the box corners cuts through the box.
    for (int k = 0; k < 3; ++k) {
        const P2D p = triangle.getPoint(k);
        const P2D q = triangle.getPoint((k + 1) % 3);
        // A line is endless while an edge is not: this skips edges whose line cuts the box but
        // whose own extent lies elsewhere.
        if (isDisjoint(BBox2D(p, q)))
            continue;
        // Line k has to belong to the edge from point k to point k + 1, the pair taken above.
        const Line2D* line = triangle.getLine(k);
        bool negative = false;
        bool other = false;
        for (int i = 0; i < 4; ++i) {
            // A corner on the line (side 0) is counted with those on the right, so both flags need
            // one corner strictly left and one that is not.
            if (line->side(getCorner(i)) == -1)
                negative = true;
            else
                other = true;
            if (negative && other)
                return false;
        }
    }
    // Neither a corner nor an edge in the box: the box can still lie wholly inside the triangle.
    const P2D centre((min.x + max.x) / 2, (min.y + max.y) / 2);
    // No edge cuts the box here, so the box lies wholly on one side of the triangle's boundary and
    // its centre answers for all of it; 0 is taken as outside.
    return triangle.locate(centre) == 0;
}

// For the box (0, 0) to (1, 1), the point (2, -1) is below and to the right: 4 | 1 = 5. Two ends
// whose codes share a bit lie beyond the same side, so nothing between them can reach the box.
int BBox2D::getOutcode(const P2D& p) const
{
    int code = 0;
    if (p.y > max.y + eps)
        code |= ABOVE;
    if (p.y < min.y - eps)
        code |= BELOW;
    if (p.x > max.x + eps)
        code |= RIGHT;
    if (p.x < min.x - eps)
        code |= LEFT;
    return code;
}

P2D BBox2D::getCorner(int index) const
{
    switch (index) {
    case 0:
        return min;
    case 1:
        return lowerRight;
    case 2:
        return max;
    case 3:
        return upperLeft;
    default:
        return P2D();
    }
}

int BBox2D::clip(LineSegment2D& segment) const
{
    P2D a = segment.getStart();
    P2D b = segment.getEnd();
    const int ca = getOutcode(a);
    const int cb = getOutcode(b);
    if (ca == 0 && cb == 0)
        return 1;
    if (ca == cb || (ca & cb))
        return 0;
    const int result = clip(a, b);
    // The ends are written back even when the result is 0, so a segment rejected at this stage
    // comes back with moved ends. Those rejected or accepted earlier stay untouched.
    segment.set(a, b);
    return result;
}

int BBox2D::clip(P2D& a, P2D& b) const
{
    int ca = getOutcode(a);
    int cb = getOutcode(b);
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    // Both slopes are taken once from the original ends and stay valid, since a moved end remains
    // on the same line. An infinity replaces a quotient whose divisor is within eps of zero.
    const double inverseSlope = std::fabs(dy) > eps ? dx / dy : (dx > 0 ? HUGE_VAL : -HUGE_VAL);
    const double slope = std::fabs(dx) > eps ? dy / dx : (dy > 0 ? HUGE_VAL : -HUGE_VAL);

    if (ca == 0 && cb == 0)
        return 1;
    if (ca == cb || (ca & cb))
        return 0;

    // One pass over the sides above, below, left and right; the far end moves first.
    const int stages[4] = { ABOVE, BELOW, LEFT, RIGHT };
    for (int bit : stages) {
        for (int end = 0; end < 2; ++end) {
            P2D& moving = end == 0 ? b : a;
            const P2D& other = end == 0 ? a : b;
            int& code = end == 0 ? cb : ca;
            if (!(code & bit))
                continue;
            if (bit == ABOVE || bit == BELOW) {
                moving.y = bit == ABOVE ? max.y : min.y;
                moving.x = (moving.y - other.y) * inverseSlope + other.x;
            } else {
                moving.x = bit == LEFT ? min.x : max.x;
                moving.y = (moving.x - other.x) * slope + other.y;
            }
            // The new code decides whether later stages still apply. In the box (0, 0) to (2, 2),
            // the segment (1, 1) to (3, 5) has cb = 9; ABOVE moves b to (1.5, 2), the code becomes
            // 0 and RIGHT is skipped.
            code = getOutcode(moving);
        }
    }
    // A line that misses the box leaves a outside. From (1, 4) to (4, 1) with the box (0, 0) to
    // (2, 2), both ends finish at (2, 3), still above, and the result is 0.
    return ca == 0 ? 1 : 0;
}

void BBox2D::clipLine(const P2D& p, double dx, double dy, double& tA, double& tB, P2D& A, P2D& B, int& count,
    int& sideA, int& sideB, int& edgeA, int& edgeB, int& cornerA, int& cornerB) const
{
    A = p;
    B = P2D(p.x + dx, p.y + dy);
    int ca = getOutcode(A);
    int cb = getOutcode(B);
    const double length = std::sqrt(dx * dx + dy * dy);
    sideA = sideB = -1;
    edgeA = edgeB = -1;
    cornerA = cornerB = 0;

    if (ca == 0 && cb == 0) {
        tA = 0;
        tB = 1;
        count = 0;
        return;
    }
    tA = tB = -1;
    if (ca == cb || (ca & cb)) {
        count = 0;
        return;
    }

    // Where the line crosses the four side lines.
    const double qx = p.x - min.x;
    const double qy = p.y - min.y;
    const double W = getWidth();
    const double H = getHeight();
    // Ties the line to min: k / dy is the offset from min.x at which it meets y = min.y. For the
    // box (0, 0) to (2, 2), p = (-1, 1) and direction (4, 2), k is -6; the line meets the left
    // side at y = 1.5 and the top at x = 1, giving tA = 0.25 and tB = 0.5.
    const double k = dy * qx - dx * qy;
    const double infinite = dx * dy > 0 ? HUGE_VAL : -HUGE_VAL;
    double xAtMinY = infinite;
    double xAtMaxY = infinite;
    if (std::fabs(dy) >= eps) {
        xAtMinY = min.x + k / dy;
        xAtMaxY = min.x + (k + dx * H) / dy;
    }
    double yAtMinX = infinite;
    double yAtMaxX = infinite;
    if (std::fabs(dx) >= eps) {
        yAtMinX = min.y - k / dx;
        yAtMaxX = min.y - (k - dy * W) / dx;
    }

    const int stages[4] = { ABOVE, BELOW, LEFT, RIGHT };
    for (int bit : stages) {
        for (int end = 0; end < 2; ++end) {
            P2D& point = end == 0 ? B : A;
            int& code = end == 0 ? cb : ca;
            int& side = end == 0 ? sideB : sideA;
            double& t = end == 0 ? tB : tA;
            if (!(code & bit))
                continue;
            side = bit;
            switch (bit) {
            case ABOVE:
                point = P2D(xAtMaxY, max.y);
                break;
            case BELOW:
                point = P2D(xAtMinY, min.y);
                break;
            case LEFT:
                point = P2D(min.x, yAtMinX);
                break;
            default:
                point = P2D(max.x, yAtMaxX);
                break;
            }
            const bool behind = dx * (point.x - p.x) < 0 || dy * (point.y - p.y) < 0;
            // The distance carries no sign, so a crossing behind p needs the separate test. length
            // is not zero here: a zero direction gives equal codes and has already returned.
            t = behind ? -1 : ::distance(point, p) / length;
            code = getOutcode(point);
        }
    }

    // Counts moved ends, 0 to 2. An end moved twice counts once and keeps the side and parameter
    // of its last move.
    count = (sideA != -1) + (sideB != -1);

    for (int end = 0; end < 2; ++end) {
        const P2D& point = end == 0 ? A : B;
        int& side = end == 0 ? sideA : sideB;
        int& edge = end == 0 ? edgeA : edgeB;
        int& corner = end == 0 ? cornerA : cornerB;
        if (side == -1)
            continue;
        // Set before the corner cases below, which change only side. A line leaving upwards to the
        // right through max can thus have edge 2 (top) with side RIGHT.
        edge = side == RIGHT ? 1 : side == LEFT ? 3 : side == BELOW ? 0 : 2;
        // At a corner the side is chosen by the direction the line leaves or enters through.
        if (point == min) {
            corner = 1;
            if (dx < 0)
                side = LEFT;
            else if (dy < 0)
                side = BELOW;
        } else if (point == max) {
            corner = 1;
            if (dx > 0)
                side = RIGHT;
            else if (dy > 0)
                side = ABOVE;
        } else if (point == lowerRight) {
            corner = 1;
            if (dx > 0)
                side = RIGHT;
            else if (dy < 0)
                side = BELOW;
        } else if (point == upperLeft) {
            corner = 1;
            if (dx < 0)
                side = LEFT;
            else if (dy > 0)
                side = ABOVE;
        }
    }

    // A still outside means that the line missed the box. Only the parameters are reset; count,
    // sides and edges keep their values. tA alone is also -1 when p starts inside, as A then never
    // moves.
    if (ca != 0)
        tA = tB = -1;
}

void BBox2D::intersectDiagonal(P2D& point, const P2D& p, int diagonal, double dx, double dy, double& t, int& ok) const
{
    point = P2D();
    // For another diagonal number only point is set; ok and t keep the caller's values.
    if (diagonal != 1 && diagonal != 2)
        return;
    ok = 1;
    const double qx = p.x - min.x;
    const double qy = p.y - min.y;
    const double W = getWidth();
    const double H = getHeight();
    // v is zero when the line runs parallel to the diagonal. Otherwise s is the crossing's x
    // offset from min.x, from 0 to W on the diagonal. For the box (0, 0) to (2, 2), p = (0, 1),
    // direction (2, 0) and diagonal 1: v = 4, s = 1, t = 0.5 and the crossing is (1, 1).
    const double v = diagonal == 1 ? dx * H - dy * W : dy * W + dx * H;
    const bool parallel = std::fabs(v) <= eps;
    double s = 1e30;
    if (!parallel)
        s = diagonal == 1 ? (dx * qy - dy * qx) * W / v : -(dx * qy - (dy * qx + dx * H)) * W / v;
    if (parallel || s < -eps || s > W + eps) {
        ok = 0;
        point = p;
        return;
    }

    if (std::fabs(dx) > eps) {
        t = (s - qx) / dx;
    } else {
        // A (nearly) vertical line: the crossing's height on the diagonal gives the parameter.
        // Without any extent in y or in the box width there is no crossing to measure.
        if (std::fabs(dy) <= eps || W <= 0) {
            ok = 0;
            point = p;
            return;
        }
        const double yOffset = diagonal == 1 ? s * H / W : H - s * H / W;
        t = (yOffset - qy) / dy;
    }

    // Crossings at or next to either end are refused, leaving point at (0, 0). One refused by
    // isInterior() leaves point at the crossing, so ok has to be read first.
    if (t >= eps && t <= 0.999999) {
        point = P2D(p.x + t * dx, p.y + t * dy);
        ok = isInterior(point) ? 1 : 0;
    } else {
        ok = 0;
    }
}
