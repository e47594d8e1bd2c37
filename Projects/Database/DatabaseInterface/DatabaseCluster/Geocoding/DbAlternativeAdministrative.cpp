/*
 * Registers the alternative-area marker table and settles the marker's export zone in two stages:
 * each unit reduces its routing clusters to one zone, then those zones are counted here.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/ExportZoneCount.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

DB_DESCRIBE(DbAlternativeAdministrative, DB_FIELD(m_exportZone))
DB_REGISTER_TABLE(DbAlternativeAdministrative)

void DbAlternativeAdministrative::ComputeExportZone(const dbArray<dbReference<DbSmallestUnit>>& units)
{
    ExportZoneCount zones;
    dbCursor<DbSmallestUnit> unitRecords;
    for (const dbReference<DbSmallestUnit>& unit : units)
        zones.Count(unitRecords.at(unit)->GetExportZone());
    // Units weigh the same however many clusters they reference: zones 2, 2 and 5 give 2.
    m_exportZone = zones.Majority("DbAlternativeAdministrative", 93);
}
