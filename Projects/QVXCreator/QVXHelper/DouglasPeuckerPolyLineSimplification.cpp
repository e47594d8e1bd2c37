/*
 * Reduces a point sequence to the source points that matter at a given tolerance, then puts some
 * back where the reduced line crosses itself. Simplify stores the source pointer in m_points, and
 * SimplifyStretch cuts the index range in two, asking one of two criteria for the split, until a
 * stretch can be replaced by its chord. Points and source indices go to two parallel arrays, and
 * those indices later let RefineSegment find the source stretch beneath an output segment.
 * m_points therefore has to stay on the same source from the thinning to the end of the repair.
 */
#include "Projects/QVXCreator/QVXHelper/DouglasPeuckerPolyLineSimplification.h"

#include "Projects/QVXCreator/QVXHelper/SimplificationReport.h"
#include "Projects/WkCommon/Geometry/MapMercatorLine.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <utility>
#include <vector>

namespace {

// Shared by all objects of the process and read without a lock, so it must not change while a
// simplification may still report through it.
SimplificationReport* g_report = nullptr;

// A stretch of source indices still to be judged. The recursions run on an explicit stack: a
// coastline of 10^5 points can split one point at a time.
typedef std::pair<int32_t, int32_t> Stretch;

// Both arrays grow together, so position k in one belongs to position k in the other. An
// allocation failure between the two calls leaves them uneven, which is why Simplify empties both
// before it starts over.
void Append(const WkPolygonPoint* points, int32_t index, MapMercatorPolyLine& outPoints,
    DouglasPeuckerPolyLineSimplification::IndexArray& outIndices)
{
    outPoints.Add(points[index]);
    outIndices.Add(index);
}

// Keeps every source point of [start, end): the answer when a split cannot be found.
void AppendUnchanged(const WkPolygonPoint* points, int32_t start, int32_t end, MapMercatorPolyLine& outPoints,
    DouglasPeuckerPolyLineSimplification::IndexArray& outIndices)
{
    for (int32_t i = start; i < end; i++)
        Append(points, i, outPoints, outIndices);
}

} // namespace

SimplificationReport::~SimplificationReport() = default;

DouglasPeuckerPolyLineSimplification::~DouglasPeuckerPolyLineSimplification() = default;

void DouglasPeuckerPolyLineSimplification::SetReport(SimplificationReport* report)
{
    g_report = report;
}

SimplificationReport* DouglasPeuckerPolyLineSimplification::GetReport()
{
    return g_report;
}

void DouglasPeuckerPolyLineSimplification::Simplify(const WkPolygonPoint* points, uint32_t count,
    MapMercatorPolyLine& outPoints, IndexArray& outIndices, uint32_t accuracy, bool noRepair, bool closed)
{
    // Widened before multiplying, because the square of a large 32-bit accuracy would overflow.
    // Distances are compared squared as well, which saves the square roots.
    const double squaredTolerance = static_cast<double>(accuracy) * static_cast<double>(accuracy);
    m_points = points;
    if (count < 2 || count > static_cast<uint32_t>(INT32_MAX)) {
        // Nothing to thin out; the points pass unchanged (none at all when the count is impossible).
        WK_ASSERTION_FAILED();
        // A single point is still passed on; a count above INT32_MAX yields no output, since
        // source positions are 32-bit signed.
        if (count < 2 && points != nullptr)
            AppendUnchanged(points, 0, static_cast<int32_t>(count), outPoints, outIndices);
        return;
    }
    const int32_t last = static_cast<int32_t>(count - 1);
    try {
        SimplifyStretch(0, last, squaredTolerance, outPoints, outIndices);
        // SimplifyStretch leaves out the end of its range, so the last source point is added here.
        // It is kept at every tolerance.
        Append(points, last, outPoints, outIndices);
    } catch (const std::bad_alloc&) {
        // The outputs could not grow: hand back the line as it came.
        WK_ASSERTION_FAILED();
        // The outputs may already hold the first part of the line, which would otherwise appear
        // twice.
        outPoints.RemoveAll();
        outIndices.RemoveAll();
        AppendUnchanged(points, 0, last + 1, outPoints, outIndices);
        return;
    }
    WK_ASSERT(outPoints.GetSize() == outIndices.GetSize());
    if (!noRepair)
        RemoveSelfIntersections(outPoints, outIndices, squaredTolerance, closed);
}

void DouglasPeuckerPolyLineSimplification::SimplifyLine(const WkArrayExtL<WkPolygonPoint>& line,
    MapMercatorPolyLine& outPoints, uint32_t accuracy, bool noRepair, bool closed)
{
    // The caller does not get the indices, but the repair inside Simplify cannot work without
    // them.
    IndexArray indices;
    Simplify(line.GetData(), static_cast<uint32_t>(line.GetSize()), outPoints, indices, accuracy, noRepair, closed);
}

