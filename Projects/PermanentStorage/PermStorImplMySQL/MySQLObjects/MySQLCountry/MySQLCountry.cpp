/*
 * Turns street, city and POI names and administrative hierarchies into lasting identifiers per
 * country. A text is sought first in the in-memory map m_known, then in its table without locks,
 * and then once more under the locks of all five tables, where a new one gets the next number from
 * TCountry. The single calls go through GetId and the bulk calls through GetIds; both fill the
 * same maps, so each profits from what the other has met. The new text and the advanced counter
 * are committed together, which keeps a number from being given out twice.
 */
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLCountry.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLDatabase.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLLockSet.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLAdministrativeCluster.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLCityName.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLPoiName.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCountry/MySQLStreetName.h"

#include <algorithm>

// All four tables get the same database object as this one, so their statements fall under the
// lock sets opened here.
MySQLCountry::MySQLCountry(MySQLDatabase* database)
    : MySQLTable(database)
    , m_streetNames(new MySQLStreetName(database))
    , m_cityNames(new MySQLCityName(database))
    , m_poiNames(new MySQLPoiName(database))
    , m_administrativeClusters(new MySQLAdministrativeCluster(database))
{
}

MySQLCountry::~MySQLCountry()
{
}

// Writes all four counters at once. The caller must have read them under the lock it still holds,
// or it would set back a counter that another run has advanced for a different kind.
void MySQLCountry::WriteCountry(uint32_t countryCode, const Counters& counters)
{
    Execute("REPLACE INTO TCountry (countryCode, nextStreetNameId, nextAdministrativeClusterId, nextCityNameID, "
            "nextPoiNameID) VALUES(?, ?, ?, ?, ?)",
        MySQLParameters()
            .AddUInt(countryCode)
            .AddUInt(counters.m_nextStreetNameId)
            .AddUInt(counters.m_nextAdministrativeClusterId)
            .AddUInt(counters.m_nextCityNameId)
            .AddUInt(counters.m_nextPoiNameId));
}

bool MySQLCountry::ReadCountry(uint32_t countryCode, Counters& counters)
{
    // Reset first, so that a missing row leaves no earlier values behind. GetId and GetIds then
    // put the caller's firsts in their place.
    counters = Counters();
    const uint32_t fields
        = Select("SELECT * FROM TCountry WHERE countryCode=?", MySQLParameters().AddUInt(countryCode));
    ZtStringArray row;
    if (!FetchRow(row, fields))
        return false;
    // Read by position, so the columns must stay in the order used by WriteCountry, with
    // countryCode as row[0].
    counters.m_nextStreetNameId = ParseUInt32(row[1], "TCountry", "nextStreetNameID");
    counters.m_nextAdministrativeClusterId = ParseUInt32(row[2], "TCountry", "nextAdmClusterID");
    counters.m_nextCityNameId = ParseUInt32(row[3], "TCountry", "nextCityNameID");
    counters.m_nextPoiNameId = ParseUInt32(row[4], "TCountry", "nextPoiNameID");
    return true;
}

// The language plays no part for administrative clusters, whose table has no such column.
bool MySQLCountry::Find(Kind kind, uint32_t countryCode, const ZtString& text, uint32_t languageCode, uint32_t& id)
{
    switch (kind) {
    case StreetName:
        return m_streetNames->FindName(countryCode, languageCode, text, id);
    case CityName:
        return m_cityNames->FindName(countryCode, languageCode, text, id);
    case PoiName:
        return m_poiNames->FindName(countryCode, languageCode, text, id);
    case AdministrativeCluster:
        break;
    }
    return m_administrativeClusters->FindCluster(countryCode, text, id);
}

// Both codes go in as four raw bytes each, followed by the text in UTF-8: "Ulm" gives a key of 4 +
// 4 + 3 = 11 bytes. The fixed widths make a separator needless and keep different combinations
// apart. The key may contain zero bytes, so it must be handled with its length, not as a C string.
// It is used in memory only, so byte order does not matter.
std::string MySQLCountry::KnownKey(uint32_t countryCode, uint32_t languageCode, const ZtString& text)
{
    const ZtByteArray utf8 = text.ToUtf8();
    std::string key(reinterpret_cast<const char*>(&countryCode), sizeof countryCode);
    key.append(reinterpret_cast<const char*>(&languageCode), sizeof languageCode);
    key.append(utf8.GetConstData(), static_cast<size_t>(utf8.GetSize()));
    return key;
}

void MySQLCountry::ForgetKnownIds()
{
    for (auto& known : m_known)
        known.clear();
}

