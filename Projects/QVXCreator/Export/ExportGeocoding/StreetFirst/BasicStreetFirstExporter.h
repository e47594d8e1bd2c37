#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZoneEntry.h"
#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/StreetAdminItem.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/StreetFirstExporter.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

class ExportConfig;
class File;
class OnBFormatConfigSet;
class WorldCountryExporter;

// Where a written street administrative record lies: the key and payload of the street
// administrative id tree.
struct StreetAdministrativeRecordRef {
    uint32_t m_number = 0; // m_id
    uint32_t m_size = 0;
    uint32_t m_offset = 0;
};

// The street-first part of one country: a record per street administrative (StreetFirstExporter,
// each with its own full street reference index), then the country's street administrative name
// index and, where the country's settings keep state indexes, one such index per state. The caller
// builds the street administrative id tree from the record table.
//
// Error channel: broken expectations go to the assertion handler; Run answers false when a record or
// an index does not build, read back or write (the caller fails the block). Database errors raise
// dbException.
class BasicStreetFirstExporter {
public:
    // zones, record and set: not owned, outlive the exporter. allZones: take every street
    // administrative of the country whatever its export zone.
    BasicStreetFirstExporter(
        bool allZones, const WkArray<DbExportZoneEntry>* zones, WorldCountryExporter& record, OnBFormatConfigSet& set);

    bool Run(dbReference<DbAdministrative> country);

    const std::vector<StreetAdministrativeRecordRef>& GetRecords() const { return m_records; }
    // The collector of a street administrative name index.
    static IndexItemCollector<StreetAdminItem> NewCollector();

    File* m_file = nullptr;
    const ExportConfig* m_config = nullptr;
    // When given (not owned), units already read, by unit id; Run takes them over.
    std::unordered_map<oid_t, StreetFirstExporter::UnitStreets>* m_units = nullptr;

private:
    bool InZones(uint32_t zone) const;
    bool ExportIndex(IndexItemCollector<StreetAdminItem>& collector, QVXSection& section);

    std::vector<StreetAdministrativeRecordRef> m_records;
    WorldCountryExporter& m_record;
    bool m_allZones;
    const WkArray<DbExportZoneEntry>* m_zones;
    OnBFormatConfigSet& m_set;
};
