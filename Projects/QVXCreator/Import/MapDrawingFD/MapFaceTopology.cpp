/*
 * Reads faces, edges and nodes from the database on first request and answers from three maps
 * keyed by object id afterwards. A face record leads to its edge ids, an edge record pulls in its
 * end nodes and builds one complete point list, and the ring and comparison functions work on
 * those cached records. Clear empties the maps together, so a caller that holds references must
 * finish with them before it starts on the next set of features.
 */
#include "Projects/QVXCreator/Import/MapDrawingFD/MapFaceTopology.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbFace.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbNewNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbXYZCoord.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbAreaFeature.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

namespace {

std::vector<DbCoordXYZ> CoordList(const dbReference<DbXYZCoord>& reference)
{
    if (reference.isNull())
        return {};
    dbCursor<DbXYZCoord> coords(dbCursorViewOnly);
    const DbXYZCoord* record = coords.at(reference);
    if (record == nullptr)
        return {};
    return std::vector<DbCoordXYZ>(record->m_coordList.begin(), record->m_coordList.end());
}

} // namespace

void MapFaceTopology::Clear()
{
    m_faces.clear();
    m_edges.clear();
    m_nodes.clear();
}

void MapFaceTopology::AppendFaces(uint32_t areaFeature, std::vector<uint32_t>& faces)
{
    dbCursor<DbAreaFeature> areas(dbCursorViewOnly);
    const DbAreaFeature* record = areas.at(dbReference<DbAreaFeature>(areaFeature));
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return;
    }
    for (const dbReference<DbFace>& face : record->m_faceList)
        faces.push_back(static_cast<uint32_t>(face.getOid()));
}

const MapFaceTopology::Face& MapFaceTopology::GetFace(uint32_t face)
{
    auto found = m_faces.find(face);
    if (found != m_faces.end())
        return found->second;
    // Inserted before the read, so a missing record is reported once and then answered from the
    // map as an empty face. Later insertions do not move the element, so references handed out
    // earlier stay valid.
    Face& entry = m_faces[face];
    dbCursor<DbFace> faces(dbCursorViewOnly);
    const DbFace* record = faces.at(dbReference<DbFace>(face));
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return entry;
    }
    entry.m_combinedId = record->m_combinedFaceId;
    for (const DbFaceEdge& edge : record->m_edgeList)
        entry.m_edges.push_back(FaceEdge { static_cast<uint32_t>(edge.m_edge.getOid()), edge.m_orient != 0 });
    return entry;
}

MapFaceTopology::Node MapFaceTopology::ReadNode(uint32_t node)
{
    auto found = m_nodes.find(node);
    if (found != m_nodes.end())
        return found->second;
    Node& entry = m_nodes[node];
    entry.m_oid = node;
    dbCursor<DbNewNode> nodes(dbCursorViewOnly);
    const DbNewNode* record = nodes.at(dbReference<DbNewNode>(node));
    const std::vector<DbCoordXYZ> points = record != nullptr ? CoordList(record->m_xyz) : std::vector<DbCoordXYZ>();
    if (points.empty()) {
        WK_ASSERTION_FAILED();
        return entry;
    }
    entry.m_point = ConnectionPoint { points[0].m_x, points[0].m_y };
    return entry;
}

