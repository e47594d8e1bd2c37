/*
 * Describes the build configuration record to the object database and registers its table; none of
 * its fields is declared as a key.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"

DB_DESCRIBE(DbClusterConfig, DB_FIELD(m_gdfDbFile), DB_FIELD(m_coveredArea), DB_FIELD(m_numRoutingLayers),
    DB_FIELD(m_exportZoneList), DB_FIELD(m_worldRegion), DB_FIELD(m_supplier), DB_FIELD(m_longHaul),
    DB_FIELD(m_majorContentVersion), DB_FIELD(m_minorContentVersion), DB_FIELD(m_uniqueId),
    DB_FIELD(m_maxPOIFreewayEdgeDistance))
DB_REGISTER_TABLE(DbClusterConfig)
