// Position searches on routing edges: the distance of a point to an edge's geometry, the nearest edge
// to a point and the edges in a square around it.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace {

const uint32_t kNoDistance = 0xFFFFFFFFu;
const int64_t kFarAway = 0x7FFFFFFF;

// A square root in single precision by one reciprocal-square-root estimate and two Newton steps;
// the nearest-edge search measures the distance to a segment's end point with it.
float ApproxSqrt(float value)
{
    const float x = std::fabs(value);
    if (x == 0.0f)
        return 0.0f;
    uint32_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const uint32_t estimateBits = (0u - bits - 1100021760u) >> 1;
    float estimate;
    std::memcpy(&estimate, &estimateBits, sizeof estimate);
    const float half = x * 0.5f;
    estimate = estimate * (1.5f - half * estimate * estimate);
    estimate = estimate * (1.5f - half * estimate * estimate);
    return x * estimate;
}

// Rounded half away from zero.
int64_t RoundAway(double value)
{
    return std::llround(value);
}

// The distance in map units from P to the segment P1-P2 (which is not a point) with the foot on it.
int64_t SegmentDistance(const DbCoord& p, const DbCoord& p1, const DbCoord& p2, DbCoord& foot)
{
    const double dx = static_cast<double>(p2.m_x) - p1.m_x;
    const double dy = static_cast<double>(p2.m_y) - p1.m_y;
    const double px = static_cast<double>(p.m_x) - p1.m_x;
    const double py = static_cast<double>(p.m_y) - p1.m_y;
    const double squaredLength = dx * dx + dy * dy;
    const double length = std::sqrt(squaredLength);
    const double across = std::fabs((dx / length) * py - (dy / length) * px);
    const double along = (dy * p.m_y + dx * p.m_x - dx * p1.m_x - dy * p1.m_y) / squaredLength;
    foot.m_x = static_cast<int32_t>(p1.m_x + std::trunc(dx * along));
    foot.m_y = static_cast<int32_t>(p1.m_y + std::trunc(dy * along));
    int64_t distance = RoundAway(across);
    const double toFirst = px * px + py * py;
    const double qx = static_cast<double>(p.m_x) - p2.m_x;
    const double qy = static_cast<double>(p.m_y) - p2.m_y;
    const double toSecond = qx * qx + qy * qy;
    const double limit = squaredLength + static_cast<double>(distance) * distance;
    if (toFirst > limit || toSecond > limit) {
        // The foot lies beyond an end of the segment: measure to the nearer end point.
        if (toSecond < toFirst) {
            distance = RoundAway(ApproxSqrt(static_cast<float>(toSecond)));
            foot = p2;
        } else {
            distance = RoundAway(ApproxSqrt(static_cast<float>(toFirst)));
            foot = p1;
        }
    }
    return distance;
}

// The square of half side radius around the point, kept inside the coordinate range.
dbRectangle SearchBox(int32_t x, int32_t y, int32_t radius)
{
    auto clamp = [](int64_t value) {
        return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(value, INT32_MIN), INT32_MAX));
    };
    return dbRectangle(
        clamp(int64_t(x) - radius), clamp(int64_t(y) - radius), clamp(int64_t(x) + radius), clamp(int64_t(y) + radius));
}

// The layer condition of the searches: the layer is taken unsigned, so -1, like 8 and more, is none.
bool IsSingleLayer(int32_t layer)
{
    return static_cast<uint32_t>(layer) < 8;
}

} // namespace

uint32_t DbRoutingEdge::DistanceToPoint(int32_t x, int32_t y, int32_t& guidanceEdgeIndex, DbCoord& foot) const
{
    dbCursor<DbGuidanceEdge> geometry;
    geometry.setFields("m_coordList");
    return DistanceToPoint(x, y, guidanceEdgeIndex, foot, geometry);
}

