/*
 * Turns the administrative areas of one country into compressed cluster records in the output
 * file, then adds the city indexes that point into them. Export drives everything: it lists the
 * clusters, sends each through ExportCluster or ExportAlternativeCluster, and writes the indexes
 * last, because the city collector is filled while the records are built. Both cluster paths
 * settle the shared header first, build one record per area, assemble them, write through
 * WriteCluster and then compare the bytes with the database. Failures gather in the one flag
 * m_failed, which stops the loops in Export. The street words and the postal collector live longer
 * than a single cluster and are shared by all of them.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/BasicAdministrativeExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Configuration/GeocodingExportConfig.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/AdminClusterExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/AlternativeAdminExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/CountryExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/GeneralAdministrativeExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/Order8Exporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExtensionsExporter/SmallestUnitExtensionsExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExtensionsExporter/SmallestUnitHouseNumberExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExtensionsExporter/SmallestUnitIntersectionExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingIndexStatistics.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/ZipIndex/AdministrativeAreaFilter.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBCondensedOffsetArrayWriter.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrative.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBCountedOffsetArray.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <memory>
#include <unordered_map>

namespace {

const uint32_t kLog = 0x10000001;
const uint32_t kProgress = 0x10000004;
// Areas with more units than this get a street index of their own (when their country asks).
const uint32_t kStreetIndexUnits = 120;
// Compared strictly with the number of units an alternative area lists itself: 50 units give no
// street index, 51 do.
const uint32_t kAlternativeStreetIndexUnits = 50;

// The country's city index and the index of each state both start from this collector, so a
// filtered state index has the same layout as the country's.
IndexItemCollector<CityIndexItem> NewCityCollector()
{
    return IndexItemCollector<CityIndexItem>(
        { IndexLayout::kComplete, true, IndexLayout::kHierarchy }, &IndexItemCollectorBase::CityLeafSize, 1000);
}

// Used for the working collector of an ordinary cluster and for each area of an alternative
// cluster, so that both kinds of street index are laid out alike.
IndexItemCollector<StreetIndexItem> NewStreetCollector()
{
    return IndexItemCollector<StreetIndexItem>(
        { IndexLayout::kIncomplete, false, IndexLayout::kStandard }, &IndexItemCollectorBase::StreetLeafSize, 1000);
}

} // namespace

// Only stores what it is given. The public pointers are set separately before Export; without
// m_file the first cluster write fails, while a null m_config merely turns the POI tables and
// contents off.
BasicAdministrativeExporter::BasicAdministrativeExporter(OnBFormatConfigSet* formatConfig, WorldCountryExporter& record,
    IndexItemCollector<CityIndexItem>& postalCodes, bool poiIndexOnly)
    : m_formatConfig(formatConfig)
    , m_record(record)
    , m_postalCodes(postalCodes)
    , m_poiIndexOnly(poiIndexOnly)
{
}

void BasicAdministrativeExporter::Fail(int32_t line)
{
    AssertionFailed(__FILE__, line);
    // Nothing sets the flag back, not even a new call of Export, so an exporter that has failed
    // once stays failed.
    m_failed = true;
}

// Appends to the list in the order of discovery. Say two order-8 areas lie in clusters A and B,
// both below S, which is below C: the first area adds A, S and C, the second adds B and stops at
// S, which gives A, S, C, B.
void BasicAdministrativeExporter::CollectReferencedClusters(const std::vector<dbReference<DbAdministrative>>& order8s,
    std::vector<dbReference<DbAdministrativeCluster>>& clusters)
{
    dbCursor<DbAdministrative> areas;
    // How often each cluster is listed, beside the list: counting through the list for every area
    // made the walk grow with the areas times the clusters (bench/region_compile at 10^7 road
    // elements: 0.26 s of the geocoding block).
    std::unordered_map<oid_t, int64_t> counts;
    // The caller's list may already hold entries. They are counted first so that they are not
    // listed again.
    for (const dbReference<DbAdministrativeCluster>& cluster : clusters)
        counts[cluster.getOid()]++;
    auto listed = [&](dbReference<DbAdministrativeCluster> cluster) {
        const auto found = counts.find(cluster.getOid());
        return found == counts.end() ? int64_t(0) : found->second;
    };
    auto list = [&](dbReference<DbAdministrativeCluster> cluster) {
        clusters.push_back(cluster);
        counts[cluster.getOid()]++;
    };
    for (const dbReference<DbAdministrative>& reference : order8s) {
        // A copy, because the same cursor moves on to the child and the ancestors below while
        // fields of this area are still needed.
        const DbAdministrative area = *areas.at(reference);
        dbReference<DbAdministrativeCluster> own = area.m_administrativeCluster;
        // An area without children keeps its own cluster, even when it is an alternative.
        if (area.IsOrder8() && area.IsAlternativeAdministrative() && area.m_childs.length() > 0)
            own = areas.at(area.m_childs[0])->m_administrativeCluster;
        // A cluster holding several order-8 areas is written once: the id tree needs unique keys and
        // its city and postal entries must not double.
        if (listed(own) == 0)
            list(own);
        // The ancestors' clusters, up to the first one listed already.
        dbReference<DbAdministrative> parent = area.m_parent;
        // This is the area's own cluster even where the first child's was listed instead. An
        // ancestor may share it, and it has normally just been listed, so without the exception
        // below the walk would stop there and miss the clusters further up.
        const dbReference<DbAdministrativeCluster> start = area.m_administrativeCluster;
        while (!parent.isNull()) {
            const DbAdministrative up = *areas.at(parent);
            const dbReference<DbAdministrativeCluster> cluster = up.m_administrativeCluster;
            const int64_t count = listed(cluster);
            // The walk adds a cluster only at count 0, so a count of 2 or more can only come from
            // duplicates in the list that was passed in.
            if (count > 1)
                WK_ASSERTION_FAILED();
            // Stopping early relies on the walk that listed this cluster having gone on to the
            // ancestors above it. That is what keeps the cost low when many areas share the same
            // parents.
            if (count > 0 && cluster != start)
                break;
            if (count == 0)
                list(cluster);
            parent = up.m_parent;
        }
    }
}

void BasicAdministrativeExporter::AnalyseClusterNames(
    const DbAdministrativeCluster& cluster, uint8_t defaultLanguage, OnBAdministrativeClusterHeader& header)
{
    dbCursor<DbAdministrative> areas;
    dbCursor<DbString> strings;
    dbCursor<DbPhonemData> phonemes;
    // The flags start as false and are only ever raised, so one name that needs a language code,
    // phoneme or time zone switches the field on for the whole cluster.
    header.m_withLanguageCodes = header.m_withPhonemes = header.m_withPhonemeLanguageCodes = header.m_withTimeZones
        = false;
    for (size_t a = 0; a < cluster.m_administratives.length(); a++) {
        const DbAdministrative area = *areas.at(cluster.m_administratives[a]);
        if (!area.m_timeZone.isNull())
            header.m_withTimeZones = true;
        for (size_t n = 0; n < area.m_names.length(); n++) {
            const DbString& name = *strings.at(area.m_names[n].m_name);
            // A null transliteration and an empty one both count as none. With default language 4,
            // a cluster whose names are all in 4 without transliteration stays without language
            // codes; a single name in 7 is enough to set the flag.
            if (name.m_languageCode != defaultLanguage
                || (name.m_transliteration != nullptr && name.m_transliteration[0] != 0))
                header.m_withLanguageCodes = true;
            if (!name.m_phonem.isNull()) {
                header.m_withPhonemes = true;
                // The phoneme is compared with the language of its own name, not with the default
                // language: a foreign name with a phoneme in that same foreign language does not
                // raise this flag.
                if (phonemes.at(name.m_phonem)->m_languageCode != name.m_languageCode)
                    header.m_withPhonemeLanguageCodes = true;
            }
        }
    }
}

OnBAdministrativeClusterHeader BasicAdministrativeExporter::Header(
    const DbAdministrativeCluster& cluster, bool alternatives)
{
    OnBAdministrativeClusterHeader header;
    header.m_alternatives = alternatives;
    // Without names there is nothing to analyse, so apart from the alternatives flag the header
    // keeps its default values.
    if (m_poiIndexOnly)
        return header;
    AnalyseClusterNames(cluster, m_language, header);
    header.m_nameEncoding = m_textEncoding;
    // An ordinary cluster with language codes cannot use encoding 0 and is raised to 1; any other
    // value stays as the settings gave it. Alternative clusters keep the country's encoding in
    // either case.
    if (!alternatives && header.m_withLanguageCodes && header.m_nameEncoding == 0)
        header.m_nameEncoding = 1;
    return header;
}

// The order of the steps matters: the country's settings come first because every header uses the
// language and encoding, then the ordinary clusters, then the alternative ones, and the indexes
// only after both loops have added their cities. The cluster list is emptied at the start, so it
// describes the latest call only.
void BasicAdministrativeExporter::Export(dbReference<DbAdministrative> country,
    const std::vector<dbReference<DbAdministrative>>& order8s,
    const std::vector<dbReference<DbAdministrative>>& alternatives)
{
    m_clusters.clear();
    IndexItemCollector<CityIndexItem> cities = NewCityCollector();
    dbCursor<DbAdministrative> areas;
    const dbReference<DbCountry> countryReference = areas.at(country)->m_country;
    // Without a country record there are no index flags and no country code, so the export ends
    // before anything is written.
    if (countryReference.isNull()) {
        Fail(__LINE__);
        return;
    }
    const DbCountry countryRecord = *dbCursor<DbCountry>().at(countryReference);
    m_countryId = countryRecord.m_countryCode;
    // A country may have no settings. It then gets language 0 and encoding 1, no house number
    // block and no state indexes.
    RegionalSettingsFI* settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(m_countryId);
    m_language = settings != nullptr ? static_cast<uint8_t>(settings->GetLanguageCode()) : 0;
    m_textEncoding = settings != nullptr ? static_cast<uint32_t>(settings->GetNameScheme()) : 1;

    std::vector<dbReference<DbAdministrativeCluster>> clusters;
    CollectReferencedClusters(order8s, clusters);
    GetLogger()->Print(kLog, "Exporting next Country:");
    GetLogger()->Print(kLog, "# of referenced order8s %i.", static_cast<int32_t>(order8s.size()));
    GetLogger()->Print(kLog, "# of referenced administrative clusters %i.", static_cast<int32_t>(clusters.size()));

    int32_t countryRect[4] = { 0, 0, 0, 0 };
    bool haveRect = false;
    for (size_t i = 0; i < clusters.size() && !m_failed; i++) {
        int32_t rect[4] = { 0, 0, 0, 0 };
        ExportCluster(clusters[i], cities, countryRecord, rect);
        if (i > 0 && i % 100 == 0)
            GetLogger()->Print(kProgress, "%i clusters exported.", static_cast<int32_t>(i));
        // ExportCluster fills the rectangle only from order-8 areas, so a cluster that holds just
        // ancestors leaves four zeros. Merging those would stretch the country's rectangle to the
        // origin.
        if (rect[0] == 0 && rect[1] == 0 && rect[2] == 0 && rect[3] == 0)
            continue;
        if (!haveRect) {
            std::copy(rect, rect + 4, countryRect);
            haveRect = true;
        } else {
            // The first two values are lower bounds and the last two upper bounds: (10, 20, 30,
            // 40) merged with (5, 25, 50, 35) gives (5, 20, 50, 40).
            countryRect[0] = std::min(countryRect[0], rect[0]);
            countryRect[1] = std::min(countryRect[1], rect[1]);
            countryRect[2] = std::max(countryRect[2], rect[2]);
            countryRect[3] = std::max(countryRect[3], rect[3]);
        }
    }

    std::vector<dbReference<DbAdministrativeCluster>> alternativeClusters;
    for (const dbReference<DbAdministrative>& reference : alternatives) {
        const DbAdministrative area = *areas.at(reference);
        if (area.IsOrder8() || !area.IsAlternativeAdministrative())
            WK_ASSERTION_FAILED();
        // The list may also hold alternatives of other countries; they are passed over without an
        // error.
        if (DbAdministrative::GetCountryCodeId(reference) != m_countryId)
            continue;
        // Several alternatives can share a cluster. Each cluster is kept once, at the place where
        // it was first met.
        if (std::find(alternativeClusters.begin(), alternativeClusters.end(), area.m_administrativeCluster)
            == alternativeClusters.end())
            alternativeClusters.push_back(area.m_administrativeCluster);
    }
    for (size_t i = 0; i < alternativeClusters.size() && !m_failed; i++) {
        if (i > 0 && i % 100 == 0)
            GetLogger()->Print(kProgress, "%i alternative clusters exported.", static_cast<int32_t>(i));
        ExportAlternativeCluster(alternativeClusters[i], cities);
    }

    // A missing file is no error here: if there was any cluster to write, WriteCluster has already
    // failed on it. In POI-only mode the collector has received no cities but is still exported.
    if (!m_failed && m_file != nullptr) {
        bool failed = false;
        m_record.m_cityIndex = cities.Export(*m_formatConfig, *m_file, &failed);
        if (failed)
            Fail(__LINE__);
        GeocodingIndexStatistics::Get().m_cityNames.Add(cities.GetStatistics());
        if (settings != nullptr && settings->HasAbbreviations())
            ExportStateCityIndexes(country, cities, *settings);
    }
    // Runs after a failure too, and leaves four zeros when no cluster supplied a rectangle.
    std::copy(countryRect, countryRect + 4, m_record.m_rect);
}

// Expects the city collector to be complete, since each state is filtered from the full set of the
// country. The collector itself is left unchanged, so the states do not affect each other.
void BasicAdministrativeExporter::ExportStateCityIndexes(dbReference<DbAdministrative> country,
    const IndexItemCollector<CityIndexItem>& cities, RegionalSettingsFI& settings)
{
    dbCursor<DbAdministrative> areas;
    dbCursor<DbString> strings;
    const dbArray<dbReference<DbAdministrative>> children = areas.at(country)->m_childs;
    for (size_t c = 0; c < children.length() && !m_failed; c++) {
        const DbAdministrative child = *areas.at(children[c]);
        if (child.IsAlternativeAdministrative())
            continue;
        // The first name is the key for the abbreviation under which the index is registered, so a
        // child without names cannot get one.
        if (child.m_names.length() == 0) {
            WK_ASSERTION_FAILED();
            continue;
        }
        IndexItemCollector<CityIndexItem> state = NewCityCollector();
        AdministrativeAreaFilter(static_cast<uint32_t>(children[c].getOid())).Filter(cities, state);
        // A state without any city entry gets neither an index in the file nor a registration.
        if (state.GetCount() == 0)
            continue;
        const ZtString name(strings.at(child.m_names[0].m_name)->m_text);
        bool failed = false;
        const QVXSection section = state.Export(*m_formatConfig, *m_file, &failed);
        if (failed)
            Fail(__LINE__);
        GeocodingIndexStatistics::Get().m_cityNames.Add(state.GetStatistics());
        m_record.RegisterStateCityIndex(settings.GetAbbreviation(name), section);
    }
}

// Works in fixed stages: header flags, area records, assembly, extension block for the units,
// write, read back. The header has to be final before the first record is built, because every
// record exporter is given it.
void BasicAdministrativeExporter::ExportCluster(dbReference<DbAdministrativeCluster> reference,
    IndexItemCollector<CityIndexItem>& cities, const DbCountry& country, int32_t rect[4])
{
    const DbAdministrativeCluster cluster = *dbCursor<DbAdministrativeCluster>().at(reference);
    const bool poiIndices = m_config != nullptr && m_config->GetGeocodingExportConfig()->GetExportPOIIndices();
    if (cluster.m_containsAlternativeAdministrative)
        WK_ASSERTION_FAILED();
    OnBAdministrativeClusterHeader header = Header(cluster, false);

    std::vector<std::vector<uint8_t>> records;
    std::vector<std::vector<uint8_t>> unitRecords;
    std::vector<dbReference<DbSmallestUnit>> clusterUnits; // in the order of their records
    IndexItemCollector<StreetIndexItem> working = NewStreetCollector();
    dbCursor<DbAdministrative> areas;
    bool ok = true;
    // Each area's units, collected once for the flags and the records: a collection reads every
    // unit of the area's subtree, and at 10^7 road elements the row cache no longer held them from
    // the stages before (the block read the long rows of the units 55,958 times from the file).
    std::vector<dbArray<dbReference<DbSmallestUnit>>> areaUnits(cluster.m_administratives.length());
    std::vector<bool> collected(cluster.m_administratives.length(), false);
    // The returned reference stays valid through the whole method because areaUnits gets its full
    // size at the start and never grows.
    const auto unitsOf = [&](size_t a, const DbAdministrative& area) -> const dbArray<dbReference<DbSmallestUnit>>& {
        if (!collected[a]) {
            area.CollectSmallestUnits(cluster.m_administratives[a], areaUnits[a]);
            collected[a] = true;
        }
        return areaUnits[a];
    };
    // Street index flags first: they go into the header that every record shares. The first area
    // that wants an index and has the units for one decides.
    for (size_t a = 0; a < cluster.m_administratives.length() && !m_poiIndexOnly && !header.m_streetIndexPresent; a++) {
        const DbAdministrative area = *areas.at(cluster.m_administratives[a]);
        if (area.m_isAnonymouse || area.IsCountry())
            continue;
        // An order-8 area follows the country's order-8 setting; any other area needs an order-8
        // area in the same cluster and the built-up setting. The units are collected only when an
        // index is wanted at all, and the limit is strict: 120 units give none, 121 do.
        const bool wanted = area.IsOrder8() ? country.m_streetIndexOnOrder8
                                            : (cluster.m_containsOrder8 && country.m_streetIndexOnBuiltUp);
        if (wanted && unitsOf(a, area).length() > kStreetIndexUnits)
            header.m_streetIndexPresent = true;
    }
    // The order of the areas matters: an area that is not order-8 reads the streets which the last
    // order-8 area before it left in the working collector.
    for (size_t a = 0; a < cluster.m_administratives.length(); a++) {
        const dbReference<DbAdministrative> reference = cluster.m_administratives[a];
        const DbAdministrative area = *areas.at(reference);
        std::vector<uint8_t> record;
        AdministrativeExporter::RecordContext context;
        context.m_namesSuppressed = m_poiIndexOnly;
        context.m_streetWords = &m_streetWords;
        context.m_streetEdges = m_streetEdges;
        context.m_cities = m_poiIndexOnly ? nullptr : &cities;
        context.m_postalCodes = m_poiIndexOnly ? nullptr : &m_postalCodes;
        context.m_file = m_file;
        context.m_poiTable = poiIndices;
        if (area.IsOrder8()) {
            const dbArray<dbReference<DbSmallestUnit>>& own = unitsOf(a, area);
            // Units are appended area by area in the same sequence as their records in
            // unitRecords. The house number and intersection blocks are built from this list, so
            // the two must not drift apart.
            clusterUnits.insert(clusterUnits.end(), own.begin(), own.end());
            for (int i = 0; i < 4; i++)
                rect[i] = area.m_rect.boundary[i];
            // Kept apart from m_poiIndexOnly on purpose of the two lines below: in POI-only mode a
            // large area loses its street index but keeps its POI content.
            const bool large
                = !area.m_isAnonymouse && country.m_streetIndexOnOrder8 && own.length() > kStreetIndexUnits;
            context.m_streetIndex = !m_poiIndexOnly && large;
            context.m_poiContent = large && poiIndices;
            // The order-8 area collects straight into the collector that the areas after it read:
            // a collector of its own, assigned to that one, copied every item and its entries.
            if (!m_poiIndexOnly)
                working.RemoveAll();
            context.m_streets = m_poiIndexOnly ? nullptr : &working;
            std::vector<std::vector<uint8_t>> ownUnits;
            Order8Exporter exporter;
            // The call stands before "&& ok" so that it runs even after an earlier area failed.
            // Every area thus still adds its record, and the record count matches the cluster.
            ok = exporter.Export(m_formatConfig, reference, header, context, record, ownUnits) && ok;
            unitRecords.insert(unitRecords.end(), ownUnits.begin(), ownUnits.end());
        } else if (area.IsCountry()) {
            CountryExporter exporter;
            ok = exporter.Export(m_formatConfig, reference, header, record, m_poiIndexOnly) && ok;
        } else {
            // Kind 3 marks an area that shares its cluster with an order-8 area, kind 1 one that
            // does not. Order-8 records are read back as kind 2 in VerifyCluster.
            uint32_t kind = 1;
            if (cluster.m_containsOrder8) {
                kind = 3;
                const bool large = !area.m_isAnonymouse && country.m_streetIndexOnBuiltUp
                    && unitsOf(a, area).length() > kStreetIndexUnits;
                context.m_streetIndex = !m_poiIndexOnly && large;
                context.m_poiContent = large && poiIndices;
                context.m_poiTable = poiIndices && !area.m_isAnonymouse;
                // Read only: the area's index takes the working collector's streets of its units.
                context.m_streets = &working;
            } else {
                context.m_poiTable = false;
            }
            GeneralAdministrativeExporter exporter;
            ok = exporter.Export(m_formatConfig, reference, header, kind, context, record) && ok;
        }
        records.push_back(record);
    }
    // The cluster is still assembled and written after a failed record; Export stops before the
    // next one.
    if (!ok)
        Fail(__LINE__);

    AdminClusterExporter assembly(m_formatConfig, static_cast<uint32_t>(records.size()), header);
    for (const std::vector<uint8_t>& record : records)
        assembly.AddRecord(record);
    for (const std::vector<uint8_t>& unit : unitRecords)
        assembly.AddSmallestUnitRecord(unit);
    if (!m_poiIndexOnly && !clusterUnits.empty()) {
        std::vector<uint8_t> houseNumberBlock;
        RegionalSettingsFI* settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(m_countryId);
        std::unique_ptr<SmallestUnitHouseNumberExporter> houseNumbers;
        // Without settings the house number block stays empty, and the extensions are assembled
        // from the intersections alone.
        if (settings != nullptr) {
            houseNumbers.reset(new SmallestUnitHouseNumberExporter(*settings, *m_formatConfig, m_config, clusterUnits));
            houseNumbers->Start();
        }
        SmallestUnitIntersectionExporter intersections(clusterUnits);
        intersections.Start();
        // Both blocks and the street-first part walk the same street data: one read of a unit
        // serves them (a unit's street data are long, and their decoding is most of each pass).
        dbCursor<DbSmallestUnit> units;
        // The cursor loads only the named fields. Whatever the loop below reads from a unit must
        // be in this list, and the longer list is used only when the street-first part wants its
        // data too.
        units.setFields(m_unitStreets != nullptr ? StreetFirstExporter::kUnitStreetFields : "m_streetData");
        for (const dbReference<DbSmallestUnit>& unit : clusterUnits) {
            const DbSmallestUnit& data = *units.at(unit);
            // emplace keeps an entry that is already there, so a unit met a second time does not
            // replace the first one.
            if (m_unitStreets != nullptr)
                m_unitStreets->emplace(unit.getOid(), StreetFirstExporter::UnitStreetsOf(data));
            if (houseNumbers)
                houseNumbers->AddUnit(data);
            intersections.AddUnit(data);
        }
        if (houseNumbers) {
            // Failures and block are asked for only after Finish, and Finish only after the last
            // unit. The intersections below follow the same sequence.
            houseNumbers->Finish();
            if (houseNumbers->GetFailures() > 0)
                Fail(__LINE__);
            houseNumberBlock = houseNumbers->GetBlock();
        }
        intersections.Finish();
        std::vector<uint8_t> extensions;
        if (intersections.GetFailures() > 0
            || !SmallestUnitExtensionsExporter::Assemble(houseNumberBlock, intersections.GetBlock(), extensions))
            Fail(__LINE__);
        assembly.SetExtensionBlock(extensions);
    }
    if (!assembly.Export()) {
        Fail(__LINE__);
        return;
    }
    ClusterDescription description;
    if (!WriteCluster(assembly, cluster.m_clusterId, description))
        return;
    // A mismatch shows only in m_failed, and the description is listed regardless, so HasFailed
    // has to be checked before the list is used.
    VerifyCluster(assembly.GetCluster(), description, header, cluster);
    m_clusters.push_back(description);
}

// Differs from ExportCluster in that only the units listed by the area itself count, not those of
// its subtree, and that no unit records or extension block are added: the area's record carries
// its own unit list.
void BasicAdministrativeExporter::ExportAlternativeCluster(
    dbReference<DbAdministrativeCluster> reference, IndexItemCollector<CityIndexItem>& cities)
{
    const bool poiIndices = m_config != nullptr && m_config->GetGeocodingExportConfig()->GetExportPOIIndices();
    const DbAdministrativeCluster cluster = *dbCursor<DbAdministrativeCluster>().at(reference);
    if (cluster.m_containsOrder8 || !cluster.m_containsAlternativeAdministrative
        || cluster.m_administratives.length() == 0)
        WK_ASSERTION_FAILED();
    OnBAdministrativeClusterHeader header = Header(cluster, true);
    dbCursor<DbAdministrative> areas;
    // The flag sits in the header that all records share, so one area with more than 50 units sets
    // it for the cluster. Whether an area gets an index of its own is decided again in the loop
    // below.
    for (size_t a = 0; a < cluster.m_administratives.length() && !m_poiIndexOnly; a++)
        if (areas.at(cluster.m_administratives[a])->m_smallestUnits.length() > kAlternativeStreetIndexUnits)
            header.m_streetIndexPresent = true;
    AdminClusterExporter assembly(m_formatConfig, static_cast<uint32_t>(cluster.m_administratives.length()), header);
    bool ok = true;
    for (size_t a = 0; a < cluster.m_administratives.length(); a++) {
        const dbReference<DbAdministrative> area = cluster.m_administratives[a];
        // A new collector for each area, so no streets pass from one alternative area to the next.
        IndexItemCollector<StreetIndexItem> streets = NewStreetCollector();
        AdministrativeExporter::RecordContext context;
        context.m_namesSuppressed = m_poiIndexOnly;
        context.m_streetWords = &m_streetWords;
        context.m_streetEdges = m_streetEdges;
        const bool large = areas.at(area)->m_smallestUnits.length() > kAlternativeStreetIndexUnits;
        context.m_streetIndex = !m_poiIndexOnly && large;
        context.m_poiTable = poiIndices;
        context.m_poiContent = large && poiIndices;
        context.m_streets = &streets;
        context.m_cities = m_poiIndexOnly ? nullptr : &cities;
        context.m_postalCodes = m_poiIndexOnly ? nullptr : &m_postalCodes;
        context.m_file = m_file;
        std::vector<uint8_t> record;
        AlternativeAdminExporter exporter;
        ok = exporter.Export(m_formatConfig, area, header, context, record) && ok;
        assembly.AddRecord(record);
    }
    // A failed record ends the work here, before the cluster is assembled or anything is written
    // to the file.
    if (!ok || !assembly.Export()) {
        Fail(__LINE__);
        return;
    }
    ClusterDescription description;
    if (!WriteCluster(assembly, cluster.m_clusterId, description))
        return;
    // Read back: the alternatives flag and every area's unit count.
    std::vector<uint8_t> decoded;
    // The whole cluster decodes as a single array, since it has no unit part. The alternatives
    // flag is bit 0x04 of the first byte.
    if (!CompressionSupport::DecompressArray(assembly.GetCluster(), decoded) || decoded.size() < 2
        || (decoded[0] & 0x04) == 0) {
        Fail(__LINE__);
        return;
    }
    const uint32_t headerSize = OnBAdministrativeClusterWriter::GetSize(*m_formatConfig);
    for (size_t a = 0; a < cluster.m_administratives.length(); a++) {
        const uint32_t offset
            = OnBCondensedOffsetArrayWriter::GetEntry(decoded.data() + headerSize, static_cast<uint32_t>(a));
        // Offsets in the array count from the end of the header. With a header of 4 bytes, an
        // offset of 10 and the unit list at 6 within the record, the count is read at 20 and the
        // decoded data must have at least 22 bytes.
        const uint32_t at = headerSize + offset + OnBAlternativeAdmin::GetUnitListPosition(header.m_extensionSize);
        if (at + 2 > decoded.size()
            || OnBByteOrder::ReadU16(decoded.data() + at)
                != areas.at(cluster.m_administratives[a])->m_smallestUnits.length())
            Fail(__LINE__);
    }
    m_clusters.push_back(description);
}

bool BasicAdministrativeExporter::WriteCluster(
    const AdminClusterExporter& exporter, uint32_t clusterId, ClusterDescription& description)
{
    uint64_t position = 0;
    uint32_t written = 0;
    const std::vector<uint8_t>& bytes = exporter.GetCluster();
    // The position is taken before the write because it becomes the cluster's offset. Offsets have
    // 32 bits, so a position beyond 0xFFFFFFFF fails before any byte is written. A short write
    // counts as a failure as well.
    if (m_file == nullptr || m_file->GetPosition(position) != 0 || position > 0xFFFFFFFFull
        || m_file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written) != 0 || written != bytes.size()) {
        Fail(__LINE__);
        return false;
    }
    // Filled in only after a complete write; on failure the caller's description stays untouched.
    description.m_clusterId = clusterId;
    description.m_fileOffset = static_cast<uint32_t>(position);
    description.m_totalSize = exporter.GetTotalSize();
    description.m_smallestUnitPartSize = exporter.GetSmallestUnitPartSize();
    description.m_extensionPartSize = exporter.GetExtensionPartSize();
    return true;
}

void BasicAdministrativeExporter::VerifyCluster(const std::vector<uint8_t>& bytes,
    const ClusterDescription& description, const OnBAdministrativeClusterHeader& header,
    const DbAdministrativeCluster& cluster)
{
    // The cluster consists of area records, then units, then extensions. With a total of 1000
    // bytes, 300 for units and 200 for extensions, the records take bytes 0 to 499 and the units
    // 500 to 799.
    const uint32_t first
        = description.m_totalSize - description.m_smallestUnitPartSize - description.m_extensionPartSize;
    std::vector<uint8_t> records;
    if (!CompressionSupport::DecompressArray(std::vector<uint8_t>(bytes.begin(), bytes.begin() + first), records)) {
        Fail(__LINE__);
        return;
    }
    // For a cluster without an order-8 area the check ends once its records have decompressed.
    if (!cluster.m_containsOrder8 || cluster.m_administratives.length() == 0)
        return;
    dbCursor<DbAdministrative> areas;
    // Takes for granted that the order-8 area comes first in its cluster; the test for kind 2
    // below fails otherwise.
    const dbReference<DbAdministrative> order8 = cluster.m_administratives[0];
    dbArray<dbReference<DbSmallestUnit>> units;
    // Collected afresh from the database, so the written count is compared with the source and not
    // with lists kept from the export.
    areas.at(order8)->CollectSmallestUnits(order8, units);
    const uint32_t headerSize = OnBAdministrativeClusterWriter::GetSize(*m_formatConfig);
    const uint32_t recordStart = headerSize + OnBCondensedOffsetArrayWriter::GetEntry(records.data() + headerSize, 0);
    const uint32_t arrayAt = recordStart + OnBAdministrative::GetVariablePosition(2, header.m_extensionSize);
    if (arrayAt >= records.size() || OnBAdministrative::GetKind(records.data() + recordStart) != 2) {
        Fail(__LINE__);
        return;
    }
    const uint32_t available = static_cast<uint32_t>(records.size()) - arrayAt;
    if (OnBCountedOffsetArray::GetCount(records.data() + arrayAt, OnBAdministrative::kUnitCountWidth, available)
        != units.length()) {
        Fail(__LINE__);
        return;
    }
    if (units.length() == 0)
        return;
    // The units are compressed separately from the area records, so their part is cut out and
    // decoded by itself. The starts and sizes in the counted array refer to this decoded part.
    std::vector<uint8_t> unitPart;
    if (!CompressionSupport::DecompressArray(
            std::vector<uint8_t>(bytes.begin() + first, bytes.begin() + first + description.m_smallestUnitPartSize),
            unitPart)) {
        Fail(__LINE__);
        return;
    }
    dbCursor<DbSmallestUnit> unitRecords;
    // Only the area: the units' street data are long.
    unitRecords.setFields("m_administrative");
    for (size_t i = 0; i < units.length(); i++) {
        uint32_t start = 0, size = 0;
        // Each unit begins with two 16-bit values, the cluster id and the position of its area, so
        // fewer than 4 bytes cannot be a valid unit.
        if (!OnBCountedOffsetArray::GetItem(records.data() + arrayAt, OnBAdministrative::kUnitCountWidth, available,
                static_cast<uint32_t>(i), start, size)
            || start + size > unitPart.size() || size < 4) {
            Fail(__LINE__);
            return;
        }
        uint32_t clusterId = 0;
        int32_t position = 0;
        // The unit names the cluster of its own administrative, which is another cluster when that
        // area is an alternative one.
        DbAdministrative::GetClusterPosition(unitRecords.at(units[i])->m_administrative, clusterId, position);
        // Only the low 16 bits are stored, so both sides are cut to that: cluster id 0x12345 is
        // expected as 0x2345. A mismatch does not end the loop, so each wrong unit is reported.
        if (OnBByteOrder::ReadU16(&unitPart[start]) != (clusterId & 0xFFFF)
            || OnBByteOrder::ReadU16(&unitPart[start + 2]) != (static_cast<uint32_t>(position) & 0xFFFF))
            Fail(__LINE__);
    }
}
