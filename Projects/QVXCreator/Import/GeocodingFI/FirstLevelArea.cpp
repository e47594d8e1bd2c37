/*
 * Climbs from a street administrative through its first street and that street's smallest unit to
 * an administrative area, then lets DbAdministrative find the level below the country.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/FirstLevelArea.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

dbReference<DbAdministrative> GetFirstLevelArea(dbReference<DbStreetAdministrative> streetAdministrative)
{
    dbCursor<DbStreetAdministrative> streetAdministratives;
    const DbStreetAdministrative& record = *streetAdministratives.at(streetAdministrative);
    if (record.m_streets.length() == 0) {
        WK_ASSERTION_FAILED();
        return dbReference<DbAdministrative>();
    }
    // The first street alone decides the result. The temporary cursors end with their statements,
    // so each reference is copied out at once rather than read later through the record.
    const dbReference<DbSmallestUnit> unit = dbCursor<DbStreet>().at(record.m_streets[0])->m_smallestUnit;
    const dbReference<DbAdministrative> area = dbCursor<DbSmallestUnit>().at(unit)->m_administrative;
    return DbAdministrative::GetAreaBelowCountry(area);
}
