// Position searches on routing edges: the distance of a point to an edge's geometry, the nearest edge
// to a point and the edges in a square around it.
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/RoutingEdgeShapes.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbSpatialIndex.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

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
    // The foot on the line: far beyond an end it holds no coordinate, and the end point is taken.
    const double footX = p1.m_x + std::trunc(dx * along);
    const double footY = p1.m_y + std::trunc(dy * along);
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
    } else {
        foot.m_x = static_cast<int32_t>(footX);
        foot.m_y = static_cast<int32_t>(footY);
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

// The scale of map units to metres at the y of a point.
double ScaleAt(int32_t y)
{
    return MercatorPosition(0, y).GetScale();
}

// The distance in metres from the point to the nearest of count guidance edges, whose points
// pointsOf(g, points, length) gives, with that guidance edge's index and the foot point on it;
// kNoDistance (outputs untouched) when none has two points. pointScale is ScaleAt(point.m_y).
template<class PointsOf>
uint32_t GuidanceDistance(
    const DbCoord& point, double pointScale, size_t count, PointsOf pointsOf, int32_t& guidanceEdgeIndex, DbCoord& foot)
{
    uint32_t best = kNoDistance;
    for (size_t g = 0; g < count; ++g) {
        const DbCoord* coords = nullptr;
        size_t length = 0;
        pointsOf(g, coords, length);
        if (length < 2)
            continue;
        int64_t bestInEdge = kFarAway;
        DbCoord footInEdge = coords[0];
        for (size_t k = 0; k + 1 < length; ++k) {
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
        const double scale = (pointScale + ScaleAt(coords[length - 1].m_y)) * 0.5;
        const int64_t metres = std::llabs(static_cast<int64_t>(std::trunc(static_cast<double>(bestInEdge) * scale)));
        if (metres < static_cast<int64_t>(best)) {
            best = static_cast<uint32_t>(metres);
            guidanceEdgeIndex = static_cast<int32_t>(g);
            foot = footInEdge;
        }
    }
    return best;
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
    auto pointsOf = [&](size_t g, const DbCoord*& points, size_t& length) {
        const dbArray<DbCoord>& coords = geometry.at(m_guidanceEdges[g])->m_coordList;
        points = coords.get();
        length = coords.length();
    };
    return GuidanceDistance(DbCoord { x, y }, ScaleAt(y), m_guidanceEdges.length(), pointsOf, guidanceEdgeIndex, foot);
}

namespace {

// A candidate of the nearest-edge search: whether it lies on the layer asked for (0 to 7; any other
// value: every layer below 6).
bool OnSearchLayer(uint8_t edgeLayer, int32_t layer)
{
    return IsSingleLayer(layer) ? edgeLayer == layer : edgeLayer < 6;
}

// The best candidate so far of the nearest-edge search: of equally near candidates the first in
// selection order, which is ascending object id order.
struct Nearest {
    dbReference<DbRoutingEdge> edge;
    uint32_t distance = static_cast<uint32_t>(kFarAway);
    int32_t guidanceEdgeIndex = -1;
    DbCoord foot;

    void Offer(dbReference<DbRoutingEdge> candidate, uint32_t candidateDistance, int32_t index, const DbCoord& at)
    {
        if (candidateDistance < distance
            || (candidateDistance == distance && !edge.isNull() && candidate.getOid() < edge.getOid())) {
            edge = candidate;
            distance = candidateDistance;
            guidanceEdgeIndex = index;
            foot = at;
        }
    }
};

// A lower bound of the distance in metres that GuidanceDistance gives for the point and a routing
// edge whose points lie within overhang of its box rect (corners sorted); pointScale is
// ScaleAt(point.m_y).
double LowerBound(const DbCoord& point, double pointScale, const dbRectangle& rect, double overhang)
{
    const double x = point.m_x, y = point.m_y;
    const double minX = rect.boundary[dbRectangle::minX], maxX = rect.boundary[dbRectangle::maxX];
    const double minY = rect.boundary[dbRectangle::minY], maxY = rect.boundary[dbRectangle::maxY];
    const double dx = x < minX ? minX - x : x > maxX ? x - maxX : 0.0;
    const double dy = y < minY ? minY - y : y > maxY ? y - maxY : 0.0;
    // The distance to the geometry, less what SegmentDistance may lose: half a unit by rounding,
    // half a unit more where its test takes the foot inside the segment just beyond an end, and
    // the error of ApproxSqrt (measured below 6e-6).
    const double units = (std::sqrt(dx * dx + dy * dy) - overhang) * (1 - 1e-4) - 1;
    if (units <= 0)
        return 0;
    // The scale of a guidance edge's last point, which lies within overhang of the box, differs from
    // the point's by at most the difference in y over twice the earth radius.
    const double reachY = std::max(std::fabs(y - (minY - overhang)), std::fabs(y - (maxY + overhang)));
    const double scale = pointScale - reachY / (2 * MercatorPosition::kEarthRadius) - 1e-9;
    if (scale <= 0)
        return 0;
    // A guidance edge of equal points only is kFarAway units away.
    return std::max(0.0, std::min(std::floor(units * scale), std::floor(kFarAway * scale)) - 2);
}

// The in-memory copy of the spatial index of m_rect and the shapes (RoutingEdgeShapes) that the open
// database keeps; false when it has no such index or keeps no shapes: the searches then read the file.
bool InMemory(dbSpatialIndex*& index, const RoutingEdgeShapes*& shapes)
{
    dbDatabase* database = DbRoutingEdge::dbTable().getDatabase();
    if (!database || !database->isOpen() || DbGuidanceEdge::dbTable().getDatabase() != database)
        return false;
    dbTable* table = database->findTable(DbRoutingEdge::dbTable().getName());
    index = table ? table->spatialIndex("m_rect") : nullptr;
    if (!index)
        return false;
    shapes = RoutingEdgeShapes::Of(*database);
    return shapes != nullptr;
}

// The search over the routing edges that the database keeps in memory (RoutingEdgeShapes), with
// the candidates and their boxes from the in-memory copy of the spatial index. False, with nothing
// offered, when m_rect has no spatial index or the database keeps no shapes: the search then reads
// the file.
//
// The candidates are tested nearest box first, in groups whose lookups in memory overlap, and no
// further once the next one's lower bound exceeds the best distance: its box lies too far for its
// geometry, which the overhang bounds, to come as near. Those at the best distance are tested,
// so that a tie goes to the first in selection order as it does over the file.
bool FindNearestInMemory(const DbCoord& point, const dbRectangle& box, int32_t layer, Nearest& nearest)
{
    dbSpatialIndex* index = nullptr;
    const RoutingEdgeShapes* shapes = nullptr;
    if (!InMemory(index, shapes))
        return false;
    struct Candidate {
        double bound;
        oid_t oid;

        // Nearest bound first, then selection order.
        bool operator<(const Candidate& o) const { return bound < o.bound || (bound == o.bound && oid < o.oid); }
    };
    // The database is used from one thread at a time; the lists are kept for the next search,
    // unless a search over a large box made them large.
    static thread_local std::vector<dbSpatialIndex::Hit> hits;
    static thread_local std::vector<Candidate> order;
    static thread_local std::vector<RoutingEdgeShapes::Points> points;
    struct Release {
        ~Release()
        {
            if (hits.capacity() > 4096 || points.capacity() > 4096) {
                std::vector<dbSpatialIndex::Hit>().swap(hits);
                std::vector<Candidate>().swap(order);
                std::vector<RoutingEdgeShapes::Points>().swap(points);
            }
        }
    } release;
    hits.clear();
    index->search(box.normalized(), hits);
    if (hits.empty())
        return true;
    const double pointScale = ScaleAt(point.m_y);
    double overhang = 0;
    const bool bounded = shapes->GetOverhang(overhang);
    order.clear();
    for (const dbSpatialIndex::Hit& hit : hits) {
        const bool unbounded = !bounded || shapes->IsUnbounded(hit.oid);
        order.push_back(Candidate { unbounded ? 0.0 : LowerBound(point, pointScale, hit.rect, overhang), hit.oid });
    }

    // Guidance edges that the shapes do not hold (a null or dangling reference) are read from the
    // file, which raises dbException as the search over the file does.
    std::unique_ptr<dbCursor<DbGuidanceEdge>> file;
    const size_t group = 4;
    oid_t oids[group];
    RoutingEdgeShapes::Edge edges[group];
    for (size_t next = 0; next < order.size();) {
        // The next group: only a few are tested in all, so they are picked rather than all sorted.
        const auto end = order.begin() + static_cast<std::ptrdiff_t>(std::min(order.size(), next + group));
        std::partial_sort(order.begin() + static_cast<std::ptrdiff_t>(next), end, order.end());
        size_t count = 0;
        while (next + count < order.size() && count < group && order[next + count].bound <= nearest.distance) {
            oids[count] = order[next + count].oid;
            ++count;
        }
        if (count == 0)
            break;
        next += count;
        shapes->FindEdges(oids, count, edges);
        size_t guidanceCount = 0;
        for (size_t i = 0; i < count; ++i) {
            // Every edge of the table is kept; an id of the index alone belongs to no edge. From
            // here on, held means tested: held and on the layer.
            edges[i].held = edges[i].held && OnSearchLayer(edges[i].layer, layer);
            if (edges[i].held)
                guidanceCount += edges[i].count;
        }
        points.resize(guidanceCount);
        RoutingEdgeShapes::Points* ofEdge = points.data();
        for (size_t i = 0; i < count; ++i) {
            if (edges[i].held) {
                shapes->FindPoints(edges[i].guidanceEdges, edges[i].count, ofEdge);
                ofEdge += edges[i].count;
            }
        }
        ofEdge = points.data();
        for (size_t i = 0; i < count; ++i) {
            const RoutingEdgeShapes::Edge& edge = edges[i];
            if (!edge.held)
                continue;
            const RoutingEdgeShapes::Points* found = ofEdge;
            ofEdge += edge.count;
            auto pointsOf = [&](size_t g, const DbCoord*& coords, size_t& length) {
                if (found[g].held) {
                    coords = found[g].points;
                    length = found[g].count;
                    return;
                }
                if (!file) {
                    file.reset(new dbCursor<DbGuidanceEdge>());
                    file->setFields("m_coordList");
                }
                const dbArray<DbCoord>& read
                    = file->at(dbReference<DbGuidanceEdge>(edge.guidanceEdges[g]))->m_coordList;
                coords = read.get();
                length = read.length();
            };
            int32_t guidanceEdgeIndex = -1;
            DbCoord foot;
            const uint32_t distance
                = GuidanceDistance(point, pointScale, edge.count, pointsOf, guidanceEdgeIndex, foot);
            nearest.Offer(dbReference<DbRoutingEdge>(oids[i]), distance, guidanceEdgeIndex, foot);
        }
    }
    return true;
}

// Whether the open database holds no routing edge (a compile of POIs alone searches the nearest
// edge of every POI): a search then finds none without a query over the file.
bool NoRoutingEdges()
{
    dbDatabase* database = DbRoutingEdge::dbTable().getDatabase();
    dbTable* table = database && database->isOpen() ? database->findTable(DbRoutingEdge::dbTable().getName()) : nullptr;
    return table && table->isEmpty();
}

} // namespace

dbReference<DbRoutingEdge> DbRoutingEdge::FindNearest(
    int32_t x, int32_t y, int32_t radius, uint32_t& distance, int32_t& guidanceEdgeIndex, DbCoord& foot, int32_t layer)
{
    Nearest nearest;
    const dbRectangle box = SearchBox(x, y, radius);
    if (!FindNearestInMemory(DbCoord { x, y }, box, layer, nearest) && !NoRoutingEdges()) {
        // From the file: the spatial index (or without one, SQLite) gives the candidates and the
        // layer is tested on each; of a candidate only its guidance edges are read, and of these
        // only their points. The selection is not counted.
        dbQuery query;
        query = "m_rect overlaps", box;
        // Without a single layer: every layer below 6.
        if (IsSingleLayer(layer))
            query.append(" and m_layer=").add(layer);
        else
            query.append(" and m_layer<").add(6);
        dbCursor<DbRoutingEdge> edges;
        edges.setFields("m_guidanceEdges");
        dbCursor<DbGuidanceEdge> geometry;
        geometry.setFields("m_coordList");
        if (edges.select(query)) {
            do {
                int32_t index = -1;
                DbCoord edgeFoot;
                const uint32_t edgeDistance = edges->DistanceToPoint(x, y, index, edgeFoot, geometry);
                nearest.Offer(edges.currentId(), edgeDistance, index, edgeFoot);
            } while (edges.next());
        }
    }
    foot = nearest.foot;
    if (nearest.edge.isNull()) {
        distance = kNoDistance;
        guidanceEdgeIndex = -1;
    } else {
        distance = nearest.distance;
        guidanceEdgeIndex = nearest.guidanceEdgeIndex;
    }
    return nearest.edge;
}

uint32_t DbRoutingEdge::DistanceOfStoredEdge(
    dbReference<DbRoutingEdge> edge, int32_t x, int32_t y, int32_t& guidanceEdgeIndex, DbCoord& foot)
{
    dbDatabase* database = DbRoutingEdge::dbTable().getDatabase();
    const RoutingEdgeShapes* shapes
        = database && database->isOpen() && DbGuidanceEdge::dbTable().getDatabase() == database
        ? RoutingEdgeShapes::Of(*database)
        : nullptr;
    if (shapes) {
        const oid_t oid = edge.getOid();
        RoutingEdgeShapes::Edge found;
        shapes->FindEdges(&oid, 1, &found);
        if (found.held) {
            std::vector<RoutingEdgeShapes::Points> points(found.count);
            shapes->FindPoints(found.guidanceEdges, found.count, points.data());
            // Guidance edges that the shapes do not hold are read from the file, which raises
            // dbException as the member does.
            std::unique_ptr<dbCursor<DbGuidanceEdge>> file;
            auto pointsOf = [&](size_t g, const DbCoord*& coords, size_t& length) {
                if (points[g].held) {
                    coords = points[g].points;
                    length = points[g].count;
                    return;
                }
                if (!file) {
                    file.reset(new dbCursor<DbGuidanceEdge>());
                    file->setFields("m_coordList");
                }
                const dbArray<DbCoord>& read
                    = file->at(dbReference<DbGuidanceEdge>(found.guidanceEdges[g]))->m_coordList;
                coords = read.get();
                length = read.length();
            };
            return GuidanceDistance(DbCoord { x, y }, ScaleAt(y), found.count, pointsOf, guidanceEdgeIndex, foot);
        }
    }
    dbCursor<DbRoutingEdge> edges;
    edges.setFields("m_guidanceEdges");
    return edges.at(edge)->DistanceToPoint(x, y, guidanceEdgeIndex, foot);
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

void DbRoutingEdge::FindInBox(std::vector<BoxedEdge>& edges, int32_t x, int32_t y, int32_t radius)
{
    edges.clear();
    dbSpatialIndex* index = nullptr;
    const RoutingEdgeShapes* shapes = nullptr;
    double overhang = 0;
    if (InMemory(index, shapes) && shapes->GetOverhang(overhang)) {
        // The query of the other FindInBox without a layer: the ids that the index finds, ascending.
        std::vector<dbSpatialIndex::Hit> hits;
        index->search(SearchBox(x, y, radius).normalized(), hits);
        std::sort(hits.begin(), hits.end(),
            [](const dbSpatialIndex::Hit& a, const dbSpatialIndex::Hit& b) { return a.oid < b.oid; });
        edges.reserve(hits.size());
        for (const dbSpatialIndex::Hit& hit : hits) {
            edges.push_back(BoxedEdge {
                dbReference<DbRoutingEdge>(hit.oid), hit.rect, shapes->IsUnbounded(hit.oid) ? -1.0 : overhang });
        }
        return;
    }
    dbArray<dbReference<DbRoutingEdge>> found;
    FindInBox(found, x, y, radius, -1);
    edges.reserve(found.length());
    for (const dbReference<DbRoutingEdge>& edge : found)
        edges.push_back(BoxedEdge { edge, dbRectangle(), -1.0 });
}

uint32_t DbRoutingEdge::LowerBoundOfStoredEdge(const BoxedEdge& edge, int32_t x, int32_t y)
{
    if (edge.overhang < 0)
        return 0;
    // A search asks for many edges from one point: its scale, a cosine, is kept.
    static thread_local int32_t scaleY = 0;
    static thread_local double scale = ScaleAt(0);
    if (y != scaleY) {
        scaleY = y;
        scale = ScaleAt(y);
    }
    return static_cast<uint32_t>(LowerBound(DbCoord { x, y }, scale, edge.rect, edge.overhang));
}
