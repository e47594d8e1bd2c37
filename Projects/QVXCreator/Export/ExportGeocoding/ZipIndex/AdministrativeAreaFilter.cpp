/*
 * Climbs the parent references from an entry's area to the one directly below the country and
 * accepts the entry when that area is the filter's state.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/ZipIndex/AdministrativeAreaFilter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

bool AdministrativeAreaFilter::Accepts(const CityIndexEntry& entry) const
{
    dbCursor<DbAdministrative> areas;
    dbReference<DbAdministrative> at = areas.at(dbReference<DbAdministrative>(entry.m_administrativeOid))->m_parent;
    // An area directly below the country is a state itself, not an area of one.
    if (at.isNull() || areas.at(at)->IsCountry())
        return false;
    // Here at is never the country itself. A chain that ends without reaching a country is
    // rejected.
    for (;;) {
        const dbReference<DbAdministrative> parent = areas.at(at)->m_parent;
        if (parent.isNull())
            return false;
        if (areas.at(parent)->IsCountry())
            return at.getOid() == m_stateOid;
        at = parent;
    }
}
