#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbTimeZone.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"

DB_DESCRIBE(DbAdministrativeName, DB_FIELD(m_name), DB_FIELD(m_nameId))
DB_DESCRIBE(DbAdministrative, DB_FIELD(m_order8), DB_FIELD(m_alternativeAdministrative),
    DB_FIELD(m_administrativeCluster), DB_FIELD(m_country), DB_FIELD(m_names), DB_FIELD(m_parent), DB_FIELD(m_childs),
    DB_FIELD(m_smallestUnits), DB_FIELD(m_rect), DB_FIELD(m_adornment), DB_FIELD(m_population),
    DB_FIELD(m_cityCenter), DB_FIELD(m_cityCenterValid), DB_FIELD(m_cityCenterNameIsMatching),
    DB_FIELD(m_originOfAdministrative), DB_FIELD(m_isAnonymouse), DB_FIELD(m_isCapitalOfCountry),
    DB_FIELD(m_mergedAdministratives), DB_FIELD(m_timeZone), DB_FIELD(m_preferredLanguage),
    DB_KEY(m_officialCodeHierarchy, dbIndexed))
DB_REGISTER_TABLE(DbAdministrative)
