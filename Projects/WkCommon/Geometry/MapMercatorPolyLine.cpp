#include "Projects/WkCommon/Geometry/MapMercatorPolyLine.h"

#include "Projects/WkCommon/Geometry/IntegerGeometry.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <vector>

using IntegerGeometry::Cross;
using IntegerGeometry::InBox;
using IntegerGeometry::Of;
using IntegerGeometry::Orientation;
using IntegerGeometry::Point;

namespace {

bool SamePoint(const WkPolygonPoint& a, const WkPolygonPoint& b)
{
    return a.GetX() == b.GetX() && a.GetY() == b.GetY();
}

// The bounding box of a segment for the sweep, with the segment's number and its polyline (0 or 1).
struct SegmentBox {
    int64_t minX;
    int64_t maxX;
    int64_t minY;
    int64_t maxY;
    int32_t segment;
    int32_t line;
};

SegmentBox BoxOf(const MapMercatorLine& s, int32_t segment, int32_t line)
{
    const Point a = Of(s.m_p1);
    const Point b = Of(s.m_p2);
    return SegmentBox { std::min(a.x, b.x), std::max(a.x, b.x), std::min(a.y, b.y), std::max(a.y, b.y), segment, line };
}

// Calls visit for every pair of boxes that meet: sorted by their left edge, each box meets only
// boxes that start before its right edge. Near-linear for map outlines, whose segments are short.
// bench/mercator_self_intersections, a ring of 10^5 points: 5.0 ms (Boost.Geometry's is_valid
// 5.7 ms), about half of it the sort; sorting packed 64-bit keys instead of the boxes was slower.
template<class VISIT> void ForEachMeetingPair(std::vector<SegmentBox>& boxes, VISIT&& visit)
{
    std::sort(boxes.begin(), boxes.end(), [](const SegmentBox& a, const SegmentBox& b) { return a.minX < b.minX; });
    for (size_t a = 0; a < boxes.size(); ++a) {
        for (size_t b = a + 1; b < boxes.size() && boxes[b].minX <= boxes[a].maxX; ++b) {
            if (boxes[b].minY <= boxes[a].maxY && boxes[a].minY <= boxes[b].maxY)
                visit(boxes[a], boxes[b]);
        }
    }
}

// Sorted, distinct, into an emptied index array that grows by 100.
void StoreIndices(std::vector<int32_t>& found, MapMercatorPolyLine::IndexArray& indices)
{
    std::sort(found.begin(), found.end(),
        [](int32_t a, int32_t b) { return static_cast<uint32_t>(a) < static_cast<uint32_t>(b); });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    indices.SetSize(0, 100);
    for (int32_t index : found)
        indices.Add(index);
}

// Whether p lies strictly inside the counter-clockwise sweep from the direction from to the
// direction to (both rays excluded). No sweep when both directions are the same.
bool InsideSweep(const Point& from, const Point& to, const Point& p)
{
    const int turn = Cross(from, to);
    if (turn > 0)
        return Cross(from, p) > 0 && Cross(p, to) > 0;
    if (turn < 0)
        return !(Cross(to, p) >= 0 && Cross(p, from) >= 0);
    if (from.x * to.x + from.y * to.y < 0)
        return Cross(from, p) > 0; // a straight path: the half plane on its left
    return false;
}

// 1 when p lies left of the path a-v-b (y up), -1 right of it, 0 on it or when the path turns back
// on itself.
int SideOfPath(const Point& a, const Point& v, const Point& b, const Point& p)
{
    const Point in { a.x - v.x, a.y - v.y };
    const Point out { b.x - v.x, b.y - v.y };
    const Point to { p.x - v.x, p.y - v.y };
    if (to == Point { 0, 0 } || in == Point { 0, 0 } || out == Point { 0, 0 })
        return 0;
    if (InsideSweep(out, in, to))
        return 1;
    if (InsideSweep(in, out, to))
        return -1;
    return 0;
}

} // namespace

MapMercatorLine MapMercatorPolyLine::Segment(int32_t j) const
{
    const int32_t next = j + 1 < GetSize() ? j + 1 : 0;
    return MapMercatorLine(GetAt(j), GetAt(next));
}

int64_t MapMercatorPolyLine::SignedArea2() const
{
    const int32_t n = GetSize();
    if (n < 3)
        return 0;
    int64_t sum = 0;
    bool overflow = false;
    Point previous = Of(GetAt(n - 1));
    for (int32_t i = 0; i < n; ++i) {
        const Point p = Of(GetAt(i));
        overflow |= __builtin_add_overflow(sum, (previous.y + p.y) * (previous.x - p.x), &sum);
        previous = p;
    }
    if (overflow)
        WK_ASSERTION_FAILED();
    return sum;
}

