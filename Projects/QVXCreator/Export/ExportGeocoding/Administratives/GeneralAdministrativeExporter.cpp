/*
 * Builds the record for kinds 1 and 3, which share the fixed part, names and time zone; the rest
 * applies to kind 3 alone. A built-up area selects its streets from a collector that must already
 * be filled, since this code only reads it, whereas its POI names are gathered afresh from its
 * units. The POI table goes behind the names, and the fixed part and names are read back last.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/GeneralAdministrativeExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/POICategoryMap.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrative.h"

#include <algorithm>
#include <memory>

bool GeneralAdministrativeExporter::Export(OnBFormatConfigSet* formatConfig, dbReference<DbAdministrative> area,
    const OnBAdministrativeClusterHeader& header, uint32_t kind, const RecordContext& context,
    std::vector<uint8_t>& record)
{
    SetUp(formatConfig, area, header);
    // The record is left untouched when the area or kind does not fit; later failures still leave
    // a record, with false as the result.
    if (m_area.IsOrder8() || m_area.IsCountry() || (kind != 1 && kind != 3)) {
        Fail(__LINE__);
        return false;
    }
    const uint32_t namePosition = OnBAdministrative::GetVariablePosition(kind, header.m_extensionSize);
    record.assign(namePosition, 0);
    const OnBAdministrativeValues values = FixedValues(kind);
    if (!OnBAdministrativeWriter::Write(record.data(), values))
        m_failures++;
    const uint32_t zonePosition = WriteNamesAndTimeZone(record, namePosition, context.m_namesSuppressed);

    uint32_t poiPosition = 0;
    if (kind == 3) {
        if (!context.m_namesSuppressed && context.m_cities != nullptr)
            AddPlaceToCityIndex(*context.m_cities);
        dbArray<dbReference<DbSmallestUnit>> units;
        m_area.CollectSmallestUnits(area, units);
        if (context.m_streetIndex && context.m_streets != nullptr) {
            // The streets of this area's units, from the order-8 area's collector.
            std::vector<uint32_t> oids;
            for (size_t i = 0; i < units.length(); i++)
                oids.push_back(static_cast<uint32_t>(units[i].getOid()));
            IndexItemCollector<StreetIndexItem> local({ IndexLayout::kIncomplete, false, IndexLayout::kStandard },
                &IndexItemCollectorBase::StreetLeafSize, 256);
            // Each street is copied with just the entries of this area's units, so the shared
            // collector stays as it is. If an item has entries for units 7, 9 and 12 and the area
            // holds 9 and 12, the copy gets two entries; an item with unit 7 alone gives an empty
            // copy and is dropped.
            for (int32_t i = 0; i < context.m_streets->GetCount(); i++) {
                const StreetIndexItem& item = context.m_streets->GetAt(i);
                StreetIndexItem copy(item.GetKey());
                for (const StreetIndexEntry& entry : item.GetEntries())
                    if (std::find(oids.begin(), oids.end(), entry.m_smallestUnitOid) != oids.end())
                        copy.AddEntry(entry);
                if (copy.GetEntryCount() > 0)
                    local.Add(copy);
            }
            if (local.GetCount() > 0)
                ExportStreetIndex(local, context.m_file, record);
        }
        if (context.m_poiTable) {
            std::unique_ptr<POICategoryMap> pois(context.m_poiContent ? new POICategoryMap() : nullptr);
            // The temporary's constructor adds the unit's POI names to the map. Without a map the
            // loop ends at once, and AppendPOITable gets null.
            for (size_t i = 0; i < units.length() && pois; i++)
                SmallestUnitExporter(formatConfig, units[i], pois.get(), m_settings);
            poiPosition = AppendPOITable(record, pois.get(), context.m_file);
            if (pois)
                CheckPOITable(record, poiPosition, *pois, context.m_file);
        }
    }

    const OnBAdministrativeValues stored = OnBAdministrative::ReadFixed(record.data());
    // Compares the kind and parent fields, not the whole struct as the other exporters do: for
    // kind 3 ExportStreetIndex may have set the street index fields since, and values does not
    // hold them.
    if (stored.m_kind != kind || stored.m_parentClusterId != values.m_parentClusterId
        || stored.m_parentIndex != values.m_parentIndex)
        Fail(__LINE__);
    CheckNamesAndTimeZone(record, namePosition, zonePosition, context.m_namesSuppressed);
    return m_failures == 0;
}
