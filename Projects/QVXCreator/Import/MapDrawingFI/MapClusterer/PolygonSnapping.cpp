// Snapping of a clipped area to the grid of its cluster's unit size, and its clean-up.
#include "Projects/QVXCreator/Import/MapDrawingFI/MapClusterer/MapClusterer.h"

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerClusterAreas.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapPolygon.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Holds a coordinate difference in 64 bits, because two int32 values can lie up to 4294967295
// apart.
struct Vector {
    int64_t x;
    int64_t y;
};

Vector Difference(const DbMapPolygonPoint& to, const DbMapPolygonPoint& from)
{
    return Vector { static_cast<int64_t>(to.m_x) - from.m_x, static_cast<int64_t>(to.m_y) - from.m_y };
}

Vector Difference(const IntPoint& to, const DbMapPolygonPoint& from)
{
    return Vector { static_cast<int64_t>(to.x) - from.m_x, static_cast<int64_t>(to.y) - from.m_y };
}

// Positive when d points to the left of e (y upwards), negative to the right, 0 when parallel: e =
// (1, 0) and d = (0, 1) give 1. The snapping methods use the sign to tell on which side of an edge
// a grid corner lies.
int64_t Cross(const Vector& e, const Vector& d)
{
    return e.x * d.y - e.y * d.x;
}

// A ring of the geometry: its first and last index.
struct Ring {
    size_t first;
    size_t last;
};

// The cleaned rings of the geometry (empty when 2 points or fewer remain, the geometry then
// emptied); a last ring without an end flag gets one with the logged hot fix.
std::vector<Ring> CleanRings(DbMapPolygon& record, int32_t hotFixLine)
{
    std::vector<Ring> rings;
    dbArray<DbMapPolygonPoint>& g = record.m_geometry;
    // The record's clean-up would close the last ring silently; the repair is logged here first.
    if (!g.empty() && !g[g.size() - 1].m_isEndPoint) {
        g[g.size() - 1].m_isEndPoint = true;
        GetLogger()->Print(0x10000100, "Warning: MapClusterer, line %d, applied hot fix for polygon with ID %u",
            hotFixLine, static_cast<uint32_t>(record.m_id));
    }
    // The clean-up can remove points, so the ring indexes are taken only afterwards. They stay
    // valid as long as the caller neither inserts nor removes points.
    record.RemoveDuplicatePoints();
    record.RemoveSpikes();
    if (g.size() <= 2) {
        g.clear();
        return rings;
    }
    size_t first = 0;
    for (size_t i = 0; i < g.size(); i++) {
        if (!g[i].m_isEndPoint)
            continue;
        // End flags at indexes 3 and 7 give the rings {0, 3} and {4, 7}.
        rings.push_back(Ring { first, i });
        first = i + 1;
    }
    return rings;
}

void MoveTo(DbMapPolygonPoint& point, const IntPoint& target)
{
    point.m_x = target.x;
    point.m_y = target.y;
}

} // namespace

// Gives the corners of the grid cell around a point in the fixed order low/low, low/high,
// high/high, high/low. The callers take the first corner that fits, so this order decides between
// several fitting corners.
void MapClusterer::GetGridCellCorners(int32_t x, int32_t y, uint16_t unitSize, IntPoint candidates[4])
{
    const int32_t u = unitSize;
    const int32_t xr = RoundToGrid(x, u);
    const int32_t yr = RoundToGrid(y, u);
    // Rounding may go up or down; stepping back one unit after rounding up gives the lower edge.
    // With unit 10, an x of 17 rounded to 20 gives 10, and 13 rounded to 10 stays at 10.
    const int32_t xlo = xr > x ? xr - u : xr;
    const int32_t ylo = yr > y ? yr - u : yr;
    candidates[0] = IntPoint(xlo, ylo);
    candidates[1] = IntPoint(xlo, ylo + u);
    candidates[2] = IntPoint(xlo + u, ylo + u);
    candidates[3] = IntPoint(xlo + u, ylo);
}

