#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;
class DbSmallestUnit;
class DbString;

// A street of a smallest unit with its routing edges.
class DbStreet {
public:
    dbReference<DbString> m_name; // the name
    dbReference<DbSmallestUnit> m_smallestUnit; // the smallest unit
    dbArray<dbReference<DbRoutingEdge>> m_edges; // the routing edges
    uint16_t m_firstEdge = 0; // first edge
    uint16_t m_secondEdge = 0; // second edge
    int32_t m_major_id = 0; // id, major part
    int32_t m_minor_id = -1; // id, minor part
    int32_t m_scopeEdgeCount = 0; // number of edges in scope

    // Appends the edge to m_edges unless it is listed already.
    void AddEdge(dbReference<DbRoutingEdge> edge);

    DB_RECORD_CLASS();
};
