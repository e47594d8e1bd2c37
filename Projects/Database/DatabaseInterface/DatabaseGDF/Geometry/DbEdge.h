#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbCoordXYZ.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbNewNode;
class DbXYZCoord;

// A topological edge.
class DbEdge {
public:
    uint64_t m_combinedEdgeId = 0; // combined id
    int32_t m_geometryId = 0; // id of its coordinate list
    bool m_geometryPresent = false; // whether the edge has a coordinate list
    int32_t m_fromNodeId = 0; // id of the start node
    int32_t m_toNodeId = 0; // id of the end node
    int8_t m_status = 0; // status of the source
    dbReference<DbXYZCoord> m_geometry; // its coordinate list, or null
    dbReference<DbNewNode> m_fromNode; // the start node
    dbReference<DbNewNode> m_toNode; // the end node
    dbRectangle m_rect; // bounding rectangle

    // Appends the edge's points to points: the from node's, the shape points when present, the to
    // node's; with reverse set the appended points come in the opposite order. Returns how many were
    // appended. Reads the nodes and coordinate lists.
    int32_t GetCoords(dbArray<DbCoordXYZ>& points, bool reverse) const;
    // 0 when both edges run through the same points in the same direction, 1 when in opposite
    // directions, 2 otherwise. A node whose coordinate list does not hold exactly one point is
    // reported.
    int32_t CompareGeometry(const DbEdge& other) const;

    DB_RECORD_CLASS();
};
