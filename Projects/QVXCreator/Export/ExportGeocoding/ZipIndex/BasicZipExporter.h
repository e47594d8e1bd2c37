#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseShared/ExportZone/DbExportZoneEntry.h"
#include "Projects/Database/ObjectDb/dbTypes.h"
#include "Projects/QVXCreator/Export/Common/IndexItemCollector.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/ZipIndex/PositionIndexItem.h"
#include "Projects/WkCommon/WkContainer/WkArray.h"

#include <cstdint>

class DbAdministrative;
class DbExtZip;
class DbSmallestUnit;
class File;
class OnBFormatConfigSet;
class WorldCountryExporter;

// The postal code index of one country: the postal codes of its smallest units (CityIndexItem,
// each entry an area) and, for the countries with extended codes (44, 31), the extended codes with
// their positions (PositionIndexItem). One index holds both; bit 2 of a data node's first byte tells
// a position node from a postal code node. The section goes to the country record.
//
// Error channel: broken expectations go to the assertion handler; WriteZipIndex answers false for
// an index that does not build, read back or write, and the caller fails the block.
class BasicZipExporter {
public:
    // zones: the compiled export zones (may be null or empty); postalCodes and record: the
    // caller's, outlive the exporter.
    BasicZipExporter(const WkArray<DbExportZoneEntry>* zones, IndexItemCollector<CityIndexItem>& postalCodes,
        WorldCountryExporter& record);

    // Adds the extended postal codes of country c (44 and 31 only). Each takes the candidate areas of
    // the longest postal code that it starts with (for 44 without such a code: of a code that agrees
    // up to and including a blank after its outward part) and the order-8 area among them whose
    // rectangle holds its position.
    void ExportExtendedZips(uint8_t countryId);
    // Fills the (empty) postal code collection from the smallest units of the order-8 areas of c.
    void BuildPostalCodeItems(uint8_t countryId);
    // Adds a one-entry item of the record at the area's administrative cluster; the entries of the
    // item of its key afterwards.
    int32_t AddExtendedZip(const DbExtZip& record, dbReference<DbAdministrative> area);
    // Builds, checks and writes the index at the file's position (nothing for no items) and stores
    // its section in the country record. skipPostalCodes leaves the postal code items out.
    bool WriteZipIndex(OnBFormatConfigSet& set, bool skipPostalCodes);

    // Adds the unit's postal code (nothing for an empty one) as an item whose one entry is the area.
    static void AddPostalCodeItem(
        const DbSmallestUnit& unit, IndexItemCollector<CityIndexItem>& postalCodes, dbReference<DbAdministrative> area);
    // The postal code key of a text: upper case, separators turned into blanks.
    static ZtString PostalCodeKey(const ZtString& zip);
    // The leaf size of the index: position or postal code node by bit 2 of its first byte.
    static uint32_t ZipLeafSize(void* set, const uint8_t* leaf);

    const IndexItemCollector<PositionIndexItem>& GetExtendedItems() const { return m_extended; }

    File* m_file = nullptr;

private:
    const WkArray<DbExportZoneEntry>* m_zones;
    IndexItemCollector<CityIndexItem>& m_postalCodes;
    WorldCountryExporter& m_record;
    IndexItemCollector<PositionIndexItem> m_extended;
};