// Returns at the earliest stage that knows the text, and opens the lock set only when both the map
// and the first look-up fail.
uint32_t MySQLCountry::GetId(
    Kind kind, uint32_t countryCode, const ZtString& text, uint32_t languageCode, const Counters& firsts)
{
    // A text met before costs nothing, one known to the store one statement without locks.
    std::unordered_map<std::string, uint32_t>& known = m_known[kind];
    const std::string key = KnownKey(countryCode, languageCode, text);
    const auto met = known.find(key);
    if (met != known.end())
        return met->second;
    uint32_t id = 0;
    if (Find(kind, countryCode, text, languageCode, id)) {
        known.emplace(key, id);
        return id;
    }

    // Looked up again under the lock: another run may have stored it meanwhile.
    MySQLLockSet locks(
        Database(), "TCountry WRITE, TStreetName WRITE, TAdministrativeCluster WRITE, TCityName WRITE, TPoiName WRITE");
    if (Find(kind, countryCode, text, languageCode, id)) {
        locks.Commit();
        known.emplace(key, id);
        return id;
    }
    Counters counters;
    // Matters only for the country's first new text: WriteCountry below then creates the row, and
    // from there on firsts is ignored.
    if (!ReadCountry(countryCode, counters))
        counters = firsts;
    switch (kind) {
    case StreetName:
        // The text gets the counter's present value and the row the one after it: with 7 stored,
        // the identifier is 7 and 8 is written back.
        id = counters.m_nextStreetNameId++;
        m_streetNames->InsertName(countryCode, languageCode, id, text);
        break;
    case CityName:
        id = counters.m_nextCityNameId++;
        m_cityNames->InsertName(countryCode, languageCode, id, text);
        break;
    case PoiName:
        id = counters.m_nextPoiNameId++;
        m_poiNames->InsertName(countryCode, languageCode, id, text);
        break;
    case AdministrativeCluster:
        id = counters.m_nextAdministrativeClusterId++;
        m_administrativeClusters->InsertCluster(countryCode, id, text);
        break;
    }
    // Has to come before Commit, in the same transaction as the insert; a text stored without its
    // advanced counter would let the next text receive the same identifier.
    WriteCountry(countryCode, counters);
    locks.Commit();
    // Remembered after Commit, so that a failure before it leaves no identifier in the map that
    // the store does not hold.
    known.emplace(key, id);
    return id;
}

// Any kind but StreetName gives the city table, so callers must deal with AdministrativeCluster
// beforehand and must not pass PoiName.
MySQLNameTable* MySQLCountry::NameTable(Kind kind) const
{
    return kind == StreetName ? static_cast<MySQLNameTable*>(m_streetNames.get())
                              : static_cast<MySQLNameTable*>(m_cityNames.get());
}

// Looks up the names at the wanted indexes in one go and adds the hits to m_known; names without a
// row are simply left out, and the caller finds them by their missing key.
void MySQLCountry::FindKnown(Kind kind, uint32_t countryCode, const std::vector<ZtString>& names,
    const std::vector<uint32_t>& languageCodes, const std::vector<size_t>& wanted)
{
    std::vector<const ZtString*> texts;
    // The pointers refer into names, which must therefore stay unchanged during the call.
    for (const size_t i : wanted)
        texts.push_back(&names[i]);
    std::vector<MySQLNameTable::Row> rows;
    if (kind == AdministrativeCluster)
        m_administrativeClusters->FindClusters(countryCode, texts, rows);
    else
        NameTable(kind)->FindNames(countryCode, texts, rows);
    // The first row of a name and language, as the look-up of one name takes it.
    std::unordered_map<std::string, uint32_t>& known = m_known[kind];
    // The search goes by country and text, so a name may come back in several languages. If "Wien"
    // is stored in languages 1 and 2 but wanted only in 1, the full key picks that row and the
    // other is dropped. Since emplace keeps an existing entry, the first row wins.
    std::unordered_map<std::string, uint32_t> found;
    for (const MySQLNameTable::Row& row : rows)
        found.emplace(KnownKey(countryCode, row.m_languageCode, row.m_name), row.m_id);
    for (const size_t i : wanted) {
        const auto hit = found.find(KnownKey(countryCode, languageCodes[i], names[i]));
        if (hit != found.end())
            known.emplace(hit->first, hit->second);
    }
}

