#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingNode;

// Maps a point feature of the GDF database to the routing node made from it.
class DbRoutingNodeMap {
public:
    int32_t m_pointFeatureOID = 0; // object id of the point feature in the GDF database
    dbReference<DbRoutingNode> m_routingNode; // the routing node

    DB_RECORD_CLASS();
};
