/*
 * Rebuilds the street-first records from the street lists of the countries whose settings ask for
 * them. Run empties the table and hands one country after another to FileStreetsOfCountry, which
 * collects the country's records in memory and writes them once at the end. A street joins the
 * first record that agrees with it in trimmed key, country id, export zone and, where the settings
 * use the street-first index, state; otherwise it starts a new record whose id comes from the
 * permanent store. Later countries find the records of earlier ones by key in the table, so a
 * country has to be written before the next one starts.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/StreetFirstHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeNames.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/PermanentStorage/PermStorInterface/Country/PSTCountryAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/PermanentStorage.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

const char* const kStreetFirstHandlerFISource = "StreetFirstHandlerFI";
const uint32_t kStreetFirstHandlerFICode = 0x10000001;
// The largest id that leaves the top 8 bits of a record id free for the state number; 0xFFFFFF
// itself is still accepted.
const uint32_t kMaxStreetNameId = 0xFFFFFF;

// The export zone of the order-8 area above the unit (0 without one); settled tells whether the
// area was found, so that the answer may be kept (a unit without one is reported at each call).
uint32_t ExportZoneOfUnit(dbReference<DbSmallestUnit> unit, bool& settled)
{
    settled = true;
    if (unit.isNull())
        return 0;
    // A few fields of records whose lists are long: the unit's street data above all.
    dbCursor<DbSmallestUnit> units;
    // The cursor reads just the named field, so code added here that needs another field of the
    // unit has to name it too. The same holds for the other setFields calls below.
    units.setFields("m_administrative");
    const dbReference<DbAdministrative> order8 = units.at(unit)->GetOrder8();
    if (order8.isNull()) {
        settled = false;
        return 0;
    }
    dbCursor<DbAdministrative> areas;
    areas.setFields("m_order8");
    const dbReference<DbOrder8> marker = areas.at(order8)->m_order8;
    dbCursor<DbOrder8> markers;
    markers.setFields("m_exportZone");
    return markers.at(marker)->m_exportZone;
}

} // namespace

StreetFirstHandlerFI::~StreetFirstHandlerFI() = default;

bool StreetFirstHandlerFI::Run()
{
    dbArray<dbReference<DbAdministrative>> countries;
    {
        dbCursor<DbWorld> worlds;
        const int count = worlds.select();
        // Without a world record the step succeeds before it reaches the removal below, so records
        // already in the table stay. Several world records are reported, and the first one
        // selected is used.
        if (count == 0)
            return true;
        if (count > 1)
            AssertionFailed(kStreetFirstHandlerFISource, 65);
        // The list is copied out so that the world cursor can close before the long work on the
        // countries begins.
        countries = worlds->m_countries;
    }
    {
        dbCursor<DbStreetAdministrative> records(dbCursorForUpdate);
        records.removeAll();
    }
    Logger* logger = GetLogger();
    logger->Print(kStreetFirstHandlerFICode, "Starting StreetFirstHandler...");
    for (const dbReference<DbAdministrative>& country : countries) {
        ZtString name;
        {
            dbCursor<DbAdministrative> areas;
            const DbAdministrative* area = areas.at(country);
            if (!area->IsCountry()) {
                // An entry that is not a country is reported and skipped, while the countries
                // after it are still filed. A missing name, further down, is just reported, since
                // the name serves the log line alone.
                AssertionFailed(kStreetFirstHandlerFISource, 77);
                continue;
            }
            std::u16string text;
            if (!FirstNameText(*area, text))
                AssertionFailed(kStreetFirstHandlerFISource, 81);
            name = DbTextToZt(text.c_str());
        }
        const dbReference<DbCountryCode> code = DbAdministrative::GetCountryCodeRecord(country);
        logger->Print(
            kStreetFirstHandlerFICode, "Setting StreetAdministratives in Country:%s", name.ToLatin1().GetConstData());
        // A country without a code record keeps id 0, and its settings are looked up under that
        // number.
        uint8_t countryId = 0;
        if (!code.isNull()) {
            dbCursor<DbCountryCode> codes;
            countryId = codes.at(code)->m_id;
        }
        const RegionalSettingsFI* settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(countryId);
        // Settings that are missing or do not ask for street-first records leave the country out.
        // A false from the filing ends the whole step: the countries after this one are not filed
        // and the completion line is not logged.
        if (settings != nullptr && settings->SetsStreetAdministratives() && !FileStreetsOfCountry(country, *settings))
            return false;
    }
    logger->Print(kStreetFirstHandlerFICode, "StreetFirstHandler completed.");
    return true;
}

uint32_t StreetFirstHandlerFI::GetExportZone(dbReference<DbStreet> street)
{
    dbCursor<DbStreet> streets;
    streets.setFields("m_smallestUnit");
    bool settled = true;
    return ExportZoneOfUnit(streets.at(street)->m_smallestUnit, settled);
}

dbReference<DbAdministrative> StreetFirstHandlerFI::GetState(dbReference<DbStreet> street)
{
    dbCursor<DbStreet> streets;
    streets.setFields("m_smallestUnit");
    dbCursor<DbSmallestUnit> units;
    units.setFields("m_administrative");
    const dbReference<DbSmallestUnit> unit = streets.at(street)->m_smallestUnit;
    if (unit.isNull())
        return dbReference<DbAdministrative>();
    const dbReference<DbAdministrative> area = units.at(unit)->m_administrative;
    return area.isNull() ? area : DbAdministrative::GetAreaBelowCountry(area);
}

uint8_t StreetFirstHandlerFI::GetStateNumber(dbReference<DbAdministrative> country, dbReference<DbAdministrative> state)
{
    dbCursor<DbAdministrative> areas;
    // The index is -1 when the state is not among the children. That passes the upper check
    // unnoticed, so it has its own test below, which reports it and returns 0, the same number as
    // the first child.
    const int position = dbArrayIndexOf(areas.at(country)->m_childs, state);
    if (position > 254)
        AssertionFailed(kStreetFirstHandlerFISource, 275);
    if (position < 0) {
        AssertionFailed(kStreetFirstHandlerFISource, 279);
        return 0;
    }
    return static_cast<uint8_t>(position);
}

bool StreetFirstHandlerFI::FileStreetsOfCountry(
    dbReference<DbAdministrative> country, const RegionalSettingsFI& settings)
{
    dbArray<dbReference<DbStreet>> streets;
    {
        dbCursor<DbAdministrative> areas;
        areas.at(country)->CollectStreets(streets);
    }
    const uint8_t countryId = DbAdministrative::GetCountryCodeId(country);
    const bool byState = settings.UsesStreetFirstIndex();
    PSTCountryAgent* agent = m_permanentStore != nullptr ? m_permanentStore->GetCountryAgent() : nullptr;

    const uint32_t n = static_cast<uint32_t>(streets.length());
    // Progress is logged about every 5 percent, with the threshold held in hundredths of a street
    // to stay in integers. For 1000 streets it starts at 5000, so the first line comes at i = 51
    // (5000 / 100 < 51), and the next threshold is 10000. The 64-bit type keeps the products from
    // overflowing.
    uint64_t threshold = 5 * static_cast<uint64_t>(n);
    int32_t percentage = 0;
    dbCursor<DbStreet> streetRecords;
    streetRecords.setFields("m_name,m_smallestUnit");
    dbCursor<DbString> strings;
    strings.setFields("m_languageCode");
    // The records of the keys met, those of earlier countries (read by key when it first comes up)
    // and the new ones, written once at the end: a record of a common key takes one street after
    // another, and writing it at each encoded its growing list again and again.
    struct Filed {
        oid_t oid = 0; // 0: new
        std::u16string key;
        DbStreetAdministrative record; // without its key text
        bool changed = false;
        // The ids of a long street list, made when it is first searched: a common key takes a
        // street of every area, and searching its list for each street met grew with the square of
        // them (bench/region_compile at 10^7 road elements: 0.45 s of the geocoding clusters).
        std::unordered_set<oid_t> streetIds;
    };
    constexpr size_t kSearchedStreets = 32;
    const auto holdsStreet = [](Filed& entry, dbReference<DbStreet> street) {
        const dbArray<dbReference<DbStreet>>& streets = entry.record.m_streets;
        // Up to 32 streets are searched in place. From the 33rd on the set is filled from the list
        // at the first search, and an empty set means that it has not been made yet. Whoever
        // appends to the list afterwards must add the street to a set already made, or the street
        // would be missed and filed twice.
        if (streets.size() <= kSearchedStreets)
            return dbArrayIndexOf(streets, street) >= 0;
        if (entry.streetIds.empty()) {
            for (const dbReference<DbStreet>& held : streets)
                entry.streetIds.insert(held.getOid());
        }
        return entry.streetIds.count(street.getOid()) != 0;
    };
    std::vector<Filed> filed;
    // Places are indexes, not pointers, because filed grows while streets are read and may move
    // its entries.
    std::unordered_map<std::u16string, std::vector<size_t>> byKey; // places in filed, in the order of ids
    dbCursor<DbStreetAdministrative> records(dbCursorForUpdate);
    // Asked once, before anything of this country is written: for an empty table, as with the
    // first country filed, the lookup by key can be left out for all keys.
    const bool tableEmpty = !records.select();
    // New records in the order they were made (the order of their ids), then the changed old ones.
    const auto writeFiled = [&filed, &records] {
        for (Filed& entry : filed) {
            if (entry.oid != 0)
                continue;
            // The key pointer is set here, not when the entry is made: it points into the entry's
            // own string, whose characters may move with the entry while filed still grows.
            entry.record.m_key = entry.key.c_str();
            insert(entry.record);
        }
        for (const Filed& entry : filed) {
            if (entry.oid == 0 || !entry.changed)
                continue;
            // Id, key, zone and country of an old record do not change when a street joins it, so
            // its two lists are all that has to be written back.
            DbStreetAdministrative* stored = records.at(dbReference<DbStreetAdministrative>(entry.oid));
            stored->m_streets = entry.record.m_streets;
            stored->m_languageCodes = entry.record.m_languageCodes;
            records.update();
        }
    };
    // The export zone by unit: the streets of a unit come one after the other.
    std::unordered_map<oid_t, uint32_t> zones;
    for (uint32_t i = 0; i < n; i++) {
        if (threshold / 100 < i) {
            threshold += 5 * static_cast<uint64_t>(n);
            percentage += 5;
            GetLogger()->Print(0x10000002, "%d%% done (%u streets)", static_cast<int>(percentage), i);
        }
        const dbReference<DbStreet> street = streets[i];
        const DbStreet* streetRecord = streetRecords.at(street);
        const dbReference<DbString> name = streetRecord->m_name;
        const dbReference<DbSmallestUnit> unit = streetRecord->m_smallestUnit;
        const uint8_t language = strings.at(name)->m_languageCode;
        ZtStringArray keys;
        StringPair pair;
        settings.AddStreetNameTexts(name, keys, pair);
        uint32_t exportZone = 0;
        // An export zone is kept for the unit when it is settled. For a unit without an order-8
        // area it is worked out again for the next street, and so reported again.
        const auto zone = zones.find(unit.getOid());
        if (zone != zones.end()) {
            exportZone = zone->second;
        } else {
            bool settled = true;
            exportZone = ExportZoneOfUnit(unit, settled);
            if (settled)
                zones.emplace(unit.getOid(), exportZone);
        }
        const dbReference<DbAdministrative> state = byState ? GetState(street) : dbReference<DbAdministrative>();

        for (int32_t k = 0; k < keys.GetSize(); k++) {
            // Streets are grouped by the trimmed key, so texts that differ just in outer blanks
            // share their records. If two texts of one street trim to the same key, the second
            // finds the street already held and changes nothing.
            std::u16string key = keys[k].Trimmed().ToUtf16();
            auto places = byKey.find(key);
            if (places == byKey.end()) {
                // The first time a key comes up, its stored records are read into filed, before
                // new ones of this country. An empty list of places also marks the key as looked
                // up, so the table is not asked for it again.
                places = byKey.emplace(key, std::vector<size_t>()).first;
                for (DbStreetAdministrative* record
                     = !tableEmpty && records.selectByKey("m_key", key.c_str()) ? records.get() : nullptr;
                     record != nullptr; record = records.next()) {
                    Filed entry;
                    entry.oid = records.currentOid();
                    entry.key = key;
                    entry.record = *record;
                    entry.record.m_key = nullptr;
                    places->second.push_back(filed.size());
                    filed.push_back(std::move(entry));
                }
            }
            bool matched = false;
            for (const size_t place : places->second) {
                DbStreetAdministrative& record = filed[place].record;
                if (record.m_exportZone != exportZone || record.m_countryCode != countryId)
                    continue;
                // A record does not hold its state as a reference, so the state of its first
                // street stands for it. That works because streets of different states are kept
                // apart here from the start; a record without streets cannot tell its state and is
                // passed over.
                if (byState && (record.m_streets.empty() || GetState(record.m_streets[0]) != state))
                    continue;
                matched = true;
                if (!holdsStreet(filed[place], street)) {
                    record.m_streets.append(street);
                    if (!filed[place].streetIds.empty())
                        filed[place].streetIds.insert(street.getOid());
                    // A language is listed once, in the order in which the streets brought it.
                    if (dbArrayIndexOf(record.m_languageCodes, language) < 0)
                        record.m_languageCodes.append(language);
                    filed[place].changed = true;
                }
                break;
            }
            if (matched)
                continue;

            if (m_permanentStore == nullptr)
                AssertionFailed(kStreetFirstHandlerFISource, 194);
            else if (agent == nullptr)
                AssertionFailed(kStreetFirstHandlerFISource, 195);
            // Without a store or agent the fault is reported and the record is still made, with 0
            // as its street name id.
            const uint32_t id = agent != nullptr ? agent->GetStreetNameId(countryId, keys[k], language) : 0;
            if (id > kMaxStreetNameId) {
                AssertionFailed(kStreetFirstHandlerFISource, 198);
                GetLogger()->Print(0x10000080, "ERROR: Street name id %u of key '%s' does not fit in 24 bits.", id,
                    keys[k].ToLatin1().GetConstData());
                // What has been collected so far is written before the step gives up, so the table
                // then holds this country's records up to the failing key.
                writeFiled();
                return false;
            }
            const uint32_t stateNumber = byState ? GetStateNumber(country, state) : 0;
            Filed entry;
            entry.key = std::move(key);
            // The id joins both numbers: street name id 0x000123 in state 2 gives 0x02000123.
            // Without the split by state the top 8 bits are 0. A state number from 128 up sets the
            // sign bit, so m_id is then negative.
            entry.record.m_id = static_cast<int32_t>(id | (stateNumber << 24));
            entry.record.m_streets.append(street);
            entry.record.m_countryCode = countryId;
            entry.record.m_exportZone = exportZone;
            // The first street's language too: the street-first index takes its words from this list.
            entry.record.m_languageCodes.append(language);
            places->second.push_back(filed.size());
            filed.push_back(std::move(entry));
        }
    }
    writeFiled();
    return true;
}
