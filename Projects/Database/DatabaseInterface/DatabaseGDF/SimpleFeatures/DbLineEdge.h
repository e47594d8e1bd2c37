#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbEdge;

// An edge of a line feature (an element of DbLineFeature::m_edgeList).
struct DbLineEdge {
    int32_t m_edgeId = 0; // id of the edge
    dbReference<DbEdge> m_edge; // the edge
    int8_t m_lineDirection = 0; // direction of the edge within the line

    DB_STRUCT_CLASS();
};
