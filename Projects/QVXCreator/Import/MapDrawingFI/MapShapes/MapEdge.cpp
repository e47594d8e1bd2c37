/*
 * Assembles a line from source points, thins it and splits its long segments, all on one point
 * array in Mercator units. AppendPoints and PrependPoints join pieces at either end; Simplify and
 * LimitSegmentLength then take metres and convert them at a y taken from the geometry, so the
 * points must be in place first. Simplify may empty the line, which LimitSegmentLength then leaves
 * alone.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapShapes/MapEdge.h"

#include "Projects/QVXCreator/QVXHelper/DouglasPeuckerPolyLineSimplification.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>

namespace {

// Coordinates outside the range are reported by the point's setters.
WkPolygonPoint SourcePoint(const DbCoordXYZ& coordinate)
{
    return PolygonPointOf(coordinate.m_x, coordinate.m_y);
}

} // namespace

MapEdge::MapEdge(uint16_t type, int32_t exportZone)
    : m_type(type)
{
    m_exportZone = exportZone;
}

MapEdge::~MapEdge()
{
}

IntPoint MapEdge::GetPoint(int32_t index) const
{
    if (index < 0 || index >= m_geometry.GetSize()) {
        WK_ASSERTION_FAILED();
        return IntPoint();
    }
    return IntPoint(m_geometry[index]);
}

uint32_t MapEdge::GetType() const
{
    const uint8_t* a = m_attributes;
    if (a[1] > 3)
        WK_ASSERTION_FAILED();
    // For example type 5 with a0 = 1, a1 = 2 and a4 = 1 gives 0x50000 | 0x1 | 0x4 | 0x40 =
    // 0x50045.
    uint32_t type = static_cast<uint32_t>(m_type) << 16;
    type |= a[0] == 1 ? 0x001u : 0u;
    type |= static_cast<uint32_t>(a[1] & 3) << 1;
    type |= a[2] == 1 ? 0x008u : 0u;
    type |= a[3] == 1 ? 0x010u : 0u;
    type |= a[5] == 1 ? 0x020u : 0u;
    type |= a[4] == 1 ? 0x040u : 0u;
    type |= a[6] == 1 ? 0x080u : 0u;
    type |= a[7] == 1 ? 0x100u : 0u;
    type |= a[8] == 1 ? 0x200u : 0u;
    return type;
}

void MapEdge::AppendPoints(const dbArray<DbCoordXYZ>& points, bool reverse)
{
    const int32_t count = static_cast<int32_t>(points.size());
    for (int32_t i = 0; i < count; i++)
        m_geometry.Add(SourcePoint(points[reverse ? count - 1 - i : i]));
}

void MapEdge::PrependPoints(const dbArray<DbCoordXYZ>& points, bool reverse)
{
    const int32_t count = static_cast<int32_t>(points.size());
    if (count == 0)
        return;
    // Opens the whole gap at once, so the existing points move back a single time; the loop then
    // overwrites the placeholders.
    m_geometry.InsertAt(0, WkPolygonPoint(), count);
    for (int32_t i = 0; i < count; i++)
        m_geometry[i] = SourcePoint(points[reverse ? count - 1 - i : i]);
}

int32_t MapEdge::Simplify(uint32_t toleranceMetres, bool dropShort)
{
    if (m_geometry.GetSize() < 2) {
        WK_ASSERTION_FAILED();
        return m_geometry.GetSize();
    }
    // Mercator stretches lengths with latitude, so a tolerance in metres has no fixed size in
    // units.
    const uint32_t tolerance = MercatorPosition::MetresToUnits(m_geometry[0].GetY(), toleranceMetres);
    DouglasPeuckerPolyLineSimplification simplifier;
    MapMercatorPolyLine simplified;
    simplifier.SimplifyLine(m_geometry, simplified, tolerance, true, false);
    m_geometry = simplified;
    if (m_geometry.GetSize() < 2)
        WK_ASSERTION_FAILED();
    // Compares squares to spare the root. With a tolerance of 10, end points 6 and 8 units apart
    // give 100 against 100, and the line stays; anything shorter is emptied.
    if (m_geometry.GetSize() == 2 && dropShort) {
        const double dx = static_cast<double>(m_geometry[1].GetX()) - m_geometry[0].GetX();
        const double dy = static_cast<double>(m_geometry[1].GetY()) - m_geometry[0].GetY();
        const double d = tolerance;
        if (d * d > dx * dx + dy * dy)
            m_geometry.RemoveAll();
    }
    return m_geometry.GetSize();
}

void MapEdge::LimitSegmentLength(uint32_t maxMetres)
{
    if (m_geometry.GetSize() < 2)
        return;
    int32_t minY = m_geometry[0].GetY();
    for (int32_t i = 1; i < m_geometry.GetSize(); i++)
        minY = std::min(minY, m_geometry[i].GetY());
    const uint32_t limit = MercatorPosition::MetresToUnits(minY, maxMetres);
    // A limit of zero units would make the division below meaningless.
    if (limit == 0)
        return;
    const double d = limit;
    MapMercatorPolyLine limited;
    limited.Add(m_geometry[0]);
    for (int32_t i = 0; i + 1 < m_geometry.GetSize(); i++) {
        const int64_t x = m_geometry[i].GetX();
        const int64_t y = m_geometry[i].GetY();
        const double dx = static_cast<double>(m_geometry[i + 1].GetX() - x);
        const double dy = static_cast<double>(m_geometry[i + 1].GetY() - y);
        const double length = std::sqrt(dx * dx + dy * dy);
        if (length > d) {
            // The number of equal pieces: length 25 with limit 10 gives 3.5, cut to 3 pieces of
            // about 8.3 and thus 2 new points.
            const int64_t n = static_cast<int64_t>(length / d + 1);
            GetLogger()->Print(0x10000200, "Adding %d points to MapEdge, because the length exceeds the limit.",
                static_cast<int>(n - 1));
            for (int64_t k = 1; k < n; k++) {
                // Computed from the segment's start each time, so rounding does not add up along
                // the segment.
                limited.Add(PolygonPointOf(static_cast<int32_t>(x + k * dx / n), static_cast<int32_t>(y + k * dy / n)));
            }
        }
        limited.Add(m_geometry[i + 1]);
    }
    m_geometry = limited;
}
