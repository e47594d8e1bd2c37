#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNodeMap.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/FirstEntryByKey.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"

DB_DESCRIBE(DbRoutingNodeMap, DB_KEY(m_pointFeatureOID, dbIndexed), DB_FIELD(m_routingNode))
DB_REGISTER_TABLE(DbRoutingNodeMap)

void DbRoutingNodeMap::Insert(int32_t pointFeatureOID, dbReference<DbRoutingNode> node)
{
    DbRoutingNodeMap entry;
    entry.m_pointFeatureOID = pointFeatureOID;
    entry.m_routingNode = node;
    insert(entry);
}

// Without the entries in memory (a database without the table), a cursor per call: one kept for the
// whole run would outlive the closes and reopens of the database between the compiler's steps.
bool DbRoutingNodeMap::Lookup(int32_t pointFeatureOID, dbReference<DbRoutingNode>& node)
{
    node = dbReference<DbRoutingNode>();
    // From the entries kept in memory while the database is open: the road import asks for every
    // line it meets.
    dbDatabase* database = dbTable().getDatabase();
    if (database && database->isOpen()) {
        using Entries = FirstEntryByKey<DbRoutingNodeMap, &DbRoutingNodeMap::m_pointFeatureOID, DbRoutingNode,
            &DbRoutingNodeMap::m_routingNode>;
        if (Entries* entries = Entries::Of(*database))
            return entries->Lookup(pointFeatureOID, node);
    }
    dbCursor<DbRoutingNodeMap> entries;
    if (entries.selectByKey("m_pointFeatureOID", pointFeatureOID) == 0)
        return false;
    node = entries->m_routingNode;
    return true;
}