void DouglasPeuckerPolyLineSimplification::SimplifyStretch(
    int32_t start, int32_t end, double squaredTolerance, MapMercatorPolyLine& outPoints, IndexArray& outIndices) const
{
    std::vector<Stretch> stack;
    stack.emplace_back(start, end);
    while (!stack.empty()) {
        const Stretch stretch = stack.back();
        stack.pop_back();
        // The split index belongs to both halves: it ends the left one and starts the right one.
        const int32_t split = UsesArea() ? SimplifyByArea(stretch.first, stretch.second, squaredTolerance)
                                         : SimplifyByDistance(stretch.first, stretch.second, squaredTolerance);
        // Only the first point is written, as the end is the first point of the next stretch on
        // the stack. This test has to come before the range check, because kKeepStretch is
        // negative and would pass there for a failed search.
        if (split == kKeepStretch) {
            Append(m_points, stretch.first, outPoints, outIndices);
        } else if (split <= stretch.first || split >= stretch.second) {
            // A failed split search: the stretch stays as it is.
            WK_ASSERTION_FAILED();
            AppendUnchanged(m_points, stretch.first, stretch.second, outPoints, outIndices);
        } else {
            // Left half first: it is taken from the stack first.
            stack.emplace_back(split, stretch.second);
            stack.emplace_back(stretch.first, split);
        }
    }
}

long double DouglasPeuckerPolyLineSimplification::SegmentDistanceSquared(
    const WkPolygonPoint& p, const WkPolygonPoint& a, const WkPolygonPoint& b)
{
    const long double dx = static_cast<long double>(b.GetX()) - a.GetX();
    const long double dy = static_cast<long double>(b.GetY()) - a.GetY();
    long double px = static_cast<long double>(p.GetX()) - a.GetX();
    long double py = static_cast<long double>(p.GetY()) - a.GetY();
    // Dot product of the chord and the vector from a to p; r / t is the position of the foot of
    // the perpendicular, 0 at a and 1 at b. For a (0,0), b (10,0) and p (3,4), r is 30 and t is
    // 100, the foot lies at (3,0) and the result is 16.
    const long double r = dx * px + dy * py;
    // Also catches a equal to b, where r is 0, so the division by t below never meets a zero
    // length. This happens when a stretch starts and ends at the same place, as a closed ring can.
    if (r <= 0)
        return px * px + py * py;
    const long double t = dx * dx + dy * dy;
    if (r >= t) {
        const long double qx = static_cast<long double>(p.GetX()) - b.GetX();
        const long double qy = static_cast<long double>(p.GetY()) - b.GetY();
        return qx * qx + qy * qy;
    }
    px -= dx * (r / t);
    py -= dy * (r / t);
    return px * px + py * py;
}

int32_t DouglasPeuckerPolyLineSimplification::SimplifyByDistance(
    int32_t start, int32_t end, double squaredTolerance) const
{
    const WkPolygonPoint& a = m_points[start];
    const WkPolygonPoint& b = m_points[end];
    long double maxDistance = 0;
    int32_t split = 0;
    for (int32_t i = start + 1; i < end; i++) {
        const long double d = SegmentDistanceSquared(m_points[i], a, b);
        // Strictly greater, so the first of several equally distant points becomes the split.
        if (d > maxDistance) {
            maxDistance = d;
            split = i;
        }
    }
    // A point exactly at the tolerance does not split: with accuracy 5 a squared distance of 25
    // keeps the chord and 26 splits. At tolerance 0 points lying on the chord are still dropped.
    // The initial split of 0 is not returned, since it goes with a distance of 0.
    return squaredTolerance < maxDistance ? split : kKeepStretch;
}

int32_t DouglasPeuckerPolyLineSimplification::SimplifyByArea(int32_t start, int32_t end, double squaredTolerance) const
{
    int64_t area = 0;
    int32_t pieceStart = start;
    int32_t pieceEnd = end;
    // Two neighbouring points enclose nothing, so the area stays 0 and the stretch is kept.
    if (static_cast<uint32_t>(start) + 1 < static_cast<uint32_t>(end))
        area = MaxEnclosedArea(start, end, pieceStart, pieceEnd);
    if (!(m_areaFactor * squaredTolerance < static_cast<double>(area)))
        return kKeepStretch;
    // The split is searched inside the largest lobe only.
    return FindBestSplit(pieceStart, pieceEnd);
}

