#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"

DB_DESCRIBE(DbAdministrativeCluster, DB_FIELD(m_administratives), DB_FIELD(m_clusterId), DB_FIELD(m_containsOrder8),
    DB_FIELD(m_containsAlternativeAdministrative))
DB_REGISTER_TABLE(DbAdministrativeCluster)