int32_t MapMercatorPolyLine::Orientation() const
{
    const int64_t area = SignedArea2();
    return (area > 0) - (area < 0);
}

uint64_t MapMercatorPolyLine::Area() const
{
    const int64_t area = SignedArea2();
    const uint64_t magnitude = area < 0 ? 0 - static_cast<uint64_t>(area) : static_cast<uint64_t>(area);
    return (magnitude + 1) / 2;
}

bool MapMercatorPolyLine::BoundingRect(WkRect& rect) const
{
    if (GetSize() == 0)
        return false;
    rect = WkRect(GetAt(0).GetX(), GetAt(0).GetY(), GetAt(0).GetX(), GetAt(0).GetY());
    for (int32_t i = 1; i < GetSize(); ++i) {
        const WkPolygonPoint& p = GetAt(i);
        rect.left = std::min(rect.left, p.GetX());
        rect.right = std::max(rect.right, p.GetX());
        rect.bottom = std::min(rect.bottom, p.GetY());
        rect.top = std::max(rect.top, p.GetY());
    }
    return true;
}

int32_t MapMercatorPolyLine::ClassifyPoint(int32_t x, int32_t y, bool boundaryIsInside) const
{
    const int32_t n = GetSize();
    if (n < 3)
        return kNoPolygon;
    const int32_t boundary = boundaryIsInside ? kBoundaryAsInside : kBoundary;
    const Point p { x, y };
    // A ray from the point upwards: an edge crosses it when it straddles x (an end at x counts on
    // the edge's left side only, so a vertex at x is counted once) and passes above the point.
    bool inside = false;
    Point previous = Of(GetAt(n - 1));
    for (int32_t i = 0; i < n; ++i) {
        const Point current = Of(GetAt(i));
        if (current == p)
            return boundary;
        if (previous.x == current.x) {
            if (current.x == p.x && InBox(previous, current, p))
                return boundary;
        } else if ((previous.x <= p.x) != (current.x <= p.x)) {
            const int side = IntegerGeometry::Orientation(previous, current, p);
            if (side == 0)
                return boundary;
            if (previous.x < current.x ? side < 0 : side > 0)
                inside = !inside;
        }
        previous = current;
    }
    return inside ? kInside : kOutside;
}

int32_t MapMercatorPolyLine::RemoveDuplicatePoints()
{
    const int32_t n = GetSize();
    if (n == 0)
        return 0;
    WkPolygonPoint* points = GetData();
    int32_t kept = 1;
    for (int32_t i = 1; i < n; ++i) {
        if (!SamePoint(points[i], points[kept - 1]))
            points[kept++] = points[i];
    }
    if (kept >= 2 && SamePoint(points[kept - 1], points[0]))
        --kept;
    SetSize(kept);
    return n - kept;
}

int32_t MapMercatorPolyLine::RemoveRepeatedTail()
{
    // Read backwards from the last point, the line is r[0], r[1], ...; z[j] is the length of the
    // longest run from r[j] that equals the run from r[0], which is the tail read backwards. A run
    // of length k at j ends before the tail when k <= j.
    const int32_t n = GetSize();
    if (n < 4)
        return 0;
    auto r = [this, n](int32_t i) { return Of(GetAt(n - 1 - i)); };
    std::vector<int32_t> z(static_cast<size_t>(n), 0);
    int32_t best = 0;
    for (int32_t j = 1, left = 0, right = 0; j < n; ++j) {
        int32_t k = j < right ? std::min(right - j, z[static_cast<size_t>(j - left)]) : 0;
        while (j + k < n && r(k) == r(j + k))
            ++k;
        z[static_cast<size_t>(j)] = k;
        if (j + k > right) {
            left = j;
            right = j + k;
        }
        best = std::max(best, std::min(k, j));
    }
    if (best < 2)
        return 0;
    SetSize(n - (best - 1));
    return best - 1;
}

