#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdgeMap.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/FirstEntryByKey.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"

DB_DESCRIBE(DbRoutingEdgeMap, DB_KEY(m_lineFeatureOID, dbIndexed), DB_FIELD(m_routingEdge))
DB_REGISTER_TABLE(DbRoutingEdgeMap)

void DbRoutingEdgeMap::Insert(int32_t lineFeatureOID, dbReference<DbRoutingEdge> edge)
{
    DbRoutingEdgeMap entry;
    entry.m_lineFeatureOID = lineFeatureOID;
    entry.m_routingEdge = edge;
    insert(entry);
}

// Without the entries in memory (a database without the table), a cursor per call: one kept for the
// whole run would outlive the closes and reopens of the database between the compiler's steps.
bool DbRoutingEdgeMap::Lookup(int32_t lineFeatureOID, dbReference<DbRoutingEdge>& edge)
{
    edge = dbReference<DbRoutingEdge>();
    // From the entries kept in memory while the database is open: the road import asks for every
    // line it meets.
    dbDatabase* database = dbTable().getDatabase();
    if (database && database->isOpen()) {
        using Entries = FirstEntryByKey<DbRoutingEdgeMap, &DbRoutingEdgeMap::m_lineFeatureOID, DbRoutingEdge,
            &DbRoutingEdgeMap::m_routingEdge>;
        if (Entries* entries = Entries::Of(*database))
            return entries->Lookup(lineFeatureOID, edge);
    }
    dbCursor<DbRoutingEdgeMap> entries;
    if (entries.selectByKey("m_lineFeatureOID", lineFeatureOID) == 0)
        return false;
    edge = entries->m_routingEdge;
    return true;
}
