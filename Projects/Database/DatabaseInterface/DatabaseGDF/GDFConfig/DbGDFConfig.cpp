/*
 * Registers the configuration table and answers questions about the source. The static methods
 * read the table anew on each call, through ReadSingleConfig, and keep nothing between calls.
 * HasExportZone and GetNav2Level look only at the object they are called on, which must therefore
 * already hold the supplier and the zone list.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"

#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

DB_DESCRIBE(DbGDFConfig, DB_FIELD(m_supplier), DB_FIELD(m_format), DB_FIELD(m_inputFileList), DB_FIELD(m_coveredArea),
    DB_FIELD(m_isoCountryCodeList), DB_FIELD(m_exportZoneList), DB_FIELD(m_longHaul), DB_FIELD(m_worldRegion),
    DB_FIELD(m_majorSupplierVersion), DB_FIELD(m_minorSupplierVersion))
DB_REGISTER_TABLE(DbGDFConfig)

namespace {

// The single configuration record, read into config; a table without exactly one record is reported.
void ReadSingleConfig(DbGDFConfig& config)
{
    dbCursor<DbGDFConfig> cursor;
    if (cursor.select() != 1)
        WK_ASSERTION_FAILED();
    if (const DbGDFConfig* record = cursor.get()) {
        // Only these two fields are copied; the others in config keep their defaults. A static
        // getter for another field needs its copy added here.
        config.m_supplier = record->m_supplier;
        config.m_worldRegion = record->m_worldRegion;
    }
}

} // namespace

int32_t DbGDFConfig::GetSupplier()
{
    DbGDFConfig config;
    ReadSingleConfig(config);
    return config.m_supplier;
}

int32_t DbGDFConfig::GetWorldRegion()
{
    DbGDFConfig config;
    ReadSingleConfig(config);
    return config.m_worldRegion;
}

// Decided by the supplier code, not by m_format. An empty table leaves the supplier at 255, which
// gives false here and true from IsNotNav2.
bool DbGDFConfig::IsNavteqFormat()
{
    const int32_t supplier = GetSupplier();
    return supplier == 0 || supplier == 8;
}

bool DbGDFConfig::IsNotNav2()
{
    return GetSupplier() != 4;
}

bool DbGDFConfig::HasExportZone(uint32_t zone) const
{
    for (const DbExportZoneEntry& entry : m_exportZoneList) {
        if (entry.m_zone == zone)
            return true;
    }
    return false;
}

int32_t DbGDFConfig::GetNav2Level() const
{
    if (m_supplier != 4)
        return -1;
    // Zones compare by their ids; 909 is the zone "Level0".
    return HasExportZone(909) ? 0 : 2;
}