uint32_t DbRoutingEdge::DistanceToPoint(
    int32_t x, int32_t y, int32_t& guidanceEdgeIndex, DbCoord& foot, dbCursor<DbGuidanceEdge>& geometry) const
{
    const DbCoord point { x, y };
    uint32_t best = kNoDistance;
    for (size_t g = 0; g < m_guidanceEdges.length(); ++g) {
        const dbArray<DbCoord>& coords = geometry.at(m_guidanceEdges[g])->m_coordList;
        if (coords.length() < 2)
            continue;
        int64_t bestInEdge = kFarAway;
        DbCoord footInEdge = coords[0];
        for (size_t k = 0; k + 1 < coords.length(); ++k) {
            const DbCoord& p1 = coords[k];
            const DbCoord& p2 = coords[k + 1];
            if (p1.m_x == p2.m_x && p1.m_y == p2.m_y)
                continue;
            DbCoord segmentFoot;
            const int64_t distance = SegmentDistance(point, p1, p2, segmentFoot);
            if (distance < bestInEdge) {
                bestInEdge = distance;
                footInEdge = segmentFoot;
            }
        }
        // Map units to metres at the mean scale of the point and the guidance edge's last point.
        const double scale
            = (MercatorPosition(0, y).GetScale() + MercatorPosition(0, coords[coords.length() - 1].m_y).GetScale()) * 0.5;
        const int64_t metres = std::llabs(static_cast<int64_t>(std::trunc(static_cast<double>(bestInEdge) * scale)));
        if (metres < static_cast<int64_t>(best)) {
            best = static_cast<uint32_t>(metres);
            guidanceEdgeIndex = static_cast<int32_t>(g);
            foot = footInEdge;
        }
    }
    return best;
}

dbReference<DbRoutingEdge> DbRoutingEdge::FindNearest(
    int32_t x, int32_t y, int32_t radius, uint32_t& distance, int32_t& guidanceEdgeIndex, DbCoord& foot, int32_t layer)
{
    dbReference<DbRoutingEdge> nearest;
    foot = DbCoord();
    distance = static_cast<uint32_t>(kFarAway);
    dbQuery query;
    query = "m_rect overlaps", SearchBox(x, y, radius);
    // Without a single layer: every layer below 6.
    if (IsSingleLayer(layer))
        query.append(" and m_layer=").add(layer);
    else
        query.append(" and m_layer<").add(6);
    // The spatial index gives the candidates and the layer is tested on each; of a candidate only
    // its guidance edges are read, and of these only their points. The selection is not counted.
    //
    // bench/routing_edge_search, 10^5 points, beside a Boost.Geometry R-tree in memory (load 7 to
    // 15 on 8 shared cores): 10^6 edges 6.5 s -> 2.2 to 2.8 s (R-tree 0.14 to 0.20 s, 14 to 17
    // times); 10^4 edges 70 to 133 ms (R-tree 20 to 31 ms). What is left is reading the candidates:
    // about ten rows per point at 10^6 edges (the edge for its layer and guidance edges, then the
    // guidance edge's points), each a random lookup in SQLite of about 2 us. Rejected: visiting the
    // candidates nearest box first and stopping at the first box farther than the best distance;
    // m_rect need not hold the geometry (the routing import moves and adds guidance points at
    // junctions, Finalize adds a point beside a lone one), so it could miss the nearest edge.
    dbCursor<DbRoutingEdge> edges;
    edges.setFields("m_guidanceEdges");
    dbCursor<DbGuidanceEdge> geometry;
    geometry.setFields("m_coordList");
    if (edges.select(query)) {
        do {
            int32_t index = -1;
            DbCoord edgeFoot;
            const uint32_t edgeDistance = edges->DistanceToPoint(x, y, index, edgeFoot, geometry);
            if (edgeDistance < distance) {
                distance = edgeDistance;
                nearest = edges.currentId();
                guidanceEdgeIndex = index;
                foot = edgeFoot;
            }
        } while (edges.next());
    }
    if (nearest.isNull()) {
        distance = kNoDistance;
        guidanceEdgeIndex = -1;
    }
    return nearest;
}

void DbRoutingEdge::FindInBox(
    dbArray<dbReference<DbRoutingEdge>>& edges, int32_t x, int32_t y, int32_t radius, int32_t layer)
{
    dbQuery query;
    query = "m_rect overlaps", SearchBox(x, y, radius);
    if (IsSingleLayer(layer))
        query.append(" and m_layer=").add(layer);
    // Only the ids: without a layer the spatial index alone answers.
    dbCursor<DbRoutingEdge> selection;
    selection.setFields("");
    selection.select(query);
    selection.toArray(edges);
}
