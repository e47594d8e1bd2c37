#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;

// Maps a line feature of the GDF database to the routing edge made from it; a null edge marks a line
// feature that was looked at and left out.
class DbRoutingEdgeMap {
public:
    int32_t m_lineFeatureOID = 0; // object id of the line feature in the GDF database
    dbReference<DbRoutingEdge> m_routingEdge; // the routing edge

    DB_RECORD_CLASS();
};
