#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/Common/StreetIndexItem.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/EdgeTargetIds.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/LocalStreetIndexItem.h"

#include <cstdint>
#include <vector>

class DbCountryCode;
class File;
class OnBFormatConfigSet;
class POICategoryMap;
struct StreetNameWords;
class RegionalSettingsFI;

// The record of one smallest unit: u16 cluster id and u16 number of its administrative, four u24
// distances of its rectangle inward from the administrative's (left, bottom, right, top order of the
// database), the 6-byte section of its local street index, the postal code field (OnBZip) at key 25
// (22), then its street block (StreetExporter; three zero bytes with names suppressed) and, when the
// administrative collects POIs (a POI category map is given), the unit's POI category table: u16
// count k, then per category u16 category and the 6-byte section of its POI name index.
//
// Error channel: every field that does not fit and every read-back difference is reported to the
// assertion handler and counted (GetFailures); a local street index that cannot be written also
// counts.
class SmallestUnitExporter {
public:
    static const uint32_t kHeaderSize = 22; // key 25

    // Writes the record of unit number unitNumber into record; the local street index goes to the
    // file. streets: the administrative's street index collector (may be null). adminRect: the
    // administrative's rectangle. edges: the routing edges read ahead (may be null).
    SmallestUnitExporter(OnBFormatConfigSet* formatConfig, uint32_t unitNumber, dbReference<DbSmallestUnit> unit,
        std::vector<uint8_t>& record, const dbRectangle& adminRect, IndexItemCollector<StreetIndexItem>* streets,
        RegionalSettingsFI* settings, File* file, bool namesSuppressed, POICategoryMap* pois = nullptr,
        StreetNameWords* words = nullptr, const EdgeTargetIds::EdgeTable* edges = nullptr);
    // Only enters the unit's street names into the administrative's street index collector (when
    // given) and its POI names into the administrative's POI category map (when given).
    SmallestUnitExporter(OnBFormatConfigSet* formatConfig, uint32_t unitNumber, dbReference<DbSmallestUnit> unit,
        IndexItemCollector<StreetIndexItem>* streets, POICategoryMap* pois = nullptr,
        RegionalSettingsFI* settings = nullptr, StreetNameWords* words = nullptr);
    // Only enters the unit's POI names into the administrative's POI category map.
    SmallestUnitExporter(OnBFormatConfigSet* formatConfig, dbReference<DbSmallestUnit> unit, POICategoryMap* pois,
        RegionalSettingsFI* settings);

    // The country code record of the unit's country (found once).
    dbReference<DbCountryCode> GetCountryCodeRef();
    uint32_t GetFailures() const { return m_failures; }

    // The record's length from its own bytes: header, postal code field and street block; 0 when it
    // passes available bytes.
    static uint32_t GetSmallestUnitRecordLength(const uint8_t* record, uint32_t available, OnBFormatConfigSet& set);

    // Adds an item per index word of every official and alternate name of the unit's POIs (a
    // virtual POI by the POI it stands for) to the POI's category and its main categories, in the
    // administrative's map and, when given, the unit's own.
    void CollectPOINames(
        const DbSmallestUnit& unit, RegionalSettingsFI* settings, POICategoryMap& admin, POICategoryMap* own);
    // Writes each category's POI name index to the file and appends the table (u16 count, then per
    // category u16 and the section). False (reported) when an index does not build, check or write.
    static bool WritePOICategoryTable(
        POICategoryMap& map, OnBFormatConfigSet& set, File& file, std::vector<uint8_t>& table);
    // Reads the table (at most available bytes) and every index it names back from the file, each
    // key of the map finding exactly its item; the file position is restored. False (reported) on a
    // difference.
    static bool VerifyPOICategoryTable(
        const uint8_t* table, uint32_t available, const POICategoryMap& map, OnBFormatConfigSet& set, File& file);

private:
    void Fail(int32_t line);
    // More than 255 streets do not fit the street block's counts (logged and reported).
    void CheckStreetCount(const DbSmallestUnit& unit);
    static IndexItemCollector<LocalStreetIndexItem> NewLocalStreetCollector();

    OnBFormatConfigSet* m_formatConfig;
    dbReference<DbSmallestUnit> m_unit;
    dbReference<DbCountryCode> m_country;
    uint32_t m_failures = 0;
};
