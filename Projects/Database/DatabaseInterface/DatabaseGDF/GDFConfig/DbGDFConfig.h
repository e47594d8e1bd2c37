#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZoneEntry.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// The configuration of the GDF database; the database holds exactly one. Supplier codes: 0 NAVTEQ,
// 1 TeleAtlas, 2 AND, 3 and 8 Logiball, 4 "Nav2", 255 unknown.
class DbGDFConfig {
public:
    int32_t m_supplier = 255; // supplier of the source
    int32_t m_format = 0; // format of the source (0 NAVTEQ family, 1 TeleAtlas family)
    dbArray<const char16_t*> m_inputFileList; // the input files the database was made from
    dbRectangle m_coveredArea; // area covered
    dbArray<const char16_t*> m_isoCountryCodeList; // ISO codes of the countries covered
    dbArray<DbExportZoneEntry> m_exportZoneList; // the export zones
    bool m_longHaul = false; // long-haul database
    int32_t m_worldRegion = 0; // world region
    uint16_t m_majorSupplierVersion = 0; // supplier version, major part
    uint16_t m_minorSupplierVersion = 0; // supplier version, minor part

    // The configuration of the open GDF database. Each reads the table, which holds one record; any
    // other count is reported, and the first record (or a default one, for none) answers.
    static int32_t GetSupplier();
    static int32_t GetWorldRegion();
    // True for NAVTEQ-family data: the suppliers 0 and 8.
    static bool IsNavteqFormat();
    // True unless the supplier is 4 ("Nav2").
    static bool IsNotNav2();

    // Whether an element of m_exportZoneList has that zone number.
    bool HasExportZone(uint32_t zone) const;
    // -1 unless the supplier is 4 ("Nav2"); then 0 when the export zones hold 909 ("Level0"), 2
    // otherwise.
    int32_t GetNav2Level() const;

    DB_RECORD_CLASS();
};
