/*
 * Describes the stored fields of a street, registers its table and adds routing edges to its edge
 * list in memory.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"

#include "Projects/Database/DatabaseInterface/DatabaseShared/DbReferenceLists.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

DB_DESCRIBE(DbStreet, DB_FIELD(m_name), DB_FIELD(m_smallestUnit), DB_FIELD(m_edges), DB_FIELD(m_firstEdge),
    DB_FIELD(m_secondEdge), DB_FIELD(m_major_id), DB_FIELD(m_minor_id), DB_FIELD(m_scopeEdgeCount))
DB_REGISTER_TABLE(DbStreet)

void DbStreet::AddEdge(dbReference<DbRoutingEdge> edge)
{
    // Adding the same edge twice leaves one entry; the counters and edge numbers beside the list
    // stay as they were.
    AppendIfAbsent(m_edges, edge);
}