const MapFaceTopology::Edge& MapFaceTopology::GetEdge(uint32_t edge)
{
    auto found = m_edges.find(edge);
    if (found != m_edges.end())
        return found->second;
    Edge& entry = m_edges[edge];
    dbCursor<DbEdge> edges(dbCursorViewOnly);
    const DbEdge* record = edges.at(dbReference<DbEdge>(edge));
    if (record == nullptr) {
        WK_ASSERTION_FAILED();
        return entry;
    }
    entry.m_combinedId = record->m_combinedEdgeId;
    const uint32_t from = static_cast<uint32_t>(record->m_fromNode.getOid());
    const uint32_t to = static_cast<uint32_t>(record->m_toNode.getOid());
    const std::vector<DbCoordXYZ> shape
        = record->m_geometryPresent ? CoordList(record->m_geometry) : std::vector<DbCoordXYZ>();
    // The end nodes supply the first and last point around the shape: from node (10,20), shape
    // (15,25) and to node (30,20) give three points.
    if (from != 0) {
        entry.m_from = ReadNode(from);
        const DbCoordXYZ point { entry.m_from.m_point.m_x, entry.m_from.m_point.m_y, 0 };
        entry.m_points.push_back(point);
    }
    entry.m_points.insert(entry.m_points.end(), shape.begin(), shape.end());
    if (to != 0) {
        entry.m_to = ReadNode(to);
        const DbCoordXYZ point { entry.m_to.m_point.m_x, entry.m_to.m_point.m_y, 0 };
        entry.m_points.push_back(point);
    }
    // An end without a node keeps object id 0, which makes SameNode compare it by position.
    if (!entry.m_points.empty()) {
        if (from == 0)
            entry.m_from.m_point = ConnectionPoint { entry.m_points.front().m_x, entry.m_points.front().m_y };
        if (to == 0)
            entry.m_to.m_point = ConnectionPoint { entry.m_points.back().m_x, entry.m_points.back().m_y };
    }
    return entry;
}

// An entry with m_orient set runs its edge backwards, so for an edge from node 7 to node 9 it
// starts at 9 and ends at 7.
const MapFaceTopology::Node& MapFaceTopology::StartNode(const FaceEdge& entry)
{
    const Edge& edge = GetEdge(entry.m_edge);
    return entry.m_orient ? edge.m_to : edge.m_from;
}

const MapFaceTopology::Node& MapFaceTopology::EndNode(const FaceEdge& entry)
{
    const Edge& edge = GetEdge(entry.m_edge);
    return entry.m_orient ? edge.m_from : edge.m_to;
}

bool MapFaceTopology::SameNode(const Node& a, const Node& b)
{
    // Two real nodes are compared by id alone, so two node records at one place stay different.
    if (a.m_oid != 0 && b.m_oid != 0)
        return a.m_oid == b.m_oid;
    return a.m_point == b.m_point;
}

int32_t MapFaceTopology::CompareGeometry(uint32_t edgeA, uint32_t edgeB)
{
    auto samePlace = [](const DbCoordXYZ& a, const DbCoordXYZ& b) { return a.m_x == b.m_x && a.m_y == b.m_y; };
    const std::vector<DbCoordXYZ>& a = GetEdge(edgeA).m_points;
    const std::vector<DbCoordXYZ>& b = GetEdge(edgeB).m_points;
    if (a.size() != b.size() || a.empty())
        return 2;
    // Tested first, so a point list that reads the same both ways counts as same direction.
    if (std::equal(a.begin(), a.end(), b.begin(), samePlace))
        return 0;
    if (std::equal(a.begin(), a.end(), b.rbegin(), samePlace))
        return 1;
    return 2;
}

// Rings lie one after another in the face's edge list, and a ring ends where an entry's end node
// is the ring's start node. For rings at positions 0 to 3 and 4 to 6, position 1 gives 2, 3 gives
// 0 and 6 gives 4. The walk starts at position 0 because the start of t's ring is known only from
// the rings before it.
int32_t MapFaceTopology::NextInRing(uint32_t face, int32_t t)
{
    const Face& record = GetFace(face);
    const int32_t count = static_cast<int32_t>(record.m_edges.size());
    if (t < 0 || t >= count)
        return -1;
    int32_t ringStart = 0;
    Node startNode = StartNode(record.m_edges[0]);
    for (int32_t p = 0; p < count; p++) {
        const bool closes = SameNode(EndNode(record.m_edges[static_cast<size_t>(p)]), startNode);
        // A last entry that does not close its ring has no follower and gives -1.
        if (p == t)
            return closes ? ringStart : (t + 1 < count ? t + 1 : -1);
        if (closes && p + 1 < count) {
            ringStart = p + 1;
            startNode = StartNode(record.m_edges[static_cast<size_t>(p + 1)]);
        }
    }
    return -1;
}