// Snaps first and validates afterwards, because snapping can make neighbouring points coincide. An
// area that does not keep more than two points ends with an empty geometry, which is the only sign
// of failure the caller gets.
void MapClusterer::PostProcessPolygon(DbMapPolygon& record, uint16_t unitSize, const MapLayerClusterAreas& areas)
{
    SnapPolygon(record, unitSize, areas);
    if (!ValidatePolygon(record))
        record.m_geometry.clear();
}

void MapClusterer::SnapPolygon(DbMapPolygon& record, uint16_t unitSize, const MapLayerClusterAreas& areas)
{
    if (record.m_geometry.size() <= 2) {
        record.m_geometry.clear();
        return;
    }
    // The area type's setting selects the method: 0 rounds each point, -1 respects artificial
    // edges, and a positive number searches outwards from about that many cells. Lower values are
    // reported and leave the points as they are.
    const int32_t g = areas.GetGridSnapping(record.m_type);
    if (g < -1) {
        WK_ASSERTION_FAILED();
        return;
    }
    if (g == 0)
        SnapToUnitGrid(record, unitSize);
    else if (g == -1)
        SnapKeepingBorder(record, unitSize);
    else
        SnapWithSearch(record, unitSize, g);
}

void MapClusterer::SnapToUnitGrid(DbMapPolygon& record, uint16_t unitSize)
{
    for (DbMapPolygonPoint& point : record.m_geometry) {
        point.m_x = RoundToGrid(point.m_x, unitSize);
        point.m_y = RoundToGrid(point.m_y, unitSize);
    }
}

// Rounds vertices between ordinary edges, but keeps a vertex on an artificial edge from moving to
// the right of that edge. An edge takes its artificial flag from its start point, so prev decides
// about the incoming edge and point about the outgoing one.
void MapClusterer::SnapKeepingBorder(DbMapPolygon& record, uint16_t unitSize)
{
    const std::vector<Ring> rings = CleanRings(record, 2757);
    dbArray<DbMapPolygonPoint>& g = record.m_geometry;
    for (const Ring& ring : rings) {
        const size_t n = ring.last - ring.first + 1;
        if (n < 3)
            continue;
        // Points are moved in place, so the previous vertex's old position is carried along;
        // otherwise the incoming edge would be measured from an already snapped point.
        DbMapPolygonPoint prevUnmoved = g[ring.last];
        for (size_t k = ring.first; k <= ring.last; k++) {
            const DbMapPolygonPoint& prev = g[k == ring.first ? ring.last : k - 1];
            const DbMapPolygonPoint& next = g[k == ring.last ? ring.first : k + 1];
            DbMapPolygonPoint& point = g[k];
            const DbMapPolygonPoint unmoved = point;
            const Vector in = Difference(point, prevUnmoved);
            const Vector out = Difference(next, point);
            if (!prev.m_isArtificial && !point.m_isArtificial) {
                point.m_x = RoundToGrid(point.m_x, unitSize);
                point.m_y = RoundToGrid(point.m_y, unitSize);
            } else {
                IntPoint corners[4];
                GetGridCellCorners(point.m_x, point.m_y, unitSize, corners);
                bool moved = false;
                // The first corner that is not right of an artificial edge wins; a corner exactly
                // on the edge passes. With unit 10, point (13, 7) and an artificial incoming edge
                // (10, 0), corner (10, 0) gives -70 and is refused, while (10, 10) gives 30 and is
                // taken.
                for (const IntPoint& corner : corners) {
                    const Vector d = Difference(corner, point);
                    if (prev.m_isArtificial && Cross(in, d) < 0)
                        continue;
                    if (point.m_isArtificial && Cross(out, d) < 0)
                        continue;
                    MoveTo(point, corner);
                    moved = true;
                    break;
                }
                if (!moved)
                    WK_ASSERTION_FAILED();
            }
            prevUnmoved = unmoved;
        }
    }
}

