/*
 * Builds the record of an alternative administrative in one pass. The fixed part and the unit list
 * are sized up front; then each referenced smallest unit is visited to fill its list entry and,
 * where the context asks for it, to feed the street and POI collectors and the postal codes. The
 * street index is exported after that loop because the loop fills its collector. Names and the POI
 * table follow, and the bytes are read back at the end. An area of the wrong type returns at once,
 * while later failures are counted and the work goes on, so one run can report several.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/AlternativeAdminExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/POICategoryMap.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/ZipIndex/BasicZipExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrative.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"

#include <memory>

bool AlternativeAdminExporter::Export(OnBFormatConfigSet* formatConfig, dbReference<DbAdministrative> area,
    const OnBAdministrativeClusterHeader& header, const RecordContext& context, std::vector<uint8_t>& record)
{
    SetUp(formatConfig, area, header);
    if (!m_area.IsAlternativeAdministrative()) {
        Fail(__LINE__);
        return false;
    }
    const uint32_t count = static_cast<uint32_t>(m_area.m_smallestUnits.length());
    if (count > 65534)
        Fail(__LINE__);
    const uint32_t listPosition = OnBAlternativeAdmin::GetUnitListPosition(header.m_extensionSize);
    const uint32_t namePosition = OnBAlternativeAdmin::GetNamePosition(header.m_extensionSize, count);
    // Zero-filled up to the names, so the count and list entries below can be set in place at
    // computed positions.
    record.assign(namePosition, 0);
    // No kind bits in an alternative record.
    OnBAdministrativeValues values = FixedValues(0);
    for (int i = 0; i < 4; i++)
        values.m_rect[i] = m_area.m_rect.boundary[i];

    BitMaskAccessor::Set16Bit(record.data(), listPosition, count);
    const bool postalCodes = context.m_postalCodes != nullptr && IsCityIndexCandidate() && BuiltUpAreCities();
    dbCursor<DbSmallestUnit> units;
    // The unit list and postal codes take these; the units' street data are long.
    units.setFields("m_zip,m_administrative,m_number");
    dbCursor<DbAdministrative> areas;
    dbCursor<DbAdministrativeCluster> clusters;
    // The map depends on m_poiContent, the table on m_poiTable: with just the latter set,
    // AppendPOITable gets null and the check of the table is left out.
    std::unique_ptr<POICategoryMap> pois(context.m_poiContent ? new POICategoryMap() : nullptr);
    for (uint32_t i = 0; i < count; i++) {
        const dbReference<DbSmallestUnit> reference = m_area.m_smallestUnits[i];
        const bool streets = context.m_streetIndex && context.m_streets != nullptr;
        if (streets || pois) {
            // The constructor does all the collecting; the object is kept just long enough to read
            // its failures.
            SmallestUnitExporter unit(formatConfig, i, reference, streets ? context.m_streets : nullptr, pois.get(),
                m_settings, context.m_streetWords);
            m_failures += unit.GetFailures();
        }
        const DbSmallestUnit& unit = *units.at(reference);
        const dbReference<DbAdministrativeCluster> cluster = areas.at(unit.m_administrative)->m_administrativeCluster;
        const uint32_t clusterId = cluster.isNull() ? 0 : clusters.at(cluster)->m_clusterId;
        if (unit.m_number < 0 || unit.m_number > 65534)
            Fail(__LINE__);
        // Entry i lies behind the count and i earlier entries, each a two-byte cluster id and the
        // unit number. Entry 3 thus starts 3 * (2 + kUnitNumberWidth) bytes after the count.
        const uint32_t at
            = listPosition + OnBAlternativeAdmin::kCountWidth + (2 + OnBAlternativeAdmin::kUnitNumberWidth) * i;
        BitMaskAccessor::Set16Bit(record.data(), at, clusterId);
        BitMaskAccessor::Set16Bit(record.data(), at + 2, unit.m_number < 0 ? 0 : unit.m_number);
        // The item is filed under this alternative area, not under the unit's own administrative.
        // Order8Exporter skips units with alternative administratives in the same case, so both
        // conditions must change together.
        if (postalCodes)
            BasicZipExporter::AddPostalCodeItem(unit, *context.m_postalCodes, area);
    }
    if (context.m_streetIndex && context.m_streets != nullptr && context.m_streets->GetCount() > 0)
        ExportStreetIndex(*context.m_streets, context.m_file, record);
    // ExportStreetIndex leaves the offset and size of the index in the fixed part. They are taken
    // over into values first, since Write would otherwise replace them with the older ones.
    const OnBAdministrativeValues street = OnBAlternativeAdmin::ReadFixed(record.data());
    values.m_streetIndexOffset = street.m_streetIndexOffset;
    values.m_streetIndexSize = street.m_streetIndexSize;
    if (!OnBAlternativeAdminWriter::Write(record.data(), values))
        m_failures++;
    if (context.m_namesSuppressed)
        record.push_back(0);
    else
        WriteNames(record, namePosition);
    uint32_t poiPosition = 0;
    if (context.m_poiTable)
        poiPosition = AppendPOITable(record, pois.get(), context.m_file);

    if (!(OnBAlternativeAdmin::ReadFixed(record.data()) == values)
        || OnBByteOrder::ReadU16(record.data() + listPosition) != count)
        Fail(__LINE__);
    if (context.m_poiTable && pois)
        CheckPOITable(record, poiPosition, *pois, context.m_file);
    if (!context.m_namesSuppressed) {
        CheckNames(record, namePosition);
        if (context.m_cities != nullptr)
            AddPlaceToCityIndex(*context.m_cities);
    }
    return m_failures == 0;
}
