#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/Geometry/DbCoordXYZ.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A list of coordinates: a node position or the geometry of an edge.
class DbXYZCoord {
public:
    uint64_t m_combinedXyzId = 0; // combined id
    dbArray<DbCoordXYZ> m_coordList; // the coordinates in order

    DB_RECORD_CLASS();
};
