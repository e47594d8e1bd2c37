#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbXYZCoord;

// A topological node.
class DbNewNode {
public:
    uint64_t m_combinedNodeID = 0; // combined id
    int32_t m_xyzID = 0; // id of its coordinate
    int8_t m_status = 0; // status of the source
    dbReference<DbXYZCoord> m_xyz; // its coordinate
    dbRectangle m_rect; // bounding rectangle

    DB_RECORD_CLASS();
};
