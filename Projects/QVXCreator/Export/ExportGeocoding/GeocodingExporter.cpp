/*
 * Run drives the block: it gathers the order-8 and alternative areas that lie in the export zones,
 * groups the order-8 areas by country and exports one country at a time. Within a country the
 * administrative clusters come first, because they are handed the postal code collector and the
 * street map that the postal code and street-first steps receive afterwards. Each id tree is
 * written after the clusters or records whose offsets it stores. The country's
 * WorldCountryExporter record is passed through all these steps. Failures go to SetFailed, and the
 * country loop checks HasFailed before it starts another country.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Configuration/GeocodingExportConfig.h"
#include "Projects/QVXCreator/Export/Common/CompleteHierarchyTreeBuilder.h"
#include "Projects/QVXCreator/Export/Common/IncompleteHierarchyTreeBuilder.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingIndexStatistics.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/SimplifiedBTreeBuilder.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/SimplifiedBTreeItems.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/ZipIndex/BasicZipExporter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kGeocodingExporterLog = 0x10000001;

} // namespace

void GeocodingExporter::Run()
{
    GetLogger()->Print(kGeocodingExporterLog, "Start Geocoding export...");
    // Missing zones are reported but do not stop the run, since InZones then accepts every area. A
    // missing file or configuration does end it, before any country is touched.
    if (m_zones == nullptr)
        WK_ASSERTION_FAILED();
    if (m_file == nullptr || m_formatConfigSet == nullptr || m_config == nullptr) {
        WK_ASSERTION_FAILED();
        SetFailed(ZtString("geocoding: no output file or configuration"));
        return;
    }
    // ExportCountry dereferences this pointer without a check, so it must be set before the
    // countries start.
    if (m_worldCountries == nullptr)
        m_worldCountries = &m_ownCountries;
    // A database error abandons the countries still to come and becomes a failure of the block;
    // the report below is printed all the same.
    try {
        ExportCountries();
    } catch (const dbException& error) {
        SetFailed(ZtString("geocoding: ") + ZtString(error.what()));
    }
    Logger* logger = GetLogger();
    const GeocodingIndexStatistics& statistics = GeocodingIndexStatistics::Get();
    logger->Print(kGeocodingExporterLog, "Name Index: Number of Nodes.");
    logger->Print(
        kGeocodingExporterLog, "Number of Nodes in incomplete Trees: %d.", IncompleteHierarchyTreeBuilder::s_nodeCount);
    logger->Print(
        kGeocodingExporterLog, "Number of Nodes in complete Trees: %d.", CompleteHierarchyTreeBuilder::s_nodeCount);
    // m_size is 64 bits wide, and the cast gives the variadic call the int that %d expects.
    logger->Print(kGeocodingExporterLog, "Complete size of CityNameIndex: %d",
        static_cast<int32_t>(statistics.m_cityNames.m_size));
    logger->Print(
        kGeocodingExporterLog, "Complete size of ZipIndex: %d", static_cast<int32_t>(statistics.m_zips.m_size));
    logger->Print(kGeocodingExporterLog, "Complete size of StreetNameIndex: %d",
        static_cast<int32_t>(statistics.m_streetNames.m_size));
    logger->Print(kGeocodingExporterLog, "Complete size of FullStreetReferenceNameIndex: %d",
        static_cast<int32_t>(statistics.m_fullStreetReferences.m_size));
    logger->Print(kGeocodingExporterLog, "Complete size of StreetFirstNameIndex: %d",
        static_cast<int32_t>(statistics.m_streetFirst.m_size));
    const struct {
        const char* name;
        const GeocodingIndexStatistics::Kind& kind;
    } kinds[] = { { "CityNameIndex", statistics.m_cityNames }, { "ZipIndex", statistics.m_zips },
        { "StreetNameIndex", statistics.m_streetNames } };
    for (const auto& k : kinds) {
        logger->Print(kGeocodingExporterLog, "# of InternalNodes in %s: %d", k.name, k.kind.m_internalNodes);
        logger->Print(kGeocodingExporterLog, "# of ExternalNodes in %s: %d", k.name, k.kind.m_externalNodes);
        logger->Print(kGeocodingExporterLog, "# of DataNodes in %s: %d", k.name, k.kind.m_dataNodes);
    }
    logger->Print(kGeocodingExporterLog, "Geocoding export finished.");
}

// The zone is read from the record the area points to, chosen by the area's kind. An area of
// neither kind keeps zone 0 and passes only if the list contains zone 0. With zones 3 and 7, an
// area of zone 7 passes on the second turn of the loop, and one of zone 5 is rejected.
bool GeocodingExporter::InZones(const DbAdministrative& area) const
{
    if (m_zones == nullptr || m_zones->GetSize() == 0)
        return true;
    uint32_t zone = 0;
    if (area.IsOrder8())
        zone = dbCursor<DbOrder8>().at(area.m_order8)->m_exportZone;
    else if (area.IsAlternativeAdministrative())
        zone = dbCursor<DbAlternativeAdministrative>().at(area.m_alternativeAdministrative)->m_exportZone;
    for (int32_t i = 0; i < m_zones->GetSize(); i++)
        if ((*m_zones)[i].m_zone == zone)
            return true;
    return false;
}

// Works in two passes: first the areas of all countries are collected and filtered by zone, then
// the order-8 areas are split by country and exported. A country with no order-8 area in the zones
// is never exported, even if it has alternative areas there.
void GeocodingExporter::ExportCountries()
{
    GetLogger()->Print(kGeocodingExporterLog, "Export clusters...");
    dbCursor<DbWorld> worlds;
    const int32_t selected = worlds.select();
    if (selected == 0) {
        GetLogger()->Print(kGeocodingExporterLog, "No geo coder to export");
        return;
    }
    // Several world records are reported, but the run goes on with the one the cursor stands on.
    if (selected > 1)
        WK_ASSERTION_FAILED();
    const DbWorld world = *worlds;
    dbCursor<DbAdministrative> areas;
    std::vector<dbReference<DbAdministrative>> order8s;
    std::vector<dbReference<DbAdministrative>> alternatives;
    for (size_t c = 0; c < world.m_countries.length(); c++) {
        dbArray<dbReference<DbAdministrative>> found;
        // This has to be a copy: the same cursor is moved to the descendants below, while country
        // is still needed to collect the alternative areas.
        const DbAdministrative country = *areas.at(world.m_countries[c]);
        country.CollectOrder8Descendants(found);
        for (size_t i = 0; i < found.length(); i++)
            if (InZones(*areas.at(found[i])))
                order8s.push_back(found[i]);
        dbArray<dbReference<DbAdministrative>> others;
        country.CollectAlternativeDescendants(others);
        for (size_t i = 0; i < others.length(); i++)
            if (InZones(*areas.at(others[i])))
                alternatives.push_back(others[i]);
    }
    // One country at a time, in the order its first order-8 area comes.
    while (!order8s.empty() && !HasFailed()) {
        // The front area picks the country, and the list is split around it. With areas of
        // countries A, B, A, C, the first turn exports both A areas and leaves B, C. The front
        // area itself always lands in own, so the list shrinks on each turn and the loop ends.
        const dbReference<DbAdministrative> country = DbAdministrative::GetCountryLevel(order8s.front());
        std::vector<dbReference<DbAdministrative>> own;
        std::vector<dbReference<DbAdministrative>> rest;
        for (const dbReference<DbAdministrative>& area : order8s)
            (DbAdministrative::GetCountryLevel(area) == country ? own : rest).push_back(area);
        order8s.swap(rest);
        // Areas without a country level compare equal to each other, so they are all dropped
        // together in this one turn.
        if (country.isNull()) {
            WK_ASSERTION_FAILED();
            continue;
        }
        // The alternatives are not split: each country is given the list collected over all
        // countries.
        ExportCountry(country, own, alternatives);
    }
}

// Fills one country record step by step. The order matters: the collector and the street map are
// local to this call and carry data from the administrative clusters to the later steps.
void GeocodingExporter::ExportCountry(dbReference<DbAdministrative> country,
    const std::vector<dbReference<DbAdministrative>>& order8s,
    const std::vector<dbReference<DbAdministrative>>& alternatives)
{
    const dbReference<DbCountryCode> codeReference = DbAdministrative::GetCountryCodeRecord(country);
    if (codeReference.isNull()) {
        SetFailed(ZtString("geocoding: a country without country code record"));
        return;
    }
    dbCursor<DbCountryCode> codes;
    const DbCountryCode& code = *codes.at(codeReference);
    const uint8_t countryId = code.m_id;
    // The map is keyed by the country's object id, and an existing record is reused rather than
    // replaced. The record lives on the heap, so the reference taken from it does not depend on
    // where the map keeps its pointer.
    std::unique_ptr<WorldCountryExporter>& slot = (*m_worldCountries)[static_cast<uint32_t>(country.getOid())];
    if (!slot)
        slot.reset(new WorldCountryExporter());
    WorldCountryExporter& record = *slot;
    if (m_countries != nullptr)
        (*m_countries)[ZtString(code.m_iso3)] = static_cast<uint32_t>(country.getOid());

    IndexItemCollector<CityIndexItem> postalCodes(
        { IndexLayout::kComplete, false, IndexLayout::kHierarchy }, &BasicZipExporter::ZipLeafSize, 1000);
    const GeocodingExportConfig& geocoding = *m_config->GetGeocodingExportConfig();
    // Declared outside the block below because it must outlive the administrative exporter:
    // ExportStreetFirst reads it at the end.
    std::unordered_map<oid_t, StreetFirstExporter::UnitStreets> unitStreets;
    // The clusters are also needed when only the POI indices are switched on; the last constructor
    // argument is then true. With both switches off, the collector stays empty and the
    // administrative id tree is not written, but the postal code step still runs.
    if (geocoding.m_export || geocoding.GetExportPOIIndices()) {
        BasicAdministrativeExporter administratives(m_formatConfigSet, record, postalCodes, !geocoding.m_export);
        administratives.m_file = m_file;
        administratives.m_config = m_config;
        administratives.m_streetEdges = m_streetEdges.get();
        if (geocoding.GetExportStreetFirst())
            administratives.m_unitStreets = &unitStreets;
        administratives.Export(country, order8s, alternatives);
        if (administratives.HasFailed()) {
            SetFailed(ZtString("geocoding: an administrative cluster does not build, read back or write"));
            return;
        }
        // Set only once the clusters have succeeded; the id tree needs their final file offsets
        // and sizes.
        record.m_countryAdministrative = country.getOid();
        WriteAdministrativeIdTree(administratives.GetClusters(), record);
    }
    GetLogger()->Print(kGeocodingExporterLog, "# of zip index entries: %i.", postalCodes.GetCount());

    ExportPostalCodes(postalCodes, record, countryId);
    if (!HasFailed())
        ExportStreetFirst(country, record, unitStreets);
}

// Chooses whether extended codes are added, then writes the index in either case. With
// m_skipPostalCodes, only country 44 adds them, and only when its switch is on. Otherwise every
// country adds them, except 44 with its switch off. So country 49 adds them in a normal run and
// not in a skipping one.
void GeocodingExporter::ExportPostalCodes(
    IndexItemCollector<CityIndexItem>& postalCodes, WorldCountryExporter& record, uint8_t countryId)
{
    const GeocodingExportConfig& geocoding = *m_config->GetGeocodingExportConfig();
    BasicZipExporter zips(m_zones, postalCodes, record);
    zips.m_file = m_file;
    if (m_skipPostalCodes) {
        if (countryId == 44 && geocoding.GetExportExtendedPostalCodesUK())
            zips.ExportExtendedZips(44);
    } else if (countryId != 44 || geocoding.GetExportExtendedPostalCodesUK()) {
        zips.ExportExtendedZips(countryId);
    }
    if (!zips.WriteZipIndex(*m_formatConfigSet, m_skipPostalCodes))
        SetFailed(ZtString("geocoding: the postal code index does not build, read back or write"));
}

// Needs the units filled by the administrative step of the same country, so it cannot run before
// it. The id tree comes last because it stores the offsets and sizes of the records that Run has
// written.
void GeocodingExporter::ExportStreetFirst(dbReference<DbAdministrative> country, WorldCountryExporter& record,
    std::unordered_map<oid_t, StreetFirstExporter::UnitStreets>& units)
{
    if (!m_config->GetGeocodingExportConfig()->GetExportStreetFirst())
        return;
    BasicStreetFirstExporter exporter(m_config->m_exportZones.GetSize() == 0, m_zones, record, *m_formatConfigSet);
    exporter.m_file = m_file;
    exporter.m_config = m_config;
    exporter.m_units = &units;
    if (!exporter.Run(country)) {
        SetFailed(ZtString("geocoding: a street administrative record or index does not build, read back or write"));
        return;
    }
    WriteStreetAdministrativeIdTree(exporter.GetRecords(), record);
}

// Turns each record reference into a tree item keyed by the record's number. The payload holds the
// offset in bytes 0 to 3 and the size in bytes 4 to 7.
void GeocodingExporter::WriteStreetAdministrativeIdTree(
    const std::vector<StreetAdministrativeRecordRef>& records, WorldCountryExporter& record)
{
    std::vector<OnBStreetAdministrativeIdIndexItem> items;
    items.reserve(records.size());
    for (const StreetAdministrativeRecordRef& reference : records) {
        OnBStreetAdministrativeIdIndexItem item;
        item.m_key = static_cast<int32_t>(reference.m_number);
        OnBByteOrder::WriteU32(item.m_payload, reference.m_offset);
        OnBByteOrder::WriteU32(item.m_payload + 4, reference.m_size);
        items.push_back(item);
    }
    SimplifiedBTreeBuilder::Result result;
    if (!SimplifiedBTreeBuilder::WriteItems(m_file, items, result)) {
        SetFailed(ZtString("geocoding: the street administrative id tree does not write or read back"));
        return;
    }
    // Reached only after the tree has been read back correctly, so a failed tree leaves the
    // record's old height and root in place.
    record.m_streetAdministrativeTreeHeight = result.m_height;
    record.m_streetAdministrativeTreeRoot = result.m_root;
}

void GeocodingExporter::WriteAdministrativeIdTree(
    const std::vector<BasicAdministrativeExporter::ClusterDescription>& clusters, WorldCountryExporter& record)
{
    std::vector<OnBAdministrativeIdIndexItem> items;
    for (const BasicAdministrativeExporter::ClusterDescription& cluster : clusters) {
        OnBAdministrativeIdIndexItem item;
        item.m_key = static_cast<int32_t>(cluster.m_clusterId);
        // The order is the stored layout: value i goes to byte 4 * i, so the spare size, at index
        // 3, starts at byte 12. Five values fill the 20 payload bytes exactly; a sixth would need
        // a larger kPayloadSize.
        const uint32_t values[5] = { cluster.m_fileOffset, cluster.m_totalSize, cluster.m_smallestUnitPartSize,
            cluster.m_spareSize, cluster.m_extensionPartSize };
        for (int i = 0; i < 5; i++)
            OnBByteOrder::WriteU32(item.m_payload + 4 * i, values[i]);
        items.push_back(item);
    }
    SimplifiedBTreeBuilder::Result result;
    if (!SimplifiedBTreeBuilder::WriteItems(m_file, items, result)) {
        SetFailed(ZtString("geocoding: the administrative id tree does not write or read back"));
        return;
    }
    record.m_administrativeTreeHeight = result.m_height;
    record.m_administrativeTreeRoot = result.m_root;
}
