/*
 * Turns one smallest unit into record bytes or into entries of its area's collectors, with all the
 * work done in the constructors; callers construct an object and can then read GetFailures. The
 * longest constructor writes the full record: header, postal code, street block and optional POI
 * table. The two shorter ones write no record and merely collect, for areas that refer to units
 * stored elsewhere. GetSmallestUnitRecordLength works from the bytes alone and is used here to
 * confirm where the POI table begins.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/POICategoryMap.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/LocalStreetIndexItem.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Streets/StreetExporter.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBZip.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

SmallestUnitExporter::SmallestUnitExporter(OnBFormatConfigSet* formatConfig, uint32_t unitNumber,
    dbReference<DbSmallestUnit> unit, std::vector<uint8_t>& record, const dbRectangle& adminRect,
    IndexItemCollector<StreetIndexItem>* streets, RegionalSettingsFI* settings, File* file, bool namesSuppressed,
    POICategoryMap* pois, StreetNameWords* words, const EdgeTargetIds::EdgeTable* edges)
    : m_formatConfig(formatConfig)
    , m_unit(unit)
{
    dbCursor<DbSmallestUnit> units; // keeps the record's texts alive
    const DbSmallestUnit& data = *units.at(unit);
    CheckStreetCount(data);
    std::unique_ptr<POICategoryMap> own;
    // The POI names go into two maps: the caller's, which gathers them over all units of the area,
    // and own, from which this unit's table is written.
    if (pois != nullptr) {
        own.reset(new POICategoryMap());
        CollectPOINames(data, settings, *pois, own.get());
    }
    IndexItemCollector<LocalStreetIndexItem> localStreets = NewLocalStreetCollector();
    std::vector<uint8_t> streetBlock;
    if (namesSuppressed) {
        // Three zero bytes stand in for the street block. No street is collected then, so
        // localStreets stays empty and a default section is written.
        streetBlock.assign(3, 0);
    } else {
        StreetExporter exporter(
            formatConfig, streets, &localStreets, GetCountryCodeRef(), unitNumber, unit, words, edges);
        // Must run before the section is exported below, since it is what fills localStreets.
        exporter.ExportSmallestUnitStreets(data, streetBlock);
        exporter.VerifyStreets(data, streetBlock);
        m_failures += exporter.GetFailures();
    }

    record.assign(kHeaderSize, 0);
    const ZtString zip = namesSuppressed ? ZtString() : ZtString(data.m_zip);
    uint32_t clusterId = 0;
    int32_t position = 0;
    DbAdministrative::GetClusterPosition(data.m_administrative, clusterId, position);
    BitMaskAccessor::Set16Bit(record.data(), 0, clusterId);
    BitMaskAccessor::Set16Bit(record.data(), 2, position);
    OnBZip field;
    field.Set(zip, settings != nullptr ? static_cast<uint32_t>(settings->GetNameScheme()) : 1);

    bool failed = false;
    QVXSection section;
    if (localStreets.GetCount() > 0) {
        if (file == nullptr || formatConfig == nullptr)
            Fail(__LINE__);
        else
            section = localStreets.Export(*formatConfig, *file, &failed);
    }
    if (failed || !section.Write(record.data() + 16))
        Fail(__LINE__);

    // The unit's rectangle is stored as its distances inward from the area's four sides. If side 0
    // is at 1000 for the area and 1200 for the unit, 200 is stored; if side 2 is at 5000 and 4900,
    // 100 is stored. A negative distance means the unit reaches outside the area; it is reported
    // and stored as 0.
    const int32_t distances[4] = { data.m_boundingRect.boundary[0] - adminRect.boundary[0],
        data.m_boundingRect.boundary[1] - adminRect.boundary[1],
        adminRect.boundary[2] - data.m_boundingRect.boundary[2],
        adminRect.boundary[3] - data.m_boundingRect.boundary[3] };
    for (int i = 0; i < 4; i++) {
        if (distances[i] < 0)
            Fail(__LINE__);
        // Three bytes per distance, at 4, 7, 10 and 13. They end at byte 15, right before the
        // section at 16.
        BitMaskAccessor::Set24Bit(record.data(), 4 + 3 * i, distances[i] < 0 ? 0 : distances[i]);
    }
    record.insert(record.end(), field.GetBytes().begin(), field.GetBytes().end());
    record.insert(record.end(), streetBlock.begin(), streetBlock.end());

    std::vector<uint8_t> table;
    // Writing the table needs both the file and the format configuration; with either missing, a
    // requested table is a failure.
    if (own
        && (file == nullptr || formatConfig == nullptr || !WritePOICategoryTable(*own, *formatConfig, *file, table)))
        Fail(__LINE__);
    const uint32_t tablePosition = static_cast<uint32_t>(record.size());
    record.insert(record.end(), table.begin(), table.end());

    // Read back the header and the postal code.
    OnBZip back;
    // The length comes from field, not from the bytes, so this checks the content; the length
    // coded in the record is checked next.
    back.SetBytes(
        std::vector<uint8_t>(record.begin() + kHeaderSize, record.begin() + kHeaderSize + field.GetBytes().size()));
    if (OnBByteOrder::ReadU16(record.data()) != clusterId
        || OnBByteOrder::ReadU16(record.data() + 2) != static_cast<uint32_t>(position) || back.Get() != zip)
        Fail(__LINE__);
    // The length computed from the bytes must end exactly where the table was appended, or a
    // reader using it would look for the table in the wrong place.
    if (own && formatConfig != nullptr
        && (GetSmallestUnitRecordLength(record.data(), static_cast<uint32_t>(record.size()), *formatConfig)
                != tablePosition
            || file == nullptr
            || !VerifyPOICategoryTable(record.data() + tablePosition,
                static_cast<uint32_t>(record.size()) - tablePosition, *own, *formatConfig, *file)))
        Fail(__LINE__);
    // An oversized record is logged but not counted as a failure.
    if (record.size() > 65535)
        GetLogger()->Print(0x10000001, "WARNING: Smallestunit record with %u bytes: zip '%s', administrative %u/%d",
            static_cast<uint32_t>(record.size()), zip.ToUtf8().GetConstData(), clusterId, position);
}

// Collects without writing a record. Either collector may be null, which leaves out its part.
SmallestUnitExporter::SmallestUnitExporter(OnBFormatConfigSet* formatConfig, uint32_t unitNumber,
    dbReference<DbSmallestUnit> unit, IndexItemCollector<StreetIndexItem>* streets, POICategoryMap* pois,
    RegionalSettingsFI* settings, StreetNameWords* words)
    : m_formatConfig(formatConfig)
    , m_unit(unit)
{
    dbCursor<DbSmallestUnit> units; // keeps the record's texts alive
    // Limits the read to what is used below: a further use of data needs its field added here.
    units.setFields("m_streets,m_pois,m_streetData");
    const DbSmallestUnit& data = *units.at(unit);
    CheckStreetCount(data);
    if (streets != nullptr) {
        IndexItemCollector<LocalStreetIndexItem> localStreets = NewLocalStreetCollector();
        StreetExporter exporter(formatConfig, streets, &localStreets, GetCountryCodeRef(), unitNumber, unit, words);
        exporter.CollectStreetIndexItems(data.m_streetData);
    }
    if (pois != nullptr) {
        // CollectPOINames also takes a map for the unit itself. No table is written from it here,
        // so it is dropped and the names remain in the caller's map.
        POICategoryMap own;
        CollectPOINames(data, settings, *pois, &own);
    }
}

// Collects POI names alone, with no street check; a null map makes it do nothing.
SmallestUnitExporter::SmallestUnitExporter(OnBFormatConfigSet* formatConfig, dbReference<DbSmallestUnit> unit,
    POICategoryMap* pois, RegionalSettingsFI* settings)
    : m_formatConfig(formatConfig)
    , m_unit(unit)
{
    if (pois == nullptr)
        return;
    dbCursor<DbSmallestUnit> units;
    units.setFields("m_pois");
    const DbSmallestUnit& data = *units.at(unit);
    POICategoryMap own;
    CollectPOINames(data, settings, *pois, &own);
}

void SmallestUnitExporter::CheckStreetCount(const DbSmallestUnit& unit)
{
    if (unit.m_streets.length() > 255) {
        GetLogger()->Print(0x10000001, "Smallestunits with more than 255 streets.");
        Fail(__LINE__);
    }
}

IndexItemCollector<LocalStreetIndexItem> SmallestUnitExporter::NewLocalStreetCollector()
{
    return IndexItemCollector<LocalStreetIndexItem>(
        { IndexLayout::kIncomplete, false, IndexLayout::kStandard }, &LocalStreetIndexItem::LeafSize, 64);
}

// Reports and counts but does not stop the export, so code after a call must cope with the bad
// value.
void SmallestUnitExporter::Fail(int32_t line)
{
    AssertionFailed(__FILE__, line);
    m_failures++;
}

dbReference<DbCountryCode> SmallestUnitExporter::GetCountryCodeRef()
{
    // Looked up once and kept for later calls. If no country is found m_country stays null, and
    // the next call tries again.
    if (m_country.isNull()) {
        // Only the area: the unit's street data are long.
        dbCursor<DbSmallestUnit> units;
        units.setFields("m_administrative");
        const dbReference<DbAdministrative> area = units.at(m_unit)->m_administrative;
        const dbReference<DbAdministrative> country = DbAdministrative::GetCountryLevel(area);
        if (!country.isNull())
            m_country = DbAdministrative::GetCountryCodeRecord(country);
    }
    return m_country;
}

// Gives the length up to the end of the street block, without the POI table, or 0 when the bytes
// are too short or the block cannot be measured.
uint32_t SmallestUnitExporter::GetSmallestUnitRecordLength(
    const uint8_t* record, uint32_t available, OnBFormatConfigSet& set)
{
    if (available <= kHeaderSize)
        return 0;
    const uint8_t head = record[kHeaderSize];
    // The high four bits of the head byte count the units of the postal code, which take two bytes
    // each if the low four bits are 5 and one byte otherwise. Head 0x50 gives 5 * 1 = 5 bytes, so
    // the streets start at kHeaderSize + 6; head 0x45 gives 4 * 2 = 8 bytes and kHeaderSize + 9.
    const uint32_t zipBytes = (head >> 4) * ((head & 15) == 5 ? 2u : 1u);
    const uint32_t streets = kHeaderSize + 1 + zipBytes;
    if (streets >= available)
        return 0;
    const uint32_t block = StreetExporter::GetStreetBlockLength(record + streets, available - streets, set);
    // A block length of 0 is passed on as 0, since adding streets to it would look like a valid
    // length.
    return block == 0 ? 0 : streets + block;
}
