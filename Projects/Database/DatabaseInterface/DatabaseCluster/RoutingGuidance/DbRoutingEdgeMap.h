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

    // Inserts an entry for the line feature with object id lineFeatureOID.
    static void Insert(int32_t lineFeatureOID, dbReference<DbRoutingEdge> edge);
    // The edge of the first entry for the line feature, through the index on m_lineFeatureOID: true with that edge
    // (which may be null: a feature that was looked at and left out), false with null when the
    // feature has no entry and so is not part of the routing graph.
    static bool Lookup(int32_t lineFeatureOID, dbReference<DbRoutingEdge>& edge);

    DB_RECORD_CLASS();
};
