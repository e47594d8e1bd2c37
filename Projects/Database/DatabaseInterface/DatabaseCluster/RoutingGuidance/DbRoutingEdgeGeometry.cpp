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

// Hands visit the points of all guidance edges in order from A to B (or from B to A) until it
// returns false; coordsAt(i) gives those of the i-th, used before the next is asked for. No copy of
// the points: a bearing needs the few near its end.
template<class CoordsAt, class Visit> void VisitPoints(size_t count, CoordsAt coordsAt, bool fromA, Visit visit)
{
    for (size_t g = 0; g < count; ++g) {
        const dbArray<DbCoord>& coords = coordsAt(fromA ? g : count - 1 - g);
        const size_t length = coords.length();
        for (size_t i = 0; i < length; ++i) {
            if (!visit(coords[fromA ? i : length - 1 - i]))
                return;
        }
    }
}

// Removes each point that equals the one before it; true when it removed one.
bool RemoveRepeatedPoints(dbArray<DbCoord>& coords)
{
    // Most guidance edges repeat none: they are left without a copy.
    size_t first = 1;
    while (first < coords.length() && !(coords[first] == coords[first - 1]))
        ++first;
    if (first >= coords.length())
        return false;
    std::vector<DbCoord> kept(coords.begin(), coords.begin() + static_cast<std::ptrdiff_t>(first));
    for (size_t i = first + 1; i < coords.length(); ++i) {
        if (!(kept.back() == coords[i]))
            kept.push_back(coords[i]);
    }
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

// DbRoutingEdge::GetBearing of the edge's points from A to B (VisitPoints).
template<class CoordsAt> double BearingOf(size_t count, CoordsAt coordsAt, bool atA, int32_t maxMetres)
{
    // The first point, the second (the end unless a later one in reach differs from the first),
    // and those up to maxMetres along the line.
    size_t seen = 0;
    DbCoord start;
    DbCoord end;
    DbCoord previous;
    const int64_t limit = static_cast<int64_t>(maxMetres) * 100;
    int64_t walked = 0;
    VisitPoints(count, coordsAt, atA, [&](const DbCoord& point) {
        if (seen++ == 0) {
            start = point;
            end = point;
            previous = point;
            return true;
        }
        if (seen == 2)
            end = point;
        walked += MercatorPosition(previous.m_x, previous.m_y).DistanceCm(MercatorPosition(point.m_x, point.m_y));
        previous = point;
        if (walked > limit)
            return false;
        if (!(point == start))
            end = point;
        return true;
    });
    if (seen == 0) {
        WK_ASSERTION_FAILED();
        return kPi / 2;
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

// The guidance edges of a routing edge by their position in m_guidanceEdges, for Finalize: read and
// written through a cursor of the table, or the records that the caller keeps in memory.
class TableGuidance {
public:
    explicit TableGuidance(const DbRoutingEdge& edge)
        : m_edge(edge)
    {
    }
    DbGuidanceEdge* At(size_t i) { return m_cursor.at(m_edge.m_guidanceEdges[i]); }
    void Update() { m_cursor.update(); }
    void Remove(size_t) { m_cursor.remove(); }
    double Bearing(bool atA) const { return m_edge.GetBearing(atA, kOctantMetres); }
    bool IsRamp() const { return m_edge.IsRamp(); }
    bool IsMostlyUrban() const { return m_edge.IsMostlyUrban(); }

private:
    const DbRoutingEdge& m_edge;
    dbCursor<DbGuidanceEdge> m_cursor { dbCursorForUpdate };
};

class MemoryGuidance {
public:
    MemoryGuidance(const DbRoutingEdge& edge, std::vector<DbGuidanceEdge>& records)
        : m_edge(edge)
        , m_records(records)
    {
    }
    DbGuidanceEdge* At(size_t i) { return &m_records[i]; }
    void Update() { }
    void Remove(size_t i) { m_records.erase(m_records.begin() + static_cast<std::ptrdiff_t>(i)); }
    double Bearing(bool atA) const { return m_edge.GetBearing(atA, kOctantMetres, m_records); }
    bool IsRamp() const { return m_edge.IsRamp(m_records); }
    bool IsMostlyUrban() const { return m_edge.IsMostlyUrban(m_records); }

private:
    const DbRoutingEdge& m_edge;
    std::vector<DbGuidanceEdge>& m_records;
};

template<class Guidance>
void FinalizeEdge(DbRoutingEdge& routing, Guidance& guidance, bool mirrorOctants, bool lengthenRamps)
{
    dbArray<dbReference<DbGuidanceEdge>>& guidanceEdges = routing.m_guidanceEdges;
    size_t i = 0;
    while (i < guidanceEdges.length()) {
        DbGuidanceEdge* edge = guidance.At(i);
        const bool shortAtFirst = edge->m_coordList.length() < 2;
        const bool cleaned = !shortAtFirst && RemoveRepeatedPoints(edge->m_coordList);
        if (edge->m_coordList.length() >= 2) {
            if (cleaned)
                guidance.Update();
            ++i;
            continue;
        }
        if (guidanceEdges.length() > 1) {
            GetLogger()->Print(kGeometryMessages,
                shortAtFirst ? "Guidance edge using LF %llu is just one point. Will be removed."
                             : "Guidance edge using LF %llu is now just one point. Will be removed.",
                FirstLineFeature(*edge));
            guidanceEdges.remove(i);
            guidance.Remove(i);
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
        guidance.Update();
        ++i;
    }
    if (guidanceEdges.empty()) {
        GetLogger()->Print(kGeometryMessages, "No Guidance edge left, so return.");
        return;
    }
    routing.m_octantA = Octant(guidance.Bearing(true));
    routing.m_octantB = Octant(guidance.Bearing(false));
    if (mirrorOctants) {
        routing.m_octantA = static_cast<uint8_t>(7 - routing.m_octantA);
        routing.m_octantB = static_cast<uint8_t>(7 - routing.m_octantB);
    }
    if (lengthenRamps && DbTextOf(routing.m_isoCountryCode) != u"USA" && guidance.IsRamp())
        routing.m_length = routing.m_length * 6u / 5u;
    routing.m_urban = guidance.IsMostlyUrban();
}

} // namespace

double DbRoutingEdge::GetBearing(bool atA, int32_t maxMetres) const
{
    dbCursor<DbGuidanceEdge> guidance;
    return BearingOf(
        m_guidanceEdges.length(),
        [&](size_t i) -> const dbArray<DbCoord>& { return guidance.at(m_guidanceEdges[i])->m_coordList; }, atA,
        maxMetres);
}

double DbRoutingEdge::GetBearing(bool atA, int32_t maxMetres, const std::vector<DbGuidanceEdge>& guidance) const
{
    return BearingOf(
        guidance.size(), [&](size_t i) -> const dbArray<DbCoord>& { return guidance[i].m_coordList; }, atA, maxMetres);
}

void DbRoutingEdge::Finalize(bool mirrorOctants, bool lengthenRamps)
{
    TableGuidance guidance(*this);
    FinalizeEdge(*this, guidance, mirrorOctants, lengthenRamps);
}

void DbRoutingEdge::Finalize(bool mirrorOctants, bool lengthenRamps, std::vector<DbGuidanceEdge>& guidance)
{
    MemoryGuidance records(*this, guidance);
    FinalizeEdge(*this, records, mirrorOctants, lengthenRamps);
}
