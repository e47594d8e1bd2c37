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

    // Inserts an entry for the point feature with object id pointFeatureOID.
    static void Insert(int32_t pointFeatureOID, dbReference<DbRoutingNode> node);
    // The node of the first entry for the point feature, through the index on m_pointFeatureOID: true with that node
    // (which may be null: a feature that was looked at and left out), false with null when the
    // feature has no entry and so is not part of the routing graph.
    static bool Lookup(int32_t pointFeatureOID, dbReference<DbRoutingNode>& node);

    DB_RECORD_CLASS();
};
