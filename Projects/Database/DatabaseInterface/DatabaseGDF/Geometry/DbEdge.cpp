/*
 * Registers the table of edges and puts an edge's point sequence together from separate records.
 * The end points come from the two nodes, each of which refers to a DbXYZCoord, and the points
 * between them from the edge's own DbXYZCoord. GetCoords joins the three parts, and
 * CompareGeometry matches them between two edges.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbEdge.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbXYZCoord.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

DB_DESCRIBE(DbEdge, DB_KEY(m_combinedEdgeId, dbIndexed), DB_FIELD(m_geometryId), DB_FIELD(m_geometryPresent),
    DB_FIELD(m_fromNodeId), DB_FIELD(m_toNodeId), DB_FIELD(m_status), DB_FIELD(m_geometry), DB_FIELD(m_fromNode),
    DB_FIELD(m_toNode), DB_FIELD(m_rect))
DB_REGISTER_TABLE(DbEdge)

namespace {

// The coordinate list of a node.
dbArray<DbCoordXYZ> NodeCoords(dbReference<DbNewNode> node)
{
    dbCursor<DbNewNode> nodes;
    const dbReference<DbXYZCoord> xyz = nodes.at(node)->m_xyz;
    dbCursor<DbXYZCoord> coords;
    return coords.at(xyz)->m_coordList;
}

// The single point of a node; a list that does not hold exactly one point is reported and its first
// point (or the origin) taken.
DbCoordXYZ NodePoint(dbReference<DbNewNode> node)
{
    const dbArray<DbCoordXYZ> points = NodeCoords(node);
    if (points.length() != 1)
        WK_ASSERTION_FAILED();
    return points.empty() ? DbCoordXYZ() : points[0];
}

// An edge without geometry gives an empty list, and m_geometry is not followed.
dbArray<DbCoordXYZ> ShapePoints(const DbEdge& edge)
{
    if (!edge.m_geometryPresent)
        return dbArray<DbCoordXYZ>();
    dbCursor<DbXYZCoord> coords;
    return coords.at(edge.m_geometry)->m_coordList;
}

} // namespace

int32_t DbEdge::GetCoords(dbArray<DbCoordXYZ>& points, bool reverse) const
{
    // The caller's array may already hold points. With 4 in it and an edge of 1 + 2 + 1 points,
    // first is 4, only positions 4 to 7 are reversed, and 4 is returned.
    const size_t first = points.length();
    const dbArray<DbCoordXYZ> from = NodeCoords(m_fromNode);
    points.append(from.get(), from.length());
    if (m_geometryPresent) {
        const dbArray<DbCoordXYZ> shape = ShapePoints(*this);
        points.append(shape.get(), shape.length());
    }
    const dbArray<DbCoordXYZ> to = NodeCoords(m_toNode);
    points.append(to.get(), to.length());
    if (reverse)
        std::reverse(points.begin() + static_cast<std::ptrdiff_t>(first), points.end());
    return static_cast<int32_t>(points.length() - first);
}

int32_t DbEdge::CompareGeometry(const DbEdge& other) const
{
    // The end points are read before anything is compared, so an unusual node list is reported
    // even when the shapes differ.
    const DbCoordXYZ from = NodePoint(m_fromNode);
    const DbCoordXYZ to = NodePoint(m_toNode);
    const DbCoordXYZ otherFrom = NodePoint(other.m_fromNode);
    const DbCoordXYZ otherTo = NodePoint(other.m_toNode);
    // An edge with an empty coordinate list and one without a list therefore count as different.
    if (m_geometryPresent != other.m_geometryPresent)
        return 2;
    const dbArray<DbCoordXYZ> shape = ShapePoints(*this);
    const dbArray<DbCoordXYZ> otherShape = ShapePoints(other);
    // Equal lengths keep both i and n - 1 - i within otherShape below.
    if (shape.length() != otherShape.length())
        return 2;
    const size_t n = shape.length();
    if (from == otherFrom) {
        for (size_t i = 0; i < n; ++i) {
            if (shape[i] != otherShape[i])
                return 2;
        }
        return to == otherTo ? 0 : 2;
    }
    if (from == otherTo) {
        // Example: A, p, q, B against B, q, p, A has n = 2, so p is compared with otherShape[1]
        // and q with otherShape[0], and the result is 1. Without shape points the end points alone
        // decide.
        for (size_t i = 0; i < n; ++i) {
            if (shape[i] != otherShape[n - 1 - i])
                return 2;
        }
        return to == otherFrom ? 1 : 2;
    }
    return 2;
}
