#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/Common/StreetIndexItem.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/EdgeTargetIds.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrative.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeClusterWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeNameList.h"

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

class DbTimeZone;
class File;
class OnBFormatConfigSet;
class POICategoryMap;
class RegionalSettingsFI;
struct StreetNameWords;

// What every administrative record exporter shares: the loaded area, its name list (written and
// read back against the database), its time zone record and its city index entries. One object per
// record; SetUp loads the area and the cluster's name settings.
//
// Error channel: every difference and every value that does not fit is reported to the assertion
// handler and counted (GetFailures); the caller fails the block when a record has failures.
class AdministrativeExporter {
public:
    // What the caller lends one record's export; nothing is owned.
    struct RecordContext {
        bool m_namesSuppressed = false; // empty name list, no time zone, no index entries
        bool m_streetIndex = false; // the area gets its own street index
        bool m_poiTable = false; // the record ends with a POI category table
        bool m_poiContent = false; // the table holds the units' POIs (two 0 bytes without)
        IndexItemCollector<StreetIndexItem>* m_streets = nullptr; // the area's street index collector
        IndexItemCollector<CityIndexItem>* m_cities = nullptr;
        IndexItemCollector<CityIndexItem>* m_postalCodes = nullptr;
        File* m_file = nullptr;
        StreetNameWords* m_streetWords = nullptr; // kept over the block's units
        const EdgeTargetIds::EdgeTable* m_streetEdges = nullptr; // the routing edges read ahead, or null
    };

    AdministrativeExporter() = default;
    virtual ~AdministrativeExporter() { }
    AdministrativeExporter(const AdministrativeExporter&) = delete;
    AdministrativeExporter& operator=(const AdministrativeExporter&) = delete;

    // Loads the area (dbException for a reference its table does not hold) and keeps the header's
    // name settings and the shared encodings of transliterations (key 161) and phonemes (key 162).
    void SetUp(OnBFormatConfigSet* formatConfig, dbReference<DbAdministrative> area,
        const OnBAdministrativeClusterHeader& header);

    // Writes the name list at position: the record is cut after position and grows to hold it.
    void WriteNames(std::vector<uint8_t>& record, uint32_t position);
    // Reads the list at position back against the database; true when it matches.
    bool CheckNames(const std::vector<uint8_t>& record, uint32_t position);
    // Appends the time zone record of zone (null: the one byte 0).
    void WriteTimeZone(dbReference<DbTimeZone> zone, std::vector<uint8_t>& record);
    // Compares the record at position with the zone; true when it matches.
    bool CheckTimeZone(dbReference<DbTimeZone> zone, const std::vector<uint8_t>& record, uint32_t position);
    // Enters the area's names into the city index under their index words (context: a place name
    // reduced to its first index word and appended after a tab).
    void AddCityIndexEntries(IndexItemCollector<CityIndexItem>& cities, uint8_t countryId, const ZtString& context);
    // Not a long-haul map, or the area has a valid city centre. Reads the one DbClusterConfig record.
    bool IsCityIndexCandidate() const;

    // The rank of a population: the low byte of int(log10(population) * 255 * 0.125); 0 for 0. A
    // population of 10^8 or more is reported.
    static uint8_t PopulationRank(int32_t population);

    const OnBNameListOptions& GetNameOptions() const { return m_options; }
    uint32_t GetFailures() const { return m_failures; }

protected:
    void Fail(int32_t line);
    // The parent's cluster id and index in its cluster (both reported beyond 16 bits).
    void ParentPosition(uint32_t& clusterId, uint32_t& index);
    // Kind, city centre and parent position of the area's record.
    OnBAdministrativeValues FixedValues(uint32_t kind);
    // The name list at namePosition (an empty one with names suppressed), then the time zone record
    // when the cluster has time zones and names are not suppressed; returns where the time zone
    // record starts. CheckNamesAndTimeZone reads both back.
    uint32_t WriteNamesAndTimeZone(std::vector<uint8_t>& record, uint32_t namePosition, bool namesSuppressed);
    // Appends the POI category table of the map (null: the empty table, two 0 bytes); returns where
    // it starts. CheckPOITable reads a map's table and indexes back from the file.
    uint32_t AppendPOITable(std::vector<uint8_t>& record, POICategoryMap* map, File* file);
    void CheckPOITable(const std::vector<uint8_t>& record, uint32_t position, const POICategoryMap& map, File* file);
    void CheckNamesAndTimeZone(
        const std::vector<uint8_t>& record, uint32_t namePosition, uint32_t zonePosition, bool namesSuppressed);
    // Writes the collector as the area's street index and its section at bytes 12-17 of the record.
    void ExportStreetIndex(IndexItemCollector<StreetIndexItem>& streets, File* file, std::vector<uint8_t>& record);
    // The internal id of the area's country and whether its built-up areas count as cities.
    uint8_t CountryCodeId() const { return m_countryId; }
    bool BuiltUpAreCities() const;
    // Adds the area to the city index as a built-up or alternative area: with an empty context, the
    // parent order-8 area's first name as context, or not at all when both first names agree.
    void AddPlaceToCityIndex(IndexItemCollector<CityIndexItem>& cities);

    OnBFormatConfigSet* m_formatConfig = nullptr;
    dbReference<DbAdministrative> m_reference;
    DbAdministrative m_area;
    OnBAdministrativeClusterHeader m_header;
    OnBNameListOptions m_options;
    uint8_t m_countryId = 0;
    RegionalSettingsFI* m_settings = nullptr;
    uint32_t m_failures = 0;

private:
    // The suffix " (adornment)" that names carry without language codes.
    ZtString AdornmentSuffix();
};