int64_t DouglasPeuckerPolyLineSimplification::MaxEnclosedArea(
    int32_t start, int32_t end, int32_t& pieceStart, int32_t& pieceEnd) const
{
    pieceStart = start;
    pieceEnd = end;
    if (start >= end) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    const WkPolygonPoint& c0 = m_points[start];
    const MapMercatorLine chord(c0, m_points[end]);
    const int64_t dxc = static_cast<int64_t>(m_points[end].GetX()) - c0.GetX();
    const int64_t dyc = static_cast<int64_t>(m_points[end].GetY()) - c0.GetY();
    int64_t max = 0;
    WkPolygonPoint anchor = c0;
    WkPolygonPoint prev = c0;
    // Each edge adds its width times the sum of its two heights. For (0,0), (0,10), (10,10),
    // (10,0) the edges give 0, 200 and 0, the closing edge gives 0, and half of 200 is the area
    // 100. The sign depends on the direction of travel, so lobes on opposite sides of the chord
    // would cancel out if they were not cut apart.
    int64_t sum = 0; // twice the signed area of the current piece, without its closing edge
    int32_t pieceFrom = start;
    for (int32_t i = start + 1; i <= end; i++) {
        WkPolygonPoint cur = m_points[i];
        const uint32_t flags = chord.Intersect(MapMercatorLine(prev, cur));
        bool cut = false;
        bool atCrossing = false;
        // The polyline touches the chord at a source point, so the piece ends there without
        // computing a crossing.
        if ((flags & MapMercatorLine::kOtherP2OnThis) != 0) {
            cut = true;
        } else if (sum != 0 && (flags & MapMercatorLine::kCrossing) != 0) {
            // Solves for the position t along the chord where the source segment meets it. With
            // chord (0,0)-(10,0) and segment (4,2)-(4,-2), t is 16 / 40 = 0.4, which gives the
            // point (4,0). The coordinates are then cut to whole units, so the area sum stays in
            // integers.
            const long double dxs = static_cast<long double>(cur.GetX()) - prev.GetX();
            const long double dys = static_cast<long double>(cur.GetY()) - prev.GetY();
            const long double t = (dxs * (static_cast<long double>(prev.GetY()) - c0.GetY())
                                      - dys * (static_cast<long double>(prev.GetX()) - c0.GetX()))
                / (dyc * dxs - dxc * dys);
            cur = WkPolygonPoint(static_cast<int32_t>(c0.GetX() + t * dxc), static_cast<int32_t>(c0.GetY() + t * dyc));
            cut = true;
            atCrossing = true;
        }
        sum += (static_cast<int64_t>(cur.GetX()) - prev.GetX()) * (static_cast<int64_t>(cur.GetY()) + prev.GetY());
        if (cut) {
            // Adds the edge from the cut back to the anchor, the point where this piece began.
            const int64_t closed = sum
                + (static_cast<int64_t>(anchor.GetX()) - cur.GetX())
                    * (static_cast<int64_t>(cur.GetY()) + anchor.GetY());
            const int64_t size = closed < 0 ? -closed : closed;
            if (size > max) {
                max = size;
                pieceStart = pieceFrom;
                pieceEnd = i;
            }
            anchor = cur;
            // Besides starting a new piece, the zero keeps the crossing test from firing again on
            // the rest of the same segment, so the walk moves on after i is stepped back.
            sum = 0;
            if (atCrossing)
                i--; // the rest of this source segment, from the crossing on, is walked next
            // After a crossing this is the source point before it, so neighbouring pieces overlap
            // by one source segment.
            pieceFrom = i;
        }
        prev = cur;
    }
    // Integer halving: a lobe of half a square unit counts as 0 and does not cause a split even at
    // tolerance 0.
    return max / 2;
}

int32_t DouglasPeuckerPolyLineSimplification::FindBestSplit(int32_t first, int32_t last) const
{
    // Each candidate costs a walk over the whole stretch, so long stretches are sampled. The
    // division rounds down: with first 0 and last 250 the step is 2 and the candidates are 2, 4,
    // up to 248.
    const int32_t step = std::max<int32_t>(1, (last - first) / 100);
    int32_t best = -1;
    int64_t bestSum = 0;
    int32_t pieceStart = 0;
    int32_t pieceEnd = 0;
    // The 64-bit counter cannot overflow when last is close to INT32_MAX.
    for (int64_t c = static_cast<int64_t>(first) + step; c < last; c += step) {
        const int32_t candidate = static_cast<int32_t>(c);
        // The sum takes the largest piece of each half, not the total area; the piece bounds
        // returned here are not used. On a tie the earliest candidate stays.
        const int64_t s = MaxEnclosedArea(first, candidate, pieceStart, pieceEnd)
            + MaxEnclosedArea(candidate, last, pieceStart, pieceEnd);
        if (best < 0 || s < bestSum) {
            best = candidate;
            bestSum = s;
        }
    }
    return best;
}

