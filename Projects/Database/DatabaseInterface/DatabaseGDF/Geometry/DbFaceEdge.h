#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbEdge;

// A boundary edge of a face (an element of DbFace::m_edgeList).
struct DbFaceEdge {
    int32_t m_edgeId = 0; // id of the edge
    int8_t m_orient = 0; // orientation of the edge in the boundary
    dbReference<DbEdge> m_edge; // the edge

    DB_STRUCT_CLASS();
};