// Works in three steps: collect the texts not in the map, look them up without locks, then store
// the remaining ones batch by batch. At the end the map holds every text, and ids is filled from
// it. languageCodes must be at least as long as names, as both are read with the same index.
void MySQLCountry::GetIds(Kind kind, uint32_t countryCode, const std::vector<ZtString>& names,
    const std::vector<uint32_t>& languageCodes, const Counters& firsts, std::vector<uint32_t>& ids)
{
    std::unordered_map<std::string, uint32_t>& known = m_known[kind];
    // The names not met yet, each once, in the order of their first place.
    std::vector<size_t> unknown;
    {
        std::unordered_map<std::string, size_t> asked;
        for (size_t i = 0; i < names.size(); i++) {
            const std::string key = KnownKey(countryCode, languageCodes[i], names[i]);
            // The second test is true only at a key's first place: for A, B, A in one language,
            // unknown becomes 0, 1. Without it a repeated new name would be given two identifiers.
            if (known.count(key) == 0 && asked.emplace(key, i).second)
                unknown.push_back(i);
        }
    }
    if (!unknown.empty())
        FindKnown(kind, countryCode, names, languageCodes, unknown);
    std::vector<size_t> newNames;
    for (const size_t i : unknown) {
        // FindKnown has added its hits to this same map, so whatever is still missing was not in
        // the store. The order of first places is kept, and the new identifiers follow it.
        if (known.count(KnownKey(countryCode, languageCodes[i], names[i])) == 0)
            newNames.push_back(i);
    }
    // 2500 new names make batches of 1024, 1024 and 452, each with its own lock set and commit. A
    // failure in a later batch leaves the earlier ones stored and known.
    for (size_t first = 0; first < newNames.size(); first += kNewNamesPerLock) {
        const std::vector<size_t> batch(newNames.begin() + static_cast<std::ptrdiff_t>(first),
            newNames.begin() + static_cast<std::ptrdiff_t>(std::min(newNames.size(), first + kNewNamesPerLock)));
        // Looked up again under the lock: another run may have stored some meanwhile.
        MySQLLockSet locks(Database(),
            "TCountry WRITE, TStreetName WRITE, TAdministrativeCluster WRITE, TCityName WRITE, TPoiName WRITE");
        FindKnown(kind, countryCode, names, languageCodes, batch);
        // Read afresh for each batch, because another run may have taken numbers between two lock
        // sets.
        Counters counters;
        if (!ReadCountry(countryCode, counters))
            counters = firsts;
        std::vector<MySQLNameTable::Row> rows;
        std::vector<std::string> keys;
        for (const size_t i : batch) {
            std::string key = KnownKey(countryCode, languageCodes[i], names[i]);
            // Stored by another run since the first look-up; it keeps that identifier and uses up
            // no number.
            if (known.count(key) != 0)
                continue;
            MySQLNameTable::Row row;
            row.m_name = names[i];
            row.m_languageCode = languageCodes[i];
            // The last branch stands for administrative clusters, the only other kind the bulk
            // calls pass. A bulk call for POI names would need its own branch here and in
            // NameTable.
            row.m_id = kind == StreetName ? counters.m_nextStreetNameId++
                : kind == CityName        ? counters.m_nextCityNameId++
                                          : counters.m_nextAdministrativeClusterId++;
            rows.push_back(row);
            keys.push_back(std::move(key));
        }
        // When the second look-up has found the whole batch, no counter has moved and nothing
        // needs writing.
        if (!rows.empty()) {
            if (kind == AdministrativeCluster)
                m_administrativeClusters->InsertClusters(countryCode, rows);
            else
                NameTable(kind)->InsertNames(countryCode, rows);
            WriteCountry(countryCode, counters);
        }
        // Also reached when nothing was inserted, so each batch closes its lock set in the same
        // way.
        locks.Commit();
        // Known only once stored for good.
        for (size_t r = 0; r < rows.size(); r++)
            known.emplace(keys[r], rows[r].m_id);
    }
    ids.resize(names.size());
    // Goes through all names, repeated ones included: A, B, A with 5 as the next number gives 5,
    // 6, 5. Each key is present by now, so at() does not throw.
    for (size_t i = 0; i < names.size(); i++)
        ids[i] = known.at(KnownKey(countryCode, languageCodes[i], names[i]));
}

void MySQLCountry::GetAdministrativeClusterIds(
    uint32_t countryCode, const std::vector<ZtString>& hierarchies, const Counters& firsts, std::vector<uint32_t>& ids)
{
    // Clusters have no language; the 0 for each one matches GetAdministrativeClusterId, so single
    // and bulk calls share their map entries.
    GetIds(AdministrativeCluster, countryCode, hierarchies, std::vector<uint32_t>(hierarchies.size(), 0), firsts, ids);
}

void MySQLCountry::GetStreetNameIds(uint32_t countryCode, const std::vector<ZtString>& names,
    const std::vector<uint32_t>& languageCodes, const Counters& firsts, std::vector<uint32_t>& ids)
{
    GetIds(StreetName, countryCode, names, languageCodes, firsts, ids);
}

void MySQLCountry::GetCityNameIds(uint32_t countryCode, const std::vector<ZtString>& names,
    const std::vector<uint32_t>& languageCodes, const Counters& firsts, std::vector<uint32_t>& ids)
{
    GetIds(CityName, countryCode, names, languageCodes, firsts, ids);
}

uint32_t MySQLCountry::GetStreetNameId(
    uint32_t countryCode, const ZtString& name, uint32_t languageCode, const Counters& firsts)
{
    return GetId(StreetName, countryCode, name, languageCode, firsts);
}

uint32_t MySQLCountry::GetCityNameId(
    uint32_t countryCode, const ZtString& name, uint32_t languageCode, const Counters& firsts)
{
    return GetId(CityName, countryCode, name, languageCode, firsts);
}

// POI names are the one kind without a bulk call, so each new one takes its own lock set and
// transaction.
uint32_t MySQLCountry::GetPoiNameId(
    uint32_t countryCode, const ZtString& name, uint32_t languageCode, const Counters& firsts)
{
    return GetId(PoiName, countryCode, name, languageCode, firsts);
}

uint32_t MySQLCountry::GetAdministrativeClusterId(
    uint32_t countryCode, const ZtString& hierarchy, const Counters& firsts)
{
    return GetId(AdministrativeCluster, countryCode, hierarchy, 0, firsts);
}
