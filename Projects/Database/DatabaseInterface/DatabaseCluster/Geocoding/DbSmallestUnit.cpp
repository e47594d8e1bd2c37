#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"

DB_DESCRIBE(DbStreetData, DB_FIELD(m_nameNumber), DB_FIELD(m_nameType), DB_FIELD(m_firstEdgeABDirection),
    DB_FIELD(m_borderEdges), DB_FIELD(m_street), DB_FIELD(m_isComplex), DB_FIELD(m_intersetionEdges),
    DB_FIELD(m_houseNumbers))
DB_DESCRIBE(DbSmallestUnit, DB_FIELD(m_zip), DB_FIELD(m_key), DB_FIELD(m_administrative), DB_FIELD(m_streets),
    DB_FIELD(m_referencedClusters), DB_FIELD(m_boundingRect), DB_FIELD(m_altAdmins), DB_FIELD(m_pois),
    DB_FIELD(m_streetData), DB_FIELD(m_number))
DB_REGISTER_TABLE(DbSmallestUnit)
