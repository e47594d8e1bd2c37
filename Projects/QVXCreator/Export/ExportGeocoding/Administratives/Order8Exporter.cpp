/*
 * Builds the record of an order-8 area together with the separate records of its smallest units.
 * The units come first, because their exporters fill the street and POI collectors and their
 * record sizes go into the offset array. The street index, fixed part, offset array, names, time
 * zone and POI table then follow in that order, and the result is read back before the city and
 * postal code indexes get their entries. Failures of the units are added to the area's own, so one
 * bad unit makes the whole export return false.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/Order8Exporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/POICategoryMap.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/ZipIndex/BasicZipExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrative.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBCountedOffsetArray.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <cinttypes>
#include <memory>

bool Order8Exporter::Export(OnBFormatConfigSet* formatConfig, dbReference<DbAdministrative> area,
    const OnBAdministrativeClusterHeader& header, const RecordContext& context, std::vector<uint8_t>& record,
    std::vector<std::vector<uint8_t>>& unitRecords)
{
    SetUp(formatConfig, area, header);
    if (!m_area.IsOrder8()) {
        Fail(__LINE__);
        return false;
    }
    // The smallest units, each record for the cluster's second part.
    dbArray<dbReference<DbSmallestUnit>> units;
    m_area.CollectSmallestUnits(area, units);
    // More than 255 units is merely logged; more than 65535 counts as a failure. With 300 units
    // there is a message and the export can still succeed.
    if (units.length() > 255)
        GetLogger()->Print(0x10000004, "Administrative with %i Smallest units: id(%" PRIu64 ")",
            static_cast<int32_t>(units.length()), static_cast<uint64_t>(area.getOid()));
    if (units.length() > 65535)
        Fail(__LINE__);
    unitRecords.assign(units.length(), std::vector<uint8_t>());
    // Made whenever a table is asked for, even without m_poiContent, because a non-null map is
    // also what makes each unit's record carry its own POI table. The area's table below gets the
    // names only with m_poiContent.
    std::unique_ptr<POICategoryMap> pois(context.m_poiTable ? new POICategoryMap() : nullptr);
    std::vector<uint32_t> sizes;
    for (size_t i = 0; i < units.length(); i++) {
        // The unit's index i is its number within the area, so unitRecords, sizes and the offset
        // array must all keep the order of units.
        SmallestUnitExporter unit(formatConfig, static_cast<uint32_t>(i), units[i], unitRecords[i], m_area.m_rect,
            context.m_streets, m_settings, context.m_file, context.m_namesSuppressed, pois.get(), context.m_streetWords,
            context.m_streetEdges);
        m_failures += unit.GetFailures();
        sizes.push_back(static_cast<uint32_t>(unitRecords[i].size()));
    }

    const uint32_t arrayPosition = OnBAdministrative::GetVariablePosition(2, header.m_extensionSize);
    record.assign(arrayPosition, 0);
    // Has to come after the unit loop, which adds the streets to the collector. An empty collector
    // is logged and is not a failure.
    if (context.m_streetIndex && context.m_streets != nullptr) {
        if (context.m_streets->GetCount() > 0) {
            ExportStreetIndex(*context.m_streets, context.m_file, record);
        } else {
            const ZtString name = m_area.m_names.length() > 0
                ? ZtString(dbCursor<DbString>().at(m_area.m_names[0].m_name)->m_text)
                : ZtString();
            GetLogger()->Print(0x10000001, "Order8 %s has no streets.", name.ToUtf8().GetConstData());
        }
    }
    OnBAdministrativeValues values = FixedValues(2);
    for (int i = 0; i < 4; i++)
        values.m_rect[i] = m_area.m_rect.boundary[i];
    // Keeps the offset and size that ExportStreetIndex stored in the record, as the Write below
    // replaces the whole fixed part.
    const OnBAdministrativeValues street = OnBAdministrative::ReadFixed(record.data());
    values.m_streetIndexOffset = street.m_streetIndexOffset;
    values.m_streetIndexSize = street.m_streetIndexSize;
    if (!OnBAdministrativeWriter::Write(record.data(), values))
        m_failures++;
    // The array is appended at the record's end, which is still arrayPosition here, so nothing may
    // be added to the record between the assign and this call.
    if (!OnBCountedOffsetArray::Write(sizes, 0, OnBAdministrative::kUnitCountWidth, record))
        m_failures++;
    // Taken after the offset array is written, since the array's length depends on the number of
    // units.
    const uint32_t namePosition = static_cast<uint32_t>(record.size());
    const uint32_t zonePosition = WriteNamesAndTimeZone(record, namePosition, context.m_namesSuppressed);
    uint32_t poiPosition = 0;
    if (context.m_poiTable)
        poiPosition = AppendPOITable(record, context.m_poiContent ? pois.get() : nullptr, context.m_file);

    // Read back.
    if (OnBCountedOffsetArray::GetCount(record.data() + arrayPosition, OnBAdministrative::kUnitCountWidth,
            static_cast<uint32_t>(record.size()) - arrayPosition)
        != units.length())
        Fail(__LINE__);
    if (!(OnBAdministrative::ReadFixed(record.data()) == values))
        Fail(__LINE__);
    CheckNamesAndTimeZone(record, namePosition, zonePosition, context.m_namesSuppressed);
    // pois cannot be null here, as m_poiTable is what creates it.
    if (context.m_poiTable && context.m_poiContent)
        CheckPOITable(record, poiPosition, *pois, context.m_file);

    // The city and postal code indexes.
    const bool builtUpAreCities = BuiltUpAreCities();
    if (!context.m_namesSuppressed && !builtUpAreCities && context.m_cities != nullptr)
        AddCityIndexEntries(*context.m_cities, m_countryId, ZtString());
    if (!context.m_namesSuppressed && context.m_postalCodes != nullptr && IsCityIndexCandidate()) {
        dbCursor<DbSmallestUnit> records;
        // What the postal code items take: the units' street data are long.
        records.setFields("m_zip,m_administrative,m_altAdmins");
        for (size_t i = 0; i < units.length(); i++) {
            const DbSmallestUnit& unit = *records.at(units[i]);
            // Where built-up areas count as cities, AlternativeAdminExporter adds such a unit's
            // postal code under the alternative area instead.
            if (unit.m_altAdmins.length() > 0 && builtUpAreCities)
                continue;
            BasicZipExporter::AddPostalCodeItem(unit, *context.m_postalCodes, unit.m_administrative);
        }
    }
    return m_failures == 0;
}