int32_t DouglasPeuckerPolyLineSimplification::RefineSegment(
    int32_t segment, MapMercatorPolyLine& outPoints, IndexArray& outIndices, double squaredTolerance)
{
    const int32_t size = outPoints.GetSize();
    if (segment < 0 || segment + 1 >= size || size != outIndices.GetSize()) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    const int32_t a = outIndices[segment];
    const int32_t b = outIndices[segment + 1];
    // Source indices rise strictly along the output, so each inner segment covers at least one
    // source step.
    if (a >= b) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    // Collected apart from the outputs, so a failure during the search leaves them untouched.
    MapMercatorPolyLine points;
    IndexArray indices;
    try {
        SimplifyStretch(a, b, squaredTolerance, points, indices);
    } catch (const std::bad_alloc&) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    // The first collected point is the segment's own start, already in the output. If source
    // stretch 10 to 20 yields 10, 14 and 17, two points are inserted and the old end moves two
    // places back.
    const int32_t inserted = points.GetSize() - 1;
    if (inserted <= 0)
        return 0;
    try {
        outPoints.SetSize(size + inserted);
        outIndices.SetSize(size + inserted);
    } catch (const std::bad_alloc&) {
        // Neither output takes the new points: both keep their length, the segment stays as it is.
        WK_ASSERTION_FAILED();
        outPoints.SetSize(size);
        outIndices.SetSize(size);
        return 0;
    }
    // Runs from the back so that no entry is overwritten before it has been moved.
    for (int32_t j = size - 1; j > segment; j--) {
        outPoints[j + inserted] = outPoints[j];
        outIndices[j + inserted] = outIndices[j];
    }
    for (int32_t j = 1; j <= inserted; j++) {
        outPoints[segment + j] = points[j];
        outIndices[segment + j] = indices[j];
    }
    return inserted;
}

void DouglasPeuckerPolyLineSimplification::RemoveSelfIntersections(
    MapMercatorPolyLine& outPoints, IndexArray& outIndices, double squaredTolerance, bool closed)
{
    MapMercatorPolyLine::IndexArray list;
    int32_t crossings = outPoints.FindSelfIntersections(list, closed, true);
    if (crossings == 0)
        return;
    if (list.GetSize() == 0) {
        WK_ASSERTION_FAILED();
        return;
    }
    double tolerance = squaredTolerance;
    for (;;) {
        int32_t n = list.GetSize();
        // The offset below and this look at the last entry both rely on the list being in
        // ascending order.
        if (n > 0 && list[n - 1] == outPoints.GetSize() - 1)
            n--; // the closing segment has no source stretch of its own
        int32_t sum = 0;
        // Every insertion shifts the segments behind it, so sum turns the listed number into the
        // present one.
        for (int32_t k = 0; k < n; k++)
            sum += RefineSegment(list[k] + sum, outPoints, outIndices, tolerance);
        // New points may remove a crossing or make another, so the line is searched again at the
        // same tolerance. Each such pass uses up source points and every other pass lowers the
        // tolerance, so the loop ends.
        if (sum > 0) {
            crossings = outPoints.FindSelfIntersections(list, closed, true);
            if (crossings == 0)
                return;
            continue;
        }
        if (tolerance < 0.1) {
            // The last source point is always in the output, so its index gives the source length.
            const int32_t sourceCount = outIndices.GetSize() > 0 ? outIndices[outIndices.GetSize() - 1] + 1 : 0;
            ReportSelfIntersections(m_points, sourceCount, outPoints, list, tolerance, true);
            return;
        }
        // A quarter of the squared value halves the distance: accuracy 4 runs through 16, 4, 1 and
        // 0. The list stays valid for the next pass, as nothing was inserted.
        tolerance *= 0.25;
        if (tolerance < 1)
            tolerance = 0;
    }
}

void DouglasPeuckerPolyLineSimplification::ReportSelfIntersections(const WkPolygonPoint* sourcePoints,
    int32_t sourceCount, const MapMercatorPolyLine& line, const MapMercatorPolyLine::IndexArray& list,
    double squaredTolerance, bool closed)
{
    if (g_report != nullptr)
        g_report->ReportSelfIntersections(sourcePoints, sourceCount, line, list, squaredTolerance, closed);
    else
        GetLogger()->Print(0x10000100, "Could not remove self intersections in simplified polygon");
}

void DouglasPeuckerPolyLineSimplification::ReportCrossIntersections(const WkArrayExtL<WkPolygonPoint>& polygon,
    const WkArrayExtL<MapMercatorPolyLine>& outLines, int32_t ringA, int32_t ringB, uint32_t accuracy)
{
    if (g_report != nullptr)
        g_report->ReportCrossIntersections(polygon, outLines, ringA, ringB, accuracy);
    else
        GetLogger()->Print(0x10000100, "Could not remove cross intersections in simplified polygon ");
}
