/*
 * Writes one country's street administratives, then the name indexes that lead to them. Run
 * selects records by country code and export zone, writes each through a StreetFirstExporter while
 * noting its number, size and offset, and then gathers the index words of their names into one
 * collector. Per-state indexes are cut from that collector before the country index itself is
 * exported. The file has to be set before Run. Results come back by two routes: the record table
 * stays in this object, while the index sections go into the WorldCountryExporter.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/BasicStreetFirstExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingIndexStatistics.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/StreetFirstExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"
#include "Projects/QVXCreator/Import/GeocodingFI/FirstLevelArea.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameIndexWords.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kProgress = 0x10000004;

} // namespace

BasicStreetFirstExporter::BasicStreetFirstExporter(
    bool allZones, const WkArray<DbExportZoneEntry>* zones, WorldCountryExporter& record, OnBFormatConfigSet& set)
    : m_record(record)
    , m_allZones(allZones)
    , m_zones(zones)
    , m_set(set)
{
}

// Run uses this for the country index and for the state indexes, so both kinds share one layout
// and one leaf-size callback.
IndexItemCollector<StreetAdminItem> BasicStreetFirstExporter::NewCollector()
{
    return IndexItemCollector<StreetAdminItem>(
        { IndexLayout::kComplete, false, IndexLayout::kHierarchy }, &StreetAdminItem::LeafSize, 1000);
}

// A linear scan of the zone list. Without allZones, a null or empty list matches nothing, so no
// record of the country would be kept.
bool BasicStreetFirstExporter::InZones(uint32_t zone) const
{
    if (m_allZones)
        return true;
    if (m_zones == nullptr)
        return false;
    for (int32_t i = 0; i < m_zones->GetSize(); i++)
        if ((*m_zones)[i].m_zone == zone)
            return true;
    return false;
}

bool BasicStreetFirstExporter::ExportIndex(IndexItemCollector<StreetAdminItem>& collector, QVXSection& section)
{
    bool failed = false;
    section = collector.Export(m_set, *m_file, &failed);
    // Statistics are added before the result is looked at, so a failed export is counted too.
    GeocodingIndexStatistics::Get().m_streetFirst.Add(collector.GetStatistics());
    return !failed;
}

bool BasicStreetFirstExporter::Run(dbReference<DbAdministrative> country)
{
    // Cleared first so that a second Run does not mix two countries. When Run answers false, the
    // table may hold the records written up to that point.
    m_records.clear();
    if (m_file == nullptr) {
        WK_ASSERTION_FAILED();
        return false;
    }
    dbCursor<DbAdministrative> areas;
    const DbAdministrative countryArea = *areas.at(country);
    const uint8_t countryId = DbAdministrative::GetCountryCodeId(country);
    DbCountry countryRecord;
    // A country area without a country link leaves countryRecord default-constructed, and the
    // exporters below still get a valid pointer to it.
    if (!countryArea.m_country.isNull())
        countryRecord = *dbCursor<DbCountry>().at(countryArea.m_country);
    RegionalSettingsFI* settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(countryId);
    // Missing settings mean no state indexes, but words with tails. Later code relies on
    // stateIndexes implying that settings is not null.
    const bool stateIndexes = settings != nullptr && settings->HasAbbreviations();
    const bool withTails = settings == nullptr || !settings->IndexesWholeNamesOnly();

    // References are gathered before anything is written, so the record pass and the index pass
    // below walk the same list in the same order.
    std::vector<dbReference<DbStreetAdministrative>> kept;
    {
        dbCursor<DbStreetAdministrative> records;
        const int32_t selected = records.selectByKey("m_countryCode", countryId);
        for (int32_t i = 0; i < selected; i++) {
            // The cursor already stands on the first selected record, so it advances from the
            // second round on: 3 selected records need 2 calls of next.
            if (i > 0 && records.next() == nullptr)
                break;
            if (InZones(records->m_exportZone))
                kept.push_back(records.currentId());
        }
    }

    bool ok = true;
    StreetFirstExporter::ReferenceCache references;
    // The move empties the caller's map into a cache that all exporters of this run share, so a
    // unit or area read for one record serves later ones.
    if (m_units != nullptr)
        references.m_units = std::move(*m_units);
    for (size_t i = 0; i < kept.size(); i++) {
        std::vector<uint8_t> bytes;
        StreetFirstExporter exporter(kept[i], bytes, m_file, m_set, countryId, &countryRecord, &references);
        // Export stands left of the && so that it still runs after an earlier record has failed.
        // The failure is remembered in ok and answered at the end.
        ok = exporter.Export() && ok;
        uint64_t position = 0;
        uint32_t written = 0;
        if (bytes.empty())
            WK_ASSERTION_FAILED();
        // The position is asked for after Export, because Export has already written the record's
        // own index to the same file. Offsets are kept in 32 bits: a record may start at
        // 4294967295, but one byte further stops the run.
        if (m_file->GetPosition(position) != 0 || position > 0xFFFFFFFFull
            || m_file->Write(bytes.data(), static_cast<uint32_t>(bytes.size()), &written) != 0
            || written != bytes.size()) {
            WK_ASSERTION_FAILED();
            return false;
        }
        StreetAdministrativeRecordRef reference;
        reference.m_number = exporter.GetId();
        reference.m_size = static_cast<uint32_t>(bytes.size());
        reference.m_offset = static_cast<uint32_t>(position);
        m_records.push_back(reference);
        if (i > 0 && i % 100 == 0)
            GetLogger()->Print(kProgress, "%i street administratives exported.", static_cast<int32_t>(i));
    }
    GetLogger()->Print(kProgress, "Export of Street Administratives finished. Starting collecting name index items.");

    IndexItemCollector<StreetAdminItem> collector = NewCollector();
    dbCursor<DbStreetAdministrative> records;
    for (size_t i = 0; i < kept.size(); i++) {
        const DbStreetAdministrative record = *records.at(kept[i]);
        WkArrayExtL<uint8_t> languages;
        for (size_t l = 0; l < record.m_languageCodes.length(); l++)
            languages.Add(record.m_languageCodes[l]);
        ZtStringArray words;
        CreateNameIndexWords(
            countryId, languages, ZtString(record.m_key != nullptr ? record.m_key : u""), false, withTails, words);
        StreetAdminIndexEntry entry;
        entry.m_number = static_cast<uint32_t>(record.m_id);
        entry.m_streetAdministrative = kept[i];
        if (stateIndexes)
            entry.m_state = GetFirstLevelArea(kept[i]);
        for (int32_t w = 0; w < words.GetSize(); w++) {
            // Each word becomes an item with a single entry, and the collector merges items of one
            // key. A word shared by three street administratives therefore ends as one item with
            // three entries.
            StreetAdminItem item(words[w]);
            item.AddEntry(entry);
            collector.Add(item);
        }
        if (i > 0 && i % 10000 == 0)
            GetLogger()->Print(kProgress, "%i street administratives collected.", static_cast<int32_t>(i));
    }
    m_record.m_countryAdministrative = country.getOid();

    if (stateIndexes) {
        dbCursor<DbString> strings;
        for (size_t c = 0; c < countryArea.m_childs.length(); c++) {
            const DbAdministrative child = *areas.at(countryArea.m_childs[c]);
            if (child.m_names.length() == 0)
                WK_ASSERTION_FAILED();
            if (child.IsAlternativeAdministrative())
                continue;
            IndexItemCollector<StreetAdminItem> state = NewCollector();
            // The whole country collector is filtered again for each state, so the cost grows with
            // states times keys. A key whose entries belong to states A, A and B gives a two-entry
            // item for A and a one-entry item for B.
            for (int32_t k = 0; k < collector.GetCount(); k++) {
                StreetAdminItem copy(collector.GetAt(k).GetKey());
                for (const StreetAdminIndexEntry& entry : collector.GetAt(k).GetEntries())
                    if (entry.m_state == countryArea.m_childs[c])
                        copy.AddEntry(entry);
                // Keys without an entry in this state are left out, since Serialize asserts on an
                // empty item.
                if (copy.GetEntryCount() > 0)
                    state.Add(copy);
            }
            if (state.GetCount() == 0)
                continue;
            const ZtString name
                = child.m_names.length() > 0 ? ZtString(strings.at(child.m_names[0].m_name)->m_text) : ZtString();
            QVXSection section;
            if (!ExportIndex(state, section))
                return false;
            // No null check is needed for settings here, because stateIndexes is true just when
            // settings exist.
            m_record.RegisterStateStreetIndex(settings->GetAbbreviation(name), section);
        }
    }

    QVXSection section;
    // An index that fails to export ends the run at once and leaves m_streetIndex as it was,
    // whereas a failed record lets the indexes be written and shows up in the final result.
    if (!ExportIndex(collector, section))
        return false;
    m_record.m_streetIndex = section;
    return ok;
}
