/*
 * Stores a POI cluster's fields as a database table, builds clusters from their ids and creates
 * the run-time indexes.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

DB_DESCRIBE(DbPOICluster, DB_FIELD(m_poiList), DB_FIELD(m_rect), DB_FIELD(m_countryCode), DB_FIELD(m_clusterID),
    DB_FIELD(m_unitSize), DB_FIELD(m_exportZone))
DB_REGISTER_TABLE(DbPOICluster)

DbPOICluster::DbPOICluster(uint8_t countryCode, uint32_t clusterId, uint32_t exportZone)
    : m_countryCode(countryCode), m_clusterID(clusterId & 0xFFFF), m_exportZone(exportZone)
{
    // The mask has already run in the initializer list: 0x10005 is stored as 5 and reported here.
    WK_ASSERT(clusterId <= 0xFFFF);
}

bool DbPOICluster::CreateIndexes()
{
    return CreateRunTimeIndexes(dbTable(), { u"m_rect", u"m_exportZone" });
}