// Moves each vertex to a grid corner that is left of, or on, both of its edges, searching along
// the corner's left-hand normal. A vertex can also be dropped or split into two points. Such
// changes are only recorded during the search and applied at the end, since the ring indexes refer
// to the unchanged layout.
void MapClusterer::SnapWithSearch(DbMapPolygon& record, uint16_t unitSize, int32_t gridSnapping)
{
    const std::vector<Ring> rings = CleanRings(record, 2313);
    dbArray<DbMapPolygonPoint>& g = record.m_geometry;
    const double u = unitSize;
    struct Insertion {
        int64_t index;
        int32_t x;
        int32_t y;
    };
    // Both lists hold indexes into the geometry as it is before the rebuild. One vertex enters at
    // most one of them.
    std::vector<size_t> removals;
    std::vector<Insertion> insertions;
    // Far beyond any search the grid needs: a vertex still undecided there goes to its rounding.
    const int32_t kSearchLimit = 1000000;

    for (const Ring& ring : rings) {
        const size_t n = ring.last - ring.first + 1;
        if (n < 2)
            continue;
        // The edges are measured on this copy, so the result for a vertex does not depend on
        // neighbours that have already moved.
        std::vector<DbMapPolygonPoint> unmoved(g.begin() + static_cast<std::ptrdiff_t>(ring.first),
            g.begin() + static_cast<std::ptrdiff_t>(ring.last) + 1);
        for (size_t step = 0; step < n; step++) {
            // The last vertex first, then the first, second, ... last but one.
            const size_t local = step == 0 ? n - 1 : step - 1;
            const DbMapPolygonPoint& p = unmoved[local];
            const DbMapPolygonPoint& before = unmoved[(local + n - 1) % n];
            const DbMapPolygonPoint& after = unmoved[(local + 1) % n];
            DbMapPolygonPoint& target = g[ring.first + local];
            const Vector in = Difference(p, before);
            const Vector out = Difference(after, p);
            const double inLength = std::hypot(static_cast<double>(in.x), static_cast<double>(in.y));
            const double outLength = std::hypot(static_cast<double>(out.x), static_cast<double>(out.y));
            // Scaling the incoming edge to the length of the outgoing one makes their sum follow
            // the bisecting direction; turned left by 90 degrees it becomes the search direction.
            // Edges (10, 0) and (0, 20) give ratio 2, sum (20, 20) and direction (-20, 20).
            const double ratio = inLength > 0.0 ? outLength / inLength : 0.0;
            const double sx = out.x + in.x * ratio;
            const double sy = out.y + in.y * ratio;
            double vx = -sy;
            double vy = sx;
            const bool degenerate = vx == 0.0 && vy == 0.0;
            if (!degenerate) {
                // The larger component becomes one unit, so each step of t advances one cell along
                // that axis: (-20, 20) with unit 10 becomes (-10, 10).
                const double scale = u / std::max(std::fabs(vx), std::fabs(vy));
                vx *= scale;
                vy *= scale;
            }
            const int64_t turn = Cross(in, out);
            bool decided = false;
            // Begins one step before the configured distance; with a setting of 1 the first probe
            // is the vertex itself.
            for (int32_t t = gridSnapping - 1; !decided; t++) {
                const IntPoint probe(static_cast<int32_t>(p.m_x + t * vx), static_cast<int32_t>(p.m_y + t * vy));
                IntPoint corners[4];
                GetGridCellCorners(probe.x, probe.y, unitSize, corners);
                bool inA[4];
                bool inB[4];
                int32_t both = -1;
                for (int32_t c = 0; c < 4; c++) {
                    const Vector d = Difference(corners[c], p);
                    inA[c] = Cross(in, d) >= 0;
                    inB[c] = Cross(out, d) >= 0;
                    if (both < 0 && inA[c] && inB[c])
                        both = c;
                }
                if (both >= 0) {
                    const IntPoint c = corners[both];
                    // At a left turn the vertex lies right of the line from before to after. A
                    // corner on or beyond that line would flatten or invert the turn, so the
                    // vertex is dropped instead. For (0, 0), (10, 0), (10, 20) the corner (0, 10)
                    // gives 100, which means removal.
                    if (turn <= 0 || Cross(Difference(after, before), Difference(c, before)) < 0) {
                        MoveTo(target, c);
                    } else {
                        removals.push_back(ring.first + local);
                    }
                    decided = true;
                    continue;
                }
                int32_t firstA = -1;
                for (int32_t c = 0; c < 4 && firstA < 0; c++) {
                    if (inA[c])
                        firstA = c;
                }
                const bool anyB = inB[0] || inB[1] || inB[2] || inB[3];
                // Splitting is limited to right turns and waits until the configured distance is
                // reached, so the probe before it can still find one common corner.
                if (firstA >= 0 && anyB && t >= gridSnapping && turn < 0) {
                    // The vertex becomes two grid points, one on the outer side of each edge.
                    int32_t firstB = -1;
                    // Walks round the cell from the corner after firstA. No corner fits both edges
                    // here, so the result differs from firstA, and anyB guarantees that one is
                    // found.
                    for (int32_t c = 1; c <= 4 && firstB < 0; c++) {
                        if (inB[(firstA + c) % 4])
                            firstB = (firstA + c) % 4;
                    }
                    MoveTo(target, corners[firstA]);
                    insertions.push_back(
                        Insertion { static_cast<int64_t>(ring.first + local), corners[firstB].x, corners[firstB].y });
                    decided = true;
                    continue;
                }
                // Exactly opposite edges leave no direction, so further probes would only repeat
                // the same cell; the vertex is rounded at once.
                if (degenerate || t - gridSnapping > kSearchLimit) {
                    if (!degenerate)
                        WK_ASSERTION_FAILED();
                    target.m_x = RoundToGrid(p.m_x, unitSize);
                    target.m_y = RoundToGrid(p.m_y, unitSize);
                    decided = true;
                }
            }
        }
    }

    // Rebuild: removals from the highest index down, then the recorded insertions in their order.
    std::sort(removals.begin(), removals.end());
    // Translates the insertion indexes to the layout after the removals. Going downwards matters:
    // with removals 1, 2, 3 an insertion at 4 becomes 3, 2, 1, whereas upwards it would stop at 2.
    for (size_t r = removals.size(); r-- > 0;) {
        for (Insertion& insertion : insertions) {
            if (insertion.index >= static_cast<int64_t>(removals[r])) {
                if (insertion.index == 0)
                    WK_ASSERTION_FAILED();
                insertion.index--;
            }
        }
    }
    // Removing from the back keeps the remaining removal indexes valid. A removed ring end passes
    // its flag to the point before it, or the ring would run into the next one.
    for (size_t r = removals.size(); r-- > 0;) {
        const size_t index = removals[r];
        const DbMapPolygonPoint removed = g[index];
        if (removed.m_isArtificial)
            WK_ASSERTION_FAILED();
        g.remove(index);
        if (removed.m_isEndPoint && index > 0)
            g[index - 1].m_isEndPoint = true;
    }
    for (size_t i = 0; i < insertions.size(); i++) {
        const Insertion insertion = insertions[i];
        if (insertion.index < 0 || insertion.index >= static_cast<int64_t>(g.size())) {
            WK_ASSERTION_FAILED();
            continue;
        }
        const size_t at = static_cast<size_t>(insertion.index);
        // The added point starts the old outgoing edge, so it takes over both flags, and the short
        // edge between the two points is an ordinary one. If a ring ends at 5, the split moves the
        // end flag to 6.
        DbMapPolygonPoint added(insertion.x, insertion.y, g[at].m_isArtificial, g[at].m_isEndPoint);
        g[at].m_isArtificial = false;
        g[at].m_isEndPoint = false;
        g.insert(at + 1, added);
        // Records not yet applied move along with the points behind the new one: after an
        // insertion at 3, a later record for 5 means 6.
        for (size_t later = i + 1; later < insertions.size(); later++) {
            if (insertions[later].index >= static_cast<int64_t>(at + 1))
                insertions[later].index++;
        }
    }
}

// Failure to merge chained rings is only reported; the answer depends solely on whether more than
// two points remain.
bool MapClusterer::ValidatePolygon(DbMapPolygon& record)
{
    record.RemoveDuplicatePoints();
    record.RemoveSpikes();
    if (!record.MergeChainedRingsRepeatedly(10))
        WK_ASSERTION_FAILED();
    return record.m_geometry.size() > 2;
}
