/*
 * Cleans up the outlines of map polygons, computes their bounding box, deletes their records and
 * puts them in draw order. The clean-up methods edit m_geometry in place and use the end marks to
 * tell where a ring stops. RemoveSpikes alternates MoveSpikeTips, which moves points without
 * removing any, with RemoveDuplicatePoints, which shortens the array, until a pass moves nothing.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapPolygon.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/MapDrawing/DbMapLabel.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <vector>

DB_DESCRIBE(DbMapPolygon, DB_FIELD(m_type), DB_FIELD(m_id), DB_FIELD(m_geometry), DB_FIELD(m_label))
DB_REGISTER_TABLE(DbMapPolygon)

namespace {

// Draw ranks of the polygon types 0 to 32.
const uint8_t kDrawRank[33] = { 0, 1, 11, 12, 13, 14, 15, 16, 20, 21, 22, 32, 19, 9, 10, 2, 8, 18, 3, 4, 6, 17, 5, 31,
    30, 29, 28, 27, 26, 25, 24, 23, 7 };

} // namespace

dbRectangle DbMapPolygon::GetBoundingBox() const
{
    if (m_geometry.empty()) {
        AssertionFailed("DbMapPolygon", 70);
        return dbRectangle();
    }
    dbRectangle box(m_geometry[0].m_x, m_geometry[0].m_y, m_geometry[0].m_x, m_geometry[0].m_y);
    for (const DbMapPolygonPoint& point : m_geometry) {
        box.boundary[dbRectangle::minX] = std::min(box.boundary[dbRectangle::minX], point.m_x);
        box.boundary[dbRectangle::minY] = std::min(box.boundary[dbRectangle::minY], point.m_y);
        box.boundary[dbRectangle::maxX] = std::max(box.boundary[dbRectangle::maxX], point.m_x);
        box.boundary[dbRectangle::maxY] = std::max(box.boundary[dbRectangle::maxY], point.m_y);
    }
    return box;
}

int32_t DbMapPolygon::RemoveDuplicatePoints()
{
    int32_t removed = 0;
    size_t ringStart = 0;
    size_t k = 0;
    while (k < m_geometry.length()) {
        const bool isEnd = m_geometry[k].m_isEndPoint;
        const size_t partner = isEnd ? ringStart : k + 1;
        // A last point without end mark has no partner; it is kept.
        const bool duplicate = partner < m_geometry.length() && m_geometry[k].SamePosition(m_geometry[partner]);
        if (duplicate) {
            // A ring of one point is its own partner and goes entirely. It has no point left to
            // take the mark, and k - 1 would belong to the ring before it or lie outside the
            // array.
            if (isEnd && partner != k)
                m_geometry[k - 1].m_isEndPoint = true;
            // The next point slides into index k, so k must not advance after a removal.
            m_geometry.remove(k);
            ++removed;
        } else {
            ++k;
        }
        // isEnd was read before the removal, so it still describes the point just handled; either
        // way k is now the next ring's first point.
        if (isEnd)
            ringStart = k;
    }
    return removed;
}

bool DbMapPolygon::MoveSpikeTips()
{
    bool moved = false;
    const size_t n = m_geometry.length();
    size_t a = 0;
    while (a < n) {
        size_t e = a;
        while (e < n && !m_geometry[e].m_isEndPoint)
            ++e;
        if (e == n) {
            e = n - 1;
            m_geometry[e].m_isEndPoint = true;
        }
        // The ring's triples with the end point as current one first, then a, a + 1, ..., e - 1.
        const size_t count = e - a + 1;
        bool skip = false;
        for (size_t step = 0; step < count; ++step) {
            if (skip) {
                skip = false;
                continue;
            }
            const size_t current = step == 0 ? e : a + step - 1;
            const size_t previous = current == a ? e : current - 1;
            const size_t next = current == e ? a : current + 1;
            DbMapPolygonPoint& c = m_geometry[current];
            const DbMapPolygonPoint& p = m_geometry[previous];
            const DbMapPolygonPoint& q = m_geometry[next];
            const int64_t d1x = int64_t(c.m_x) - p.m_x, d1y = int64_t(c.m_y) - p.m_y;
            const int64_t d2x = int64_t(q.m_x) - c.m_x, d2y = int64_t(q.m_y) - c.m_y;
            // A zero cross product puts the three points on one line, and a negative dot product
            // means that the path turns back. With p (0,0), c (10,0) and q (4,0) they are 0 and
            // -60; the squared lengths 100 and 36 make q the nearer one, so the tip moves to
            // (4,0). Coinciding neighbours give a dot product of 0 and are left alone.
            if (d1x * d2y - d1y * d2x != 0 || d1x * d2x + d1y * d2y >= 0)
                continue;
            // A spike: the tip goes to its nearer neighbour and keeps its own flags.
            const DbMapPolygonPoint& nearer = d1x * d1x + d1y * d1y > d2x * d2x + d2y * d2y ? q : p;
            c.m_x = nearer.m_x;
            c.m_y = nearer.m_y;
            moved = true;
            // The next triple would start from the point just moved, so it is left to the next
            // pass.
            skip = true;
        }
        a = e + 1;
    }
    return moved;
}

bool DbMapPolygon::RemoveSpikes()
{
    bool changed = false;
    for (;;) {
        if (m_geometry.length() <= 2) {
            m_geometry.clear();
            return true;
        }
        if (!MoveSpikeTips())
            return changed;
        changed = true;
        // Each moved tip now shares its position with a neighbour, so this call shortens the
        // geometry and the loop must end.
        RemoveDuplicatePoints();
    }
}

int32_t DbMapPolygon::MergeChainedRings()
{
    int32_t joined = 0;
    std::vector<size_t> links;
    for (size_t i = 0; i < m_geometry.length(); ++i) {
        if (!m_geometry[i].m_isEndPoint)
            continue;
        if (i + 1 < m_geometry.length() && m_geometry[i].SamePosition(m_geometry[i + 1])) {
            links.push_back(i);
            continue;
        }
        if (links.empty())
            continue;
        // The chain from links[0] to i becomes one ring ending at the first link point.
        const size_t b = links.size();
        // Two rings A B P and P C D become the single ring A B P C D P: still six points, with the
        // end mark on the last P.
        joined += static_cast<int32_t>(b + 1);
        // The link points are saved first because the shift below overwrites their places.
        std::vector<DbMapPolygonPoint> saved;
        for (size_t j = 0; j < b; ++j) {
            saved.push_back(m_geometry[links[j]]);
            saved.back().m_isEndPoint = j == 0;
        }
        size_t write = links[0];
        size_t nextLink = 0;
        for (size_t read = links[0]; read <= i; ++read) {
            if (nextLink < b && read == links[nextLink]) {
                ++nextLink;
                continue;
            }
            // write never runs ahead of read, so the points can shift down in place.
            m_geometry[write++] = m_geometry[read];
        }
        m_geometry[write - 1].m_isEndPoint = false;
        // The link points return in reverse order, leading back ring by ring. After links P and Q
        // the tail is Q, P, and P carries the end mark saved for the first link.
        for (size_t j = b; j-- > 0;)
            m_geometry[write++] = saved[j];
        links.clear();
    }
    return joined;
}

bool DbMapPolygon::MergeChainedRingsRepeatedly(int32_t budget)
{
    for (int32_t run = 0; run < budget; ++run) {
        // A joined ring ends at its first link point instead of its old last point, so it may now
        // meet the ring after it; only another run finds that.
        if (MergeChainedRings() == 0)
            return true;
    }
    return false;
}

void DbMapPolygon::Delete(dbReference<DbMapPolygon> polygon)
{
    dbCursor<DbMapPolygon> polygons(dbCursorForUpdate);
    // The label reference is copied while the polygon is current; the label then gets its own
    // cursor, so polygons still stands on the record to remove.
    const dbReference<DbMapLabel> label = polygons.at(polygon)->m_label;
    if (!label.isNull()) {
        dbCursor<DbMapLabel> labels(dbCursorForUpdate);
        labels.at(label);
        labels.remove();
    }
    polygons.remove();
}

uint32_t DbMapPolygon::GetDrawRank(uint16_t type)
{
    // The table holds each rank from 0 to 32 once, so two types never tie and types from 33 on
    // follow all of these. Type 15 has rank 2 and so comes before type 2 with rank 11.
    return type >= 33 ? type : kDrawRank[type];
}

int DbMapPolygon::CompareByDrawRank(const void* first, const void* second, void* /*context*/)
{
    dbCursor<DbMapPolygon> polygons;
    const uint32_t a = GetDrawRank(polygons.at(*static_cast<const dbReference<DbMapPolygon>*>(first))->m_type);
    const uint32_t b = GetDrawRank(polygons.at(*static_cast<const dbReference<DbMapPolygon>*>(second))->m_type);
    return a < b ? -1 : a > b ? 1 : 0;
}
