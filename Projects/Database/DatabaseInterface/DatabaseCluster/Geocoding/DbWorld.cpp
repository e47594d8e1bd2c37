/*
 * Keeps the list of country areas and uses it as the root for searches through the area hierarchy.
 * Countries are found by comparing first names, and a missing one is inserted and listed. The
 * collecting methods start at each listed country and let the area records gather their own
 * descendants; the zone search then filters these by the export zone stored in a marker record.
 * Results go into the caller's array, and changes to the country list stay in memory until the
 * caller writes the record.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeNames.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string>

DB_DESCRIBE(DbWorld, DB_FIELD(m_countries))
DB_REGISTER_TABLE(DbWorld)

namespace {

const char* const kSourceFile = "DbWorld";

using AreaList = dbArray<dbReference<DbAdministrative>>;

// The zone of an area's order-8 or alternative marker; false for an area without that marker.
bool MarkerZone(const DbAdministrative& area, bool order8, uint32_t& zone)
{
    // An area has its zone in one of two marker records, and the caller's choice must fit the
    // area's kind. A mismatch is reported first; the null test below then decides whether there is
    // a marker to read. When the result is false, zone is left as it was.
    if (order8) {
        if (!area.IsOrder8())
            AssertionFailed(kSourceFile, 148);
        if (area.IsAlternativeAdministrative())
            AssertionFailed(kSourceFile, 149);
        if (area.m_order8.isNull())
            return false;
        dbCursor<DbOrder8> markers;
        zone = markers.at(area.m_order8)->m_exportZone;
        return true;
    }
    if (!area.IsAlternativeAdministrative())
        AssertionFailed(kSourceFile, 157);
    if (area.IsOrder8())
        AssertionFailed(kSourceFile, 158);
    if (area.m_alternativeAdministrative.isNull())
        return false;
    dbCursor<DbAlternativeAdministrative> markers;
    zone = markers.at(area.m_alternativeAdministrative)->m_exportZone;
    return true;
}

} // namespace

bool DbWorld::FindCountry(const char16_t* name, dbReference<DbAdministrative>& country) const
{
    const std::u16string wanted = DbTextOf(name);
    dbCursor<DbAdministrative> areas;
    for (const dbReference<DbAdministrative>& candidate : m_countries) {
        std::u16string text;
        // An area that GetOrCreateCountry made and nobody has named yet ends up here, so it can't
        // match.
        if (!FirstNameText(*areas.at(candidate), text)) {
            AssertionFailed(kSourceFile, 90);
            continue;
        }
        if (text == wanted) {
            country = candidate;
            return true;
        }
    }
    return false;
}

bool DbWorld::GetOrCreateCountry(const char16_t* name, dbReference<DbAdministrative>& country)
{
    if (FindCountry(name, country))
        return true;
    // The country record goes in first because the area must hold its reference before it is
    // inserted itself. Until the caller names the new area, a second call with the same name won't
    // find it and makes another.
    DbAdministrative area;
    area.m_country = insert(DbCountry());
    if (!area.IsCountry())
        AssertionFailed(kSourceFile, 65);
    if (area.IsOrder8())
        AssertionFailed(kSourceFile, 66);
    country = insert(area);
    m_countries.append(country);
    return false;
}

void DbWorld::CollectOrder8Areas(dbArray<dbReference<DbAdministrative>>& areas) const
{
    dbCursor<DbAdministrative> countries;
    for (const dbReference<DbAdministrative>& country : m_countries) {
        // The record is copied out of the cursor, so collecting its descendants doesn't depend on
        // what the cursor holds.
        const DbAdministrative record = *countries.at(country);
        record.CollectOrder8Descendants(areas);
    }
}

void DbWorld::CollectAlternativeAreas(dbArray<dbReference<DbAdministrative>>& areas) const
{
    dbCursor<DbAdministrative> countries;
    for (const dbReference<DbAdministrative>& country : m_countries) {
        const DbAdministrative record = *countries.at(country);
        record.CollectAlternativeDescendants(areas);
    }
}

void DbWorld::CollectAreasInZones(
    const WkArrayExtL<DbExportZone>& zones, dbArray<dbReference<DbAdministrative>>& areas, bool order8) const
{
    dbCursor<DbAdministrative> records;
    for (const dbReference<DbAdministrative>& country : m_countries) {
        // A fresh list for each country, so areas of an earlier country aren't tested and appended
        // again.
        AreaList marked;
        const DbAdministrative countryRecord = *records.at(country);
        if (order8)
            countryRecord.CollectOrder8Descendants(marked);
        else
            countryRecord.CollectAlternativeDescendants(marked);
        for (const dbReference<DbAdministrative>& area : marked) {
            uint32_t zoneId = 0;
            // One cursor serves both countries and areas; moving it here is harmless because the
            // country was copied above.
            if (!MarkerZone(*records.at(area), order8, zoneId))
                continue;
            const DbExportZone zone(zoneId);
            for (int32_t i = 0; i < zones.GetSize(); ++i) {
                if (zones[i] == zone) {
                    areas.append(area);
                    // Stops at the first match, so an area in zone 5 is appended once even if the
                    // zones are 5, 7, 5. With no zones given, nothing is appended.
                    break;
                }
            }
        }
    }
}
