#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/Common/StreetIndexItem.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/LocalStreetIndexItem.h"

#include <cstdint>
#include <vector>

class DbCountryCode;
class File;
class OnBFormatConfigSet;
class RegionalSettingsFI;

// The record of one smallest unit: u16 cluster id and u16 number of its administrative, four u24
// distances of its rectangle inward from the administrative's (left, bottom, right, top order of the
// database), the 6-byte section of its local street index, the postal code field (OnBZip) at key 25
// (22), then its street block (StreetExporter; three zero bytes with names suppressed).
//
// Error channel: every field that does not fit and every read-back difference is reported to the
// assertion handler and counted (GetFailures); a local street index that cannot be written also
// counts.
class SmallestUnitExporter {
public:
    static const uint32_t kHeaderSize = 22; // key 25

    // Writes the record of unit number unitNumber into record; the local street index goes to the
    // file. streets: the administrative's street index collector (may be null). adminRect: the
    // administrative's rectangle.
    SmallestUnitExporter(OnBFormatConfigSet* formatConfig, uint32_t unitNumber, dbReference<DbSmallestUnit> unit,
        std::vector<uint8_t>& record, const dbRectangle& adminRect, IndexItemCollector<StreetIndexItem>* streets,
        RegionalSettingsFI* settings, File* file, bool namesSuppressed);
    // Only enters the unit's street names into the administrative's street index collector.
    SmallestUnitExporter(OnBFormatConfigSet* formatConfig, uint32_t unitNumber, dbReference<DbSmallestUnit> unit,
        IndexItemCollector<StreetIndexItem>* streets);

    // The country code record of the unit's country (found once).
    dbReference<DbCountryCode> GetCountryCodeRef();
    uint32_t GetFailures() const { return m_failures; }

    // The record's length from its own bytes: header, postal code field and street block; 0 when it
    // passes available bytes.
    static uint32_t GetSmallestUnitRecordLength(const uint8_t* record, uint32_t available, OnBFormatConfigSet& set);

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
