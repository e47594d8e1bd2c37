#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbFaceEdge.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A topological face.
class DbFace {
public:
    uint64_t m_combinedFaceId = 0; // combined id
    dbArray<DbFaceEdge> m_edgeList; // the boundary edges
    dbRectangle m_rect; // bounding rectangle

    DB_RECORD_CLASS();
};