int32_t MapMercatorPolyLine::FindSelfIntersections(IndexArray& indices, bool closed, bool crossingsOnly) const
{
    const int32_t n = GetSize();
    std::vector<int32_t> found;
    int32_t contacts = 0;
    if (n >= 4) {
        const int32_t segments = closed ? n : n - 1;
        std::vector<SegmentBox> boxes;
        boxes.reserve(static_cast<size_t>(segments));
        for (int32_t j = 0; j < segments; ++j)
            boxes.push_back(BoxOf(Segment(j), j, 0));
        ForEachMeetingPair(boxes, [&](const SegmentBox& a, const SegmentBox& b) {
            const int32_t i = std::min(a.segment, b.segment);
            const int32_t j = std::max(a.segment, b.segment);
            if (j - i == 1 || (closed && i == 0 && j == segments - 1))
                return; // neighbours share their common point
            const uint32_t contact = Segment(i).Intersect(Segment(j));
            if (contact == 0 || (crossingsOnly && !(contact & MapMercatorLine::kCrossing)))
                return;
            ++contacts;
            found.push_back(i);
            found.push_back(j);
        });
    }
    StoreIndices(found, indices);
    return contacts;
}

int32_t MapMercatorPolyLine::FindIntersections(
    const MapMercatorPolyLine& other, IndexArray& indices, IndexArray& otherIndices) const
{
    const MapMercatorPolyLine* lines[2] = { this, &other };
    std::vector<int32_t> found[2];
    int32_t contacts = 0;
    std::vector<SegmentBox> boxes;
    for (int32_t line = 0; line < 2; ++line) {
        for (int32_t j = 0; lines[line]->GetSize() >= 2 && j < lines[line]->GetSize(); ++j)
            boxes.push_back(BoxOf(lines[line]->Segment(j), j, line));
    }
    ForEachMeetingPair(boxes, [&](const SegmentBox& first, const SegmentBox& second) {
        if (first.line == second.line)
            return;
        const SegmentBox& mine = first.line == 0 ? first : second;
        const SegmentBox& theirs = first.line == 0 ? second : first;
        const int32_t i = mine.segment;
        const int32_t j = theirs.segment;
        const MapMercatorLine s = Segment(i);
        const MapMercatorLine t = other.Segment(j);
        const uint32_t contact = s.Intersect(t);
        if (contact == 0 || (contact & MapMercatorLine::kOverlap))
            return;

        // The segments of each line that take part: the pair itself at a crossing; at a touching
        // point, the two segments around it when it is a vertex.
        int32_t listed[2][2] = { { i, -1 }, { j, -1 } };
        if (!(contact & MapMercatorLine::kCrossing)) {
            // The one point the segments share. Each such point is looked at once: from the segment
            // of each line that ends at it or has it inside.
            WkPolygonPoint v;
            if (contact & (MapMercatorLine::kP1OnOther | MapMercatorLine::kP2OnOther))
                v = (contact & MapMercatorLine::kP2OnOther) ? s.m_p2 : s.m_p1;
            else
                v = (contact & MapMercatorLine::kOtherP2OnThis) ? t.m_p2 : t.m_p1;
            if (SamePoint(v, s.m_p1) || SamePoint(v, t.m_p1))
                return;
            MapMercatorLine a(s.m_p1, v);
            MapMercatorLine b(v, s.m_p2);
            MapMercatorLine c(t.m_p1, v);
            MapMercatorLine d(v, t.m_p2);
            if (SamePoint(v, s.m_p2)) {
                a = s;
                b = Segment(i + 1 < GetSize() ? i + 1 : 0);
                listed[0][1] = i + 1 < GetSize() ? i + 1 : 0;
            }
            if (SamePoint(v, t.m_p2)) {
                c = t;
                d = other.Segment(j + 1 < other.GetSize() ? j + 1 : 0);
                listed[1][1] = j + 1 < other.GetSize() ? j + 1 : 0;
            }
            if (!CrossesAtSharedVertex(a, b, c, d))
                return;
        }
        ++contacts;
        for (int32_t line = 0; line < 2; ++line) {
            for (int32_t index : listed[line]) {
                if (index >= 0 && index != lines[line]->GetSize() - 1)
                    found[line].push_back(index);
            }
        }
    });
    StoreIndices(found[0], indices);
    StoreIndices(found[1], otherIndices);
    return contacts;
}

bool MapMercatorPolyLine::CrossesAtSharedVertex(
    const MapMercatorLine& a, const MapMercatorLine& b, const MapMercatorLine& c, const MapMercatorLine& d)
{
    const Point v = Of(a.m_p2);
    if (Of(b.m_p1) != v || Of(c.m_p2) != v || Of(d.m_p1) != v) {
        WK_ASSERTION_FAILED();
        return false;
    }
    const Point from = Of(a.m_p1);
    const Point to = Of(b.m_p2);
    return SideOfPath(from, v, to, Of(c.m_p1)) * SideOfPath(from, v, to, Of(d.m_p2)) < 0;
}
