/*
 * Keeps a polyline together with its bounding box, converts it to and from bytes, measures it and
 * cuts it against rectangles. Outside of copying, points enter through addPoint, which readBlob
 * and clip also use, so the box and the cached length follow the point list. pointAtDistance
 * relies on length having filled the cumulative list before it searches a longer line. intersects
 * and clip both reject by bounding box first and then leave the segment arithmetic to clipSegment.
 */
#include "mapdata/shapes/SimpleStreetShape.h"

#include "mapdata/blob/LittleEndian.h"

#include <cmath>
#include <cstring>

namespace {

float readFloat(const std::uint8_t* p)
{
    const std::uint32_t bits = LittleEndian::u32(p);
    float value;
    // The bits are copied, not cast through a pointer, because reading an integer object as a
    // float breaks the aliasing rules.
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

void appendFloat(std::vector<std::uint8_t>& out, float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    LittleEndian::append32(out, bits);
}

// The part of the segment p + t (q - p), 0 <= t <= 1, inside the box (Liang-Barsky): false when no
// part lies inside, else its parameters t0 <= t1.
bool clipSegment(const BBox2D& b, const P2D& p, const P2D& q, double& t0, double& t1)
{
    const double dx = q.x - p.x;
    const double dy = q.y - p.y;
    t0 = 0.0;
    t1 = 1.0;
    // Each border gives one test: a negative dir means the segment enters across that border and
    // may raise t0, a positive one that it leaves and may lower t1. For a box 0..10 in x and y and
    // the segment (-5, 5) to (15, 5), the left border gives -5 / -20 = 0.25 and the right one 15 /
    // 20 = 0.75, so t runs from 0.25 to 0.75.
    const double dir[4] = { -dx, dx, -dy, dy };
    const double dist[4] = { p.x - b.min.x, b.max.x - p.x, p.y - b.min.y, b.max.y - p.y };
    for (int i = 0; i < 4; ++i) {
        // Parallel to this border, so there is no crossing and dividing would be by zero; the
        // segment is out only if it lies beyond the border by more than the 1e-6 tolerance.
        if (dir[i] == 0.0) {
            if (dist[i] < -1e-6)
                return false;
            continue;
        }
        const double t = dist[i] / dir[i];
        if (dir[i] < 0) {
            if (t > t1)
                return false;
            if (t > t0)
                t0 = t;
        } else {
            if (t < t0)
                return false;
            if (t < t1)
                t1 = t;
        }
    }
    return t0 <= t1;
}

P2D along(const P2D& p, const P2D& q, double t)
{
    return P2D(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t);
}

} // namespace

// The cumulative lengths and cachedLength are not taken over; they start at their member defaults,
// so length() has to run on the copy before its cumulative list is used.
SimpleStreetShape::SimpleStreetShape(const SimpleStreetShape& other)
    : points(other.points)
    , box(other.box)
{
}

SimpleStreetShape& SimpleStreetShape::operator=(const SimpleStreetShape& other)
{
    if (this != &other) {
        points = other.points;
        box = other.box;
        // Both caches describe the old points and must go with them, or length() would answer for
        // the previous line.
        cumulativeLengths.clear();
        cachedLength = -1.0;
    }
    return *this;
}

void SimpleStreetShape::addPoint(const P2D& p)
{
    // The first point replaces the box instead of extending it, so the default box has no part in
    // the extent.
    if (points.empty())
        box = BBox2D(p, p);
    else
        box.extend(p);
    cachedLength = -1.0;
    points.push_back(p);
}

void SimpleStreetShape::readBlob(const void* data, int size)
{
    if (!data || size < 1)
        return;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    int first = 0;
    long long count = 0;
    if (bytes[0] == 1) {
        first = 1;
        // Form 1 stores no count, so it follows from the size: 21 bytes give (21 - 1) / 8 = 2
        // points, and the 4 bytes left over are ignored.
        count = (size - 1) / 8;
    } else if (bytes[0] == 0) {
        // The count occupies bytes 1 to 4, so a shorter blob must be turned away before it is
        // read.
        if (size < 5)
            return;
        count = static_cast<std::int32_t>(LittleEndian::u32(bytes + 1));
        if (count < 1)
            return;
        first = 5;
        // A count beyond the blob keeps the points that fit.
        count = std::min<long long>(count, (size - 5) / 8);
    } else {
        return;
    }
    points.reserve(points.size() + static_cast<size_t>(count));
    for (long long i = 0; i < count; ++i) {
        const std::uint8_t* p = bytes + first + 8 * i;
        addPoint(P2D(readFloat(p), readFloat(p + 4)));
    }
}

std::vector<std::uint8_t> SimpleStreetShape::toBlob() const
{
    std::vector<std::uint8_t> out;
    out.reserve(1 + 8 * points.size());
    // Without points the result is this single byte, which readBlob takes as zero points.
    // Coordinates are narrowed to float, so a line read back can differ slightly from the doubles
    // held here.
    out.push_back(1);
    for (const P2D& p : points) {
        appendFloat(out, static_cast<float>(p.x));
        appendFloat(out, static_cast<float>(p.y));
    }
    return out;
}

double SimpleStreetShape::length()
{
    // -1 marks an unknown length; the slack lets every measured length, 0 included, count as
    // known.
    if (cachedLength >= -0.001)
        return cachedLength;
    cachedLength = 0.0;
    if (points.size() < 2)
        return 0.0;
    cumulativeLengths.clear();
    cumulativeLengths.reserve(points.size());
    // The leading 0 gives the list one value per point, so cumulativeLengths[i] belongs to
    // points[i], which the search in pointAtDistance depends on.
    cumulativeLengths.push_back(0.0);
    for (size_t i = 1; i < points.size(); ++i) {
        cachedLength += distance(points[i - 1], points[i]);
        cumulativeLengths.push_back(cachedLength);
    }
    return cachedLength;
}

P2D SimpleStreetShape::pointAtDistance(double d)
{
    if (points.empty())
        return P2D();
    if (d < 0)
        return points.front();
    // This call also brings cumulativeLengths up to date for the search below. A single point has
    // length 0 and is answered by the next test, so at least two points remain afterwards.
    const double total = length();
    if (d >= total)
        return points.back();
    const size_t n = points.size();
    if (n < 5) {
        double acc = 0.0;
        for (size_t i = 1; i < n; ++i) {
            const double s = distance(points[i - 1], points[i]);
            if (s <= 0.0001)
                continue;
            // For (0, 0), (3, 4), (3, 10) and d = 8, the first segment brings acc to 5; the second
            // is 6 long, so t = (8 - 5) / 6 = 0.5 and the answer is (3, 7).
            if (d <= acc + s)
                return along(points[i - 1], points[i], (d - acc) / s);
            acc += s;
        }
        return P2D();
    }
    size_t lo = 0;
    size_t hi = n - 1;
    double lower = 0.0;
    double upper = total;
    // Throughout the search lower <= d < upper holds, with lower and upper the cumulative lengths
    // at lo and hi; it ends when the two are neighbours and enclose the segment holding d.
    while (lo + 1 < hi) {
        const size_t mid = (lo + hi) / 2;
        const double m = cumulativeLengths[mid];
        if (std::fabs(d - m) < 0.01)
            return points[mid];
        if (d < m) {
            hi = mid;
            upper = m;
        } else {
            lo = mid;
            lower = m;
        }
    }
    // A segment this short is answered by its start, which also keeps the division below away from
    // zero.
    if (std::fabs(upper - lower) < 0.01)
        return points[lo];
    const double t = (d - lower) / (upper - lower);
    return P2D(points[lo].x * (1 - t) + points[hi].x * t, points[lo].y * (1 - t) + points[hi].y * t);
}

bool SimpleStreetShape::intersects(const BBox2D& b) const
{
    if (box.isDisjoint(b))
        return false;
    if (points.empty())
        return false;
    if (b.contains(points.front()))
        return true;
    for (size_t i = 1; i < points.size(); ++i) {
        if (b.contains(points[i]))
            return true;
        double t0;
        double t1;
        // Catches a segment that crosses the box although neither of its ends lies inside.
        if (clipSegment(b, points[i - 1], points[i], t0, t1))
            return true;
    }
    return false;
}

std::vector<std::unique_ptr<SimpleStreetShape>> SimpleStreetShape::clip(const BBox2D& b) const
{
    std::vector<std::unique_ptr<SimpleStreetShape>> pieces;
    if (points.empty() || box.isDisjoint(b))
        return pieces;
    // The piece being built; it is set exactly while the last point looked at has outcode 0, and
    // moving it into pieces leaves it null. With a box 0..10, the line (5, 5), (15, 5), (15, 8),
    // (5, 8) gives two pieces: (5, 5) to (10, 5) and (10, 8) to (5, 8).
    std::unique_ptr<SimpleStreetShape> current;
    if (b.getOutcode(points.front()) == 0) {
        current = std::make_unique<SimpleStreetShape>();
        current->addPoint(points.front());
    }
    for (size_t i = 1; i < points.size(); ++i) {
        const P2D& prev = points[i - 1];
        const P2D& cur = points[i];
        const int cp = b.getOutcode(prev);
        const int cc = b.getOutcode(cur);
        // A shared outcode bit means both ends lie beyond the same border, so nothing of the
        // segment can be inside.
        if (cp & cc)
            continue;
        double t0 = 0.0;
        double t1 = 1.0;
        const bool visible = clipSegment(b, prev, cur, t0, t1);
        if (cp == 0 && cc == 0) {
            if (!current) {
                current = std::make_unique<SimpleStreetShape>();
                current->addPoint(prev);
            }
            current->addPoint(cur);
        } else if (cp == 0) {
            if (!current) {
                current = std::make_unique<SimpleStreetShape>();
                current->addPoint(prev);
            }
            // Should clipSegment reject the segment although prev has outcode 0, prev itself
            // closes the piece.
            current->addPoint(visible ? along(prev, cur, t1) : prev);
            pieces.push_back(std::move(current));
        } else if (cc == 0) {
            if (current)
                pieces.push_back(std::move(current));
            current = std::make_unique<SimpleStreetShape>();
            current->addPoint(visible ? along(prev, cur, t0) : cur);
            current->addPoint(cur);
        } else if (visible && t0 > 0.0 && t1 < 1.0 && t0 < t1) {
            auto piece = std::make_unique<SimpleStreetShape>();
            piece->addPoint(along(prev, cur, t0));
            piece->addPoint(along(prev, cur, t1));
            pieces.push_back(std::move(piece));
        }
    }
    if (current)
        pieces.push_back(std::move(current));
    return pieces;
}
