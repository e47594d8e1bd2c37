/*
 * Registers the cluster table and gathers the smallest units of an order-8 cluster by reading its
 * first area and handing the walk down the children to it.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

DB_DESCRIBE(DbAdministrativeCluster, DB_FIELD(m_administratives), DB_FIELD(m_clusterId), DB_FIELD(m_containsOrder8),
    DB_FIELD(m_containsAlternativeAdministrative))
DB_REGISTER_TABLE(DbAdministrativeCluster)

void DbAdministrativeCluster::CollectSmallestUnits(dbArray<dbReference<DbSmallestUnit>>& units) const
{
    // The empty test also protects the index 0 used below.
    if (!m_containsOrder8 || m_administratives.empty())
        return;
    dbCursor<DbAdministrative> areas;
    const DbAdministrative first = *areas.at(m_administratives[0]);
    // The area's own reference goes along because units are matched against it through their
    // m_administrative.
    first.CollectSmallestUnits(m_administratives[0], units);
}
