#pragma once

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

    DB_RECORD_CLASS();
};
