// The geometry of a routing edge: its bearings at both ends and the clean-up of its guidance edges.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

const double kPi = 3.14159265358979323846;
const uint32_t kGeometryMessages = 0x20000004;
// The distance over which the octants of an edge are measured.
const int32_t kOctantMetres = 15;

bool operator==(const DbCoord& a, const DbCoord& b)
{
    return a.m_x == b.m_x && a.m_y == b.m_y;
}

// The points of all guidance edges in order from A to B.
std::vector<DbCoord> PointsFromA(const dbArray<dbReference<DbGuidanceEdge>>& guidanceEdges)
{
    std::vector<DbCoord> points;
    dbCursor<DbGuidanceEdge> guidance;
    for (const dbReference<DbGuidanceEdge>& edge : guidanceEdges) {
        const dbArray<DbCoord>& coords = guidance.at(edge)->m_coordList;
        points.insert(points.end(), coords.begin(), coords.end());
    }
    return points;
}

// Removes each point that equals the one before it; true when it removed one.
bool RemoveRepeatedPoints(dbArray<DbCoord>& coords)
{
    std::vector<DbCoord> kept;
    for (const DbCoord& coord : coords) {
        if (kept.empty() || !(kept.back() == coord))
            kept.push_back(coord);
    }
    if (kept.size() == coords.length())
        return false;
    coords.assign(kept.data(), kept.size());
    return true;
}

unsigned long long FirstLineFeature(const DbGuidanceEdge& edge)
{
    return edge.m_lineFeatureList.empty() ? 0 : edge.m_lineFeatureList[0].m_combinedID;
}

// The octant (0 to 7, clockwise from north) of a bearing; a value above 7 is reported.
uint8_t Octant(double bearing)
{
    const int32_t octant = static_cast<int32_t>(bearing / (kPi / 4));
    WK_ASSERT(octant <= 7);
    return static_cast<uint8_t>(octant);
}

} // namespace

double DbRoutingEdge::GetBearing(bool atA, int32_t maxMetres) const
{
    std::vector<DbCoord> points = PointsFromA(m_guidanceEdges);
    if (!atA)
        std::reverse(points.begin(), points.end());
    if (points.empty()) {
        WK_ASSERTION_FAILED();
        return kPi / 2;
    }
    const DbCoord start = points[0];
    DbCoord end = points.size() > 1 ? points[1] : start;
    const int64_t limit = static_cast<int64_t>(maxMetres) * 100;
    int64_t walked = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        walked += MercatorPosition(points[i - 1].m_x, points[i - 1].m_y)
                      .DistanceCm(MercatorPosition(points[i].m_x, points[i].m_y));
        if (walked > limit)
            break;
        if (!(points[i] == start))
            end = points[i];
    }
    const int64_t dx = static_cast<int64_t>(end.m_x) - start.m_x;
    const int64_t dy = static_cast<int64_t>(end.m_y) - start.m_y;
    if (dx == 0 && dy == 0) {
        GetLogger()->Print(
            0x20000001, "endPos.X = %f, endPos.Y = %f", static_cast<double>(end.m_x), static_cast<double>(end.m_y));
        WK_ASSERTION_FAILED();
    }
    const double angle = (dx == 0 && dy == 0) ? 0.0 : std::atan2(static_cast<double>(dy), static_cast<double>(dx));
    return dx < 0 && dy >= 0 ? 2.5 * kPi - angle : kPi / 2 - angle;
}

void DbRoutingEdge::Finalize(bool mirrorOctants, bool lengthenRamps)
{
    dbCursor<DbGuidanceEdge> guidance(dbCursorForUpdate);
    size_t i = 0;
    while (i < m_guidanceEdges.length()) {
        DbGuidanceEdge* edge = guidance.at(m_guidanceEdges[i]);
        const bool shortAtFirst = edge->m_coordList.length() < 2;
        const bool cleaned = !shortAtFirst && RemoveRepeatedPoints(edge->m_coordList);
        if (edge->m_coordList.length() >= 2) {
            if (cleaned)
                guidance.update();
            ++i;
            continue;
        }
        if (m_guidanceEdges.length() > 1) {
            GetLogger()->Print(kGeometryMessages,
                shortAtFirst ? "Guidance edge using LF %llu is just one point. Will be removed."
                             : "Guidance edge using LF %llu is now just one point. Will be removed.",
                FirstLineFeature(*edge));
            m_guidanceEdges.remove(i);
            guidance.remove();
            continue;
        }
        // The last guidance edge stays: a second point just beside the first gives it a direction.
        if (edge->m_coordList.empty()) {
            WK_ASSERTION_FAILED();
            ++i;
            continue;
        }
        DbCoord faked = edge->m_coordList[0];
        faked.m_x += 1;
        faked.m_y += 1;
        edge->m_coordList.append(faked);
        GetLogger()->Print(kGeometryMessages,
            "WARNING: Last Guidance edge using LF %llu is just one point. Add faked point %d,%d.",
            FirstLineFeature(*edge), faked.m_x, faked.m_y);
        guidance.update();
        ++i;
    }
    if (m_guidanceEdges.empty()) {
        GetLogger()->Print(kGeometryMessages, "No Guidance edge left, so return.");
        return;
    }
    m_octantA = Octant(GetBearing(true, kOctantMetres));
    m_octantB = Octant(GetBearing(false, kOctantMetres));
    if (mirrorOctants) {
        m_octantA = static_cast<uint8_t>(7 - m_octantA);
        m_octantB = static_cast<uint8_t>(7 - m_octantB);
    }
    if (lengthenRamps && DbTextOf(m_isoCountryCode) != u"USA" && IsRamp())
        m_length = m_length * 6u / 5u;
    m_urban = IsMostlyUrban();
}
