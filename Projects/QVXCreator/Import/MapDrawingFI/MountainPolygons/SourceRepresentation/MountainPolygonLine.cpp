/*
 * Cuts closed contour lines at the border of their patch and supplies the pieces for joining.
 * DetermineLineParts classifies every point against the patch rectangle and stores index ranges in
 * m_parts; AppendPart copies such a range into another line, and UpdateUsedFlag sums up the used
 * marks of the parts. The ranges refer to point positions, so they hold only while the points are
 * loaded and in unchanged order. ToMercator changes both units and order and belongs after that
 * work.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MountainPolygons/SourceRepresentation/MountainPolygonLine.h"

#include "Projects/QVXCreator/Statistics/EpsExporter.h"
#include "Projects/QVXCreator/Statistics/EpsLine.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cmath>
#include <limits>
#include <vector>

namespace {

// Micro-degrees of the debug drawings, truncated to 32 bits (logged when beyond).
int32_t WgsToInt32(double degrees)
{
    // 180 degrees give 180000000, so the clamping starts only beyond about 2147.48 degrees.
    const double value = degrees * 1000000.0;
    if (value > std::numeric_limits<int32_t>::max() || value < std::numeric_limits<int32_t>::min()) {
        GetLogger()->Print(0x10000100, "EpsCanvas::WgsToInt32: WGS %f truncated", degrees);
        return value > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

} // namespace

int32_t MountainPolygonLine::ClassifyPoint(const WkPolygonPoint& point, const WkRect& rect, int32_t tolerance)
{
    if (tolerance < 0)
        WK_ASSERTION_FAILED();
    // Widened to 64 bits so that the difference of two 32-bit coordinates cannot overflow.
    const int64_t x = point.GetX();
    const int64_t y = point.GetY();
    const int64_t t = tolerance;
    if (x - rect.left < -t || rect.right - x < -t || y - rect.bottom < -t || rect.top - y < -t)
        return kOutside;
    // With left 0 and tolerance 1, x from -1 to 1 counts as west and -2 is already outside. West
    // and south together give 5, and the corner bit makes it 21. In a rectangle so narrow that
    // opposite sides both match, no corner bit is added.
    const int32_t code = (x - rect.left <= t ? kWest : 0) | (rect.right - x <= t ? kEast : 0)
        | (y - rect.bottom <= t ? kSouth : 0) | (rect.top - y <= t ? kNorth : 0);
    switch (code) {
    case kWest | kSouth:
        return code | kSouthWest;
    case kEast | kSouth:
        return code | kSouthEast;
    case kWest | kNorth:
        return code | kNorthWest;
    case kEast | kNorth:
        return code | kNorthEast;
    default:
        return code;
    }
}

int32_t MountainPolygonLine::DetermineLineParts(const WkRect& rect, int32_t tolerance, int32_t borderMask)
{
    const int32_t n = GetSize();
    if (n <= 1)
        WK_ASSERTION_FAILED();
    m_orientation = Orientation();
    if (m_orientation == -1) {
        // A clockwise line is not cut. The flags of its first part are carried over, so a used
        // mark survives a repeated call; in the other branch the parts are rebuilt and their marks
        // are lost.
        MountainPolygonLinePart whole = m_parts.GetSize() > 0 ? m_parts[0] : MountainPolygonLinePart();
        whole.m_first = 0;
        whole.m_last = n - 1;
        whole.m_flags |= MountainPolygonLinePart::kWhole;
        m_parts.RemoveAll();
        m_parts.Add(whole);
        return 1;
    }
    m_parts.RemoveAll();
    if (n == 0)
        return 0;
    std::vector<int32_t> codes(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++) {
        codes[static_cast<size_t>(i)] = ClassifyPoint(GetAt(i), rect, tolerance);
        if (codes[static_cast<size_t>(i)] == kOutside)
            WK_ASSERTION_FAILED();
    }
    // Segment i (to the next point, the last closing the ring) runs along an admitted side.
    std::vector<int32_t> along(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; i++)
        along[static_cast<size_t>(i)]
            = codes[static_cast<size_t>(i)] & codes[static_cast<size_t>((i + 1) % n)] & borderMask;
    // Starting from the closing segment makes the scan cyclic. A part opens at the last point of a
    // border run and closes at the first point of the next. For along = 0 0 4 4 0 the part opens
    // at 4 and is still open after the loop; the search below closes it at 2, giving points 4, 0,
    // 1, 2.
    int32_t prev = along[static_cast<size_t>(n - 1)];
    for (int32_t j = 0; j < n; j++) {
        const int32_t b = along[static_cast<size_t>(j)];
        if (b == 0 && prev != 0)
            m_parts.Add(MountainPolygonLinePart(j, -1, 0));
        else if (b != 0 && prev == 0 && m_parts.GetSize() > 0)
            m_parts[m_parts.GetSize() - 1].m_last = j;
        prev = b;
    }
    if (m_parts.GetSize() > 0 && m_parts[m_parts.GetSize() - 1].m_last < 0) {
        int32_t j = 0;
        while (j < n && along[static_cast<size_t>(j)] == 0)
            j++;
        if (j == n)
            WK_ASSERTION_FAILED();
        m_parts[m_parts.GetSize() - 1].m_last = j < n ? j : n - 1;
    }
    // Without any part the segments are either all off the border or all along it, so the first
    // one decides.
    if (m_parts.GetSize() == 0 && along[0] == 0)
        m_parts.Add(MountainPolygonLinePart(0, n - 1, MountainPolygonLinePart::kWhole));
    return m_parts.GetSize();
}

int32_t MountainPolygonLine::AppendPart(int32_t partIndex, MountainPolygonLine& target, bool skipFirst) const
{
    if (partIndex < 0 || partIndex >= m_parts.GetSize()) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    const int32_t n = GetSize();
    const int32_t s = m_parts[partIndex].m_first;
    const int32_t e = m_parts[partIndex].m_last;
    if (n == 0 || s < 0 || e < 0 || s >= n || e >= n)
        return 0;
    // Handles ranges that wrap past the end: n = 5 from 4 to 2 gives 4 points, and from 1 to 3
    // gives 8, reduced to 3.
    int32_t count = n + e - s + 1;
    if (count > n)
        count -= n;
    if (skipFirst)
        count--;
    if (count <= 0)
        return count;
    int32_t index = skipFirst ? (s + 1) % n : s;
    for (int32_t k = 0; k < count; k++) {
        target.Add(GetAt(index));
        index = (index + 1) % n;
    }
    return count;
}

bool MountainPolygonLine::UpdateUsedFlag()
{
    for (int32_t i = 0; i < m_parts.GetSize(); i++) {
        if ((m_parts[i].m_flags & MountainPolygonLinePart::kUsed) == 0) {
            // Only the kUsed bit changes; others such as kVirtual stay.
            m_flags &= static_cast<uint8_t>(~kUsed);
            return false;
        }
    }
    m_flags |= kUsed;
    return true;
}

bool MountainPolygonLine::Unload()
{
    if (GetSize() == 0) {
        GetLogger()->Print(0x10000200, "ERROR: MountainPolygonLine::Unload on empty line.");
        return false;
    }
    // The remaining parts index points that are gone; AppendPart appends nothing until the same
    // points are loaded again.
    RemoveAll();
    return true;
}

// Must run once per line, since a second call would take Mercator values for WGS units.
// m_orientation and m_parts are not adapted to the reversed order.
void MountainPolygonLine::ToMercator()
{
    auto convert = [](const WkPolygonPoint& point, int32_t& x, int32_t& y) {
        MercatorPosition position;
        position.SetWGS(WgsUnitsToDegrees(point.GetX()), WgsUnitsToDegrees(point.GetY()));
        x = position.m_x;
        y = position.m_y;
    };
    // The flags stay at their positions; only the coordinates change places.
    auto store = [](WkPolygonPoint& point, int32_t x, int32_t y) {
        point.SetX(x);
        point.SetY(y);
    };
    int32_t i = 0;
    int32_t j = GetSize() - 1;
    for (; i < j; i++, j--) {
        // Both ends are converted before either is stored, as each store overwrites the other's
        // source.
        int32_t xi = 0, yi = 0, xj = 0, yj = 0;
        convert(GetAt(i), xi, yi);
        convert(GetAt(j), xj, yj);
        store(ElementAt(j), xi, yi);
        store(ElementAt(i), xj, yj);
    }
    // With an odd number of points the middle one has no partner: of 5 points, index 2 is
    // converted in place.
    if (i == j) {
        int32_t x = 0, y = 0;
        convert(GetAt(i), x, y);
        store(ElementAt(i), x, y);
    }
}

EpsLine* MountainPolygonLine::AddToEps(EpsExporter& exporter) const
{
    EpsLine* line = exporter.AddLine();
    for (int32_t i = 0; i < GetSize(); i++)
        line->AddPoint(WgsToInt32(WgsUnitsToDegrees(GetAt(i).GetX())), WgsToInt32(WgsUnitsToDegrees(GetAt(i).GetY())));
    return line;
}
