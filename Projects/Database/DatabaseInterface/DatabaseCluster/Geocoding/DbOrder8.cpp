/*
 * Registers the order-8 marker table and derives the marker's export zone from the zones that its
 * smallest units report.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/ExportZoneCount.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

DB_DESCRIBE(DbOrder8, DB_FIELD(m_exportZone))
DB_REGISTER_TABLE(DbOrder8)

void DbOrder8::ComputeExportZone(const dbArray<dbReference<DbSmallestUnit>>& units)
{
    ExportZoneCount zones;
    dbCursor<DbSmallestUnit> unitRecords;
    // Each unit's zone is computed before the cursor moves on, so one cursor serves the whole
    // loop.
    for (const dbReference<DbSmallestUnit>& unit : units)
        zones.Count(unitRecords.at(unit)->GetExportZone());
    m_exportZone = zones.Majority("DbOrder8", 84);
}
