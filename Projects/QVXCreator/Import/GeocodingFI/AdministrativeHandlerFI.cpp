/*
 * Creates and completes administrative areas in the object database and hands out the ids of their
 * clusters. Names go from GDF texts through the name writer to string references and then into the
 * entries an area stores. Areas made from point features are hooked into the tree with links in
 * both directions. Cluster ids come from the permanent store or from a counter, and ids fetched
 * ahead wait in a map until GetClusterId takes them. FillCountry has to run before areas are made
 * from points, since one of its flags decides whether they are made.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativeHandlerFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeNames.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/PermanentStorage/PermStorInterface/Country/PSTCountryAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/PermanentStorage.h"
#include "Projects/QVXCreator/DbAccess/DbGeneral/FeatureProxyFD.h"
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"
#include "Projects/QVXCreator/Import/GeocodingFI/CityCentreCandidate.h"
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFD/RegionalSettingsFD.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

// For key "7;12" and n = 2 this gives "7;12#2". GetClusterId and AskClusterIdsAhead must build the
// same text, or ids fetched ahead would not be found again.
ZtString RepeatedClusterKey(const ZtString& key, uint32_t n)
{
    ZtString repeated = key;
    repeated += "#";
    repeated += std::to_string(n).c_str();
    return repeated;
}

// The first name of an area as Latin-1 bytes for a log line.
ZtByteArray FirstNameLatin1(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas;
    std::u16string text;
    FirstNameText(*areas.at(area), text);
    return DbTextToZt(text.c_str()).ToLatin1();
}

// The country record of an area's country; null when its parents end before a country.
const DbCountry* CountryOf(dbReference<DbAdministrative> area, dbCursor<DbCountry>& countries)
{
    const dbReference<DbAdministrative> level = DbAdministrative::GetCountryLevel(area);
    if (level.isNull())
        return nullptr;
    dbCursor<DbAdministrative> areas;
    const dbReference<DbCountry> country = areas.at(level)->m_country;
    // The record is read through the caller's cursor, so the pointer is of use only while that
    // cursor exists and stays on this record.
    return country.isNull() ? nullptr : countries.at(country);
}

// The lower corner of the feature's rectangle stands for the position of the point.
DbCoord PositionOf(FeatureProxyFD<DbPointFeature>& point)
{
    DbCoord position;
    position.m_x = point.m_cursor->m_rect.boundary[dbRectangle::minX];
    position.m_y = point.m_cursor->m_rect.boundary[dbRectangle::minY];
    return position;
}

// Used for log lines. A point without official names raises an assertion and gives an empty text,
// so the caller can still log.
ZtByteArray FirstPointName(FeatureProxyFD<DbPointFeature>& point)
{
    const WkArrayExtL<GDFName>* names = point.GetOfficialNames();
    if (names == nullptr || names->GetSize() == 0) {
        AssertionFailed("AdministrativeHandlerFI", 316);
        return ZtByteArray();
    }
    return (*names)[0].GetText().ToLatin1();
}

} // namespace

AdministrativeHandlerFI::AdministrativeHandlerFI()
    : m_hierarchyMap(nullptr, 10, 50000)
    , m_featureMap(nullptr, 10, 50000)
{
}

AdministrativeHandlerFI::~AdministrativeHandlerFI()
{
    m_hierarchyMap.RemoveAll();
    m_featureMap.RemoveAll();
    m_countrySet.RemoveAll();
}

// A level out of range simply counts 0 here, while CountLevel raises an assertion for it.
int32_t AdministrativeHandlerFI::GetLevelCount(int32_t level) const
{
    return level >= 0 && level < kLevelCount ? m_levelCounts[level] : 0;
}

void AdministrativeHandlerFI::CountLevel(int32_t level)
{
    if (level < 0 || level >= kLevelCount) {
        WK_ASSERTION_FAILED();
        return;
    }
    m_levelCounts[level]++;
}

void AdministrativeHandlerFI::PostProcess()
{
    std::unique_ptr<AdministrativePostProcessorFI> processor(CreatePostProcessor());
    if (!processor) {
        WK_ASSERTION_FAILED();
        return;
    }
    // The graph has to be handed over before Process starts.
    processor->SetStreetGraph(m_streetGraph);
    processor->Process(m_hierarchyMap, m_permanentStore);
}

// Returns true when the country was there before. False means that it was added, or that no world
// record could be read, in which case the reference is left as passed.
bool AdministrativeHandlerFI::GetOrCreateCountry(const ZtString& name, dbReference<DbAdministrative>& country)
{
    dbCursor<DbWorld> worlds(dbCursorForUpdate);
    if (!worlds.select())
        insert(DbWorld());
    // Selects again, because the first selection is empty when the world record has just been
    // inserted.
    if (worlds.select() != 1)
        WK_ASSERTION_FAILED();
    if (worlds.get() == nullptr)
        return false;
    const bool existed = worlds->GetOrCreateCountry(name.ToUtf16(), country);
    // The world record changes only when a country is added, so it is written back only then.
    if (!existed)
        worlds.update();
    return existed;
}

// Gives a cluster its id in one of two ways. A persistent id belongs to the key in the permanent
// store and is unique within the country; a counter id ignores the key and depends on the order of
// the calls. Without a store agent a persistent request raises an assertion and returns 0.
uint32_t AdministrativeHandlerFI::GetClusterId(
    dbReference<DbAdministrative> country, const ZtString& key, bool persistent)
{
    PSTCountryAgent* agent = m_permanentStore != nullptr ? m_permanentStore->GetCountryAgent() : nullptr;
    if (m_permanentStore == nullptr || agent == nullptr)
        WK_ASSERTION_FAILED();
    if (persistent) {
        if (agent == nullptr)
            return 0;
        const uint32_t countryId = StoreCountryId(country);
        // Takes an id fetched ahead if there is one and asks the store otherwise. The entry is
        // erased on use, so the map holds only ids still waiting.
        auto ask = [&](const ZtString& text) {
            const auto ahead = m_clusterIdsAhead.find(std::make_pair(countryId, text));
            if (ahead == m_clusterIdsAhead.end())
                return agent->GetAdministrativeClusterId(countryId, text);
            const uint32_t known = ahead->second;
            m_clusterIdsAhead.erase(ahead);
            return known;
        };
        // Areas can share a hierarchy (equal order-8 areas left unmerged, or merged away beside
        // their merged area), but each cluster needs an id of its own: a repeated key asks again
        // under "<key>#<n>", which the store keeps as stable as the first.
        ZtString asked = key;
        uint32_t id = ask(asked);
        // The insertion fails while the id is already given out. When "5;8" is used a third time,
        // "5;8" and "5;8#1" are taken and "5;8#2" supplies the id.
        for (uint32_t n = 1; !m_persistentClusterIds.insert(std::make_pair(countryId, id)).second; n++) {
            asked = RepeatedClusterKey(key, n);
            id = ask(asked);
        }
        // Records the text that was finally used, with its ending, so that a later
        // AskClusterIdsAhead skips it.
        m_persistentClusterKeys.insert(std::make_pair(countryId, asked));
        return id;
    }
    // Counter ids must stay below the first id of the store, or the two kinds could collide within
    // a country. The agent's own bound counts when it is not 0.
    const uint32_t firstStable = agent != nullptr && agent->m_firstAdministrativeClusterId != 0
        ? agent->m_firstAdministrativeClusterId
        : kFirstStableClusterId;
    const uint32_t id = m_clusterCounter++;
    if (id >= firstStable)
        WK_ASSERTION_FAILED();
    return id;
}

// Fetches in one store call the ids that GetClusterId would otherwise ask for one by one. It only
// prepares: nothing is marked as given out until GetClusterId takes an id. Without an agent or
// keys it does nothing, and the later calls go their usual way.
void AdministrativeHandlerFI::AskClusterIdsAhead(
    dbReference<DbAdministrative> country, const std::vector<ZtString>& keys)
{
    PSTCountryAgent* agent = m_permanentStore != nullptr ? m_permanentStore->GetCountryAgent() : nullptr;
    if (agent == nullptr || keys.empty())
        return;
    const uint32_t countryId = StoreCountryId(country);
    // The keys GetClusterId will end on: the store gives each key an id of its own, so an id is
    // given out already exactly when its key was.
    std::set<ZtString> taken;
    std::vector<ZtString> asked;
    asked.reserve(keys.size());
    for (const ZtString& key : keys) {
        ZtString text = key;
        // Keys "3;1", "3;1", "3;2" become "3;1", "3;1#1", "3;2". If "3;1" was given out before
        // this call, they become "3;1#1", "3;1#2", "3;2".
        for (uint32_t n = 1;
             taken.count(text) != 0 || m_persistentClusterKeys.count(std::make_pair(countryId, text)) != 0; n++)
            text = RepeatedClusterKey(key, n);
        taken.insert(text);
        asked.push_back(text);
    }
    std::vector<uint32_t> ids;
    agent->GetAdministrativeClusterIds(countryId, asked, ids);
    // Stops at the shorter list; a key left without an id is asked singly by GetClusterId.
    for (size_t i = 0; i < asked.size() && i < ids.size(); i++)
        m_clusterIdsAhead[std::make_pair(countryId, asked[i])] = ids[i];
}

// The id under which the store knows the country; 0 when the country has no code record.
uint32_t AdministrativeHandlerFI::StoreCountryId(dbReference<DbAdministrative> country)
{
    const dbReference<DbCountryCode> code = DbAdministrative::GetCountryCodeRecord(country);
    dbCursor<DbCountryCode> codes;
    return code.isNull() ? 0 : codes.at(code)->m_id;
}

// Replaces the list: the result has one entry per string in the same order, each with name id 0.
void AdministrativeHandlerFI::ToNameEntries(
    const dbArray<dbReference<DbString>>& strings, dbArray<DbAdministrativeName>& names)
{
    names.resize(strings.size());
    for (size_t i = 0; i < strings.size(); i++) {
        names[i].m_name = strings[i];
        names[i].m_nameId = 0;
    }
}

// Orders areas by export zone, then by official code. Areas given as (zone 2, code 5), (0, 9), (0,
// 3) come out as (0, 3), (0, 9), (2, 5), and full ties keep their given order.
void AdministrativeHandlerFI::SortAlternatives(
    const dbArray<dbReference<DbAdministrative>>& alternatives, dbArray<dbReference<DbAdministrative>>& sorted)
{
    struct Entry {
        dbReference<DbAdministrative> area;
        uint32_t zone = 0;
        int32_t code = 0;
    };
    std::vector<Entry> entries;
    dbCursor<DbAdministrative> areas;
    dbCursor<DbAlternativeAdministrative> markers;
    for (const dbReference<DbAdministrative>& area : alternatives) {
        const DbAdministrative* record = areas.at(area);
        Entry entry;
        entry.area = area;
        entry.code = record->GetOfficialCode();
        // An area without a marker record keeps zone 0 and sorts with the areas of that zone.
        if (!record->m_alternativeAdministrative.isNull())
            entry.zone = markers.at(record->m_alternativeAdministrative)->m_exportZone;
        entries.push_back(entry);
    }
    std::stable_sort(entries.begin(), entries.end(),
        [](const Entry& a, const Entry& b) { return a.zone != b.zone ? a.zone < b.zone : a.code < b.code; });
    sorted.clear();
    for (const Entry& entry : entries)
        sorted.append(entry.area);
}

// Turns the names of a point into name entries, with the preferred language of languageArea in
// front. Without a name writer an assertion is raised and names stays as passed.
void AdministrativeHandlerFI::WritePointNames(FeatureProxyFD<DbPointFeature>& point,
    dbReference<DbAdministrative> languageArea, dbArray<DbAdministrativeName>& names)
{
    const WkArrayExtL<GDFName> texts = NamesOfPoint(point);
    const dbReference<DbCountryCode> code
        = DbAdministrative::GetCountryCodeRecord(DbAdministrative::GetCountryLevel(languageArea));
    dbCursor<DbCountryCode> codes;
    const DbCountryCode* country = code.isNull() ? nullptr : codes.at(code);
    // Without a code record the names are written for country id 0 and with a blank country code.
    const uint8_t countryId = country != nullptr ? country->m_id : 0;
    const GDFName iso3(country != nullptr ? DbTextToZt(country->m_iso3) : ZtString());
    WkArrayExtL<uint8_t> flags;
    if (m_nameWriter == nullptr) {
        WK_ASSERTION_FAILED();
        return;
    }
    // The writer fills flags along with the strings, and the reordering below reads them, so the
    // two calls belong together in this order.
    dbArray<dbReference<DbString>> strings = m_nameWriter->WriteNameListWithFlags(texts, countryId, flags);
    m_nameWriter->PutPreferredLanguageFirst(strings, iso3, flags, DbAdministrative::GetPreferredLanguage(languageArea));
    ToNameEntries(strings, names);
}

// Adds a new area below the order-8 area, with name and centre taken from the point. Countries
// whose built-up areas count as cities get none.
void AdministrativeHandlerFI::CreateBuiltUpFromPoint(
    FeatureProxyFD<DbPointFeature>& point, dbReference<DbAdministrative> order8)
{
    dbCursor<DbCountry> countries;
    const DbCountry* country = CountryOf(order8, countries);
    if (country != nullptr && country->m_builtUpAreCities)
        return;

    dbCursor<DbAdministrative> order8s(dbCursorForUpdate);
    DbAdministrative* order8Record = order8s.at(order8);
    // The object id of the point makes the code distinct among its siblings: "4;17" and point 912
    // give "4;17;912".
    const ZtString hierarchy = DbTextToZt(order8Record->m_officialCodeHierarchy) + ZtString(";")
        + ZtString::FromNumber(static_cast<uint32_t>(point.m_cursor.currentOid()));

    DbAdministrative builtUp;
    WritePointNames(point, order8, builtUp.m_names);
    builtUp.m_officialCodeHierarchy = hierarchy.ToUtf16();
    builtUp.m_parent = order8;
    builtUp.m_cityCenter = PositionOf(point);
    builtUp.m_cityCenterValid = true;
    builtUp.m_cityCenterNameIsMatching = true;
    // CloneAdministrativeFromPoint writes 1 here, so the value tells the two kinds of made areas
    // apart.
    builtUp.m_originOfAdministrative = 2;
    builtUp.m_isAnonymouse = false;
    builtUp.m_isCapitalOfCountry = false;
    builtUp.m_population = 0;
    const dbReference<DbAdministrative> made = insert(builtUp);

    // Read again after the names and the new area were inserted, so that the child is added to the
    // current record.
    order8Record = order8s.at(order8);
    order8Record->AddChild(made);
    order8s.update();
    GetLogger()->Print(0x10000001, "Created built-up in order8 %s from point with name %s",
        FirstNameLatin1(order8).GetConstData(), FirstPointName(point).GetConstData());
}

// Makes an alternative area from a point. It becomes a sibling of the order-8 area above admin,
// shares the smallest units and the population of admin, and takes its name and centre from the
// point. An order-8 area without a parent raises an assertion and nothing is made.
void AdministrativeHandlerFI::CloneAdministrativeFromPoint(
    FeatureProxyFD<DbPointFeature>& point, dbReference<DbAdministrative> admin)
{
    const dbReference<DbAdministrative> order8 = DbAdministrative::GetOrder8Ancestor(admin);
    dbCursor<DbAdministrative> areas;
    const dbReference<DbAdministrative> parent = areas.at(order8)->m_parent;
    if (parent.isNull()) {
        WK_ASSERTION_FAILED();
        return;
    }
    dbCursor<DbCountry> countries;
    const DbCountry* country = CountryOf(admin, countries);
    if (country != nullptr && country->m_builtUpAreCities)
        return;

    // Copied, because the same cursor moves on to the parent below.
    const DbAdministrative given = *areas.at(admin);
    const DbCoord givenCentre = given.m_cityCenter;
    const int32_t population = given.m_population;
    const dbArray<dbReference<DbSmallestUnit>> units = given.m_smallestUnits;
    const ZtByteArray givenHierarchy = DbTextToZt(given.m_officialCodeHierarchy).ToLatin1();

    // Point 5 gives 0x80000005, so a parent "4;17" leads to "4;17;2147483653". The top bit keeps
    // the number apart from plain object ids below 0x80000000.
    const ZtString hierarchy = DbTextToZt(areas.at(parent)->m_officialCodeHierarchy) + ZtString(";")
        + ZtString::FromNumber(static_cast<uint32_t>(point.m_cursor.currentOid()) | 0x80000000u);

    DbAdministrative clone;
    WritePointNames(point, order8, clone.m_names);
    clone.m_officialCodeHierarchy = hierarchy.ToUtf16();
    clone.m_parent = parent;
    clone.m_originOfAdministrative = 1;
    clone.m_cityCenter = PositionOf(point);
    // A centre equal to that of the given area is not marked valid. With a given centre of
    // (100,200), a point at (100,200) yields false and one at (100,201) yields true.
    clone.m_cityCenterValid = clone.m_cityCenter.m_x != givenCentre.m_x || clone.m_cityCenter.m_y != givenCentre.m_y;
    clone.m_cityCenterNameIsMatching = true;
    clone.m_isAnonymouse = false;
    clone.m_isCapitalOfCountry = false;
    clone.m_population = population;
    clone.m_smallestUnits = units;
    // The marker record is what makes this an alternative area; LinkUnitToAlternative tests the
    // same field.
    clone.m_alternativeAdministrative = insert(DbAlternativeAdministrative());
    const dbReference<DbAdministrative> made = insert(clone);

    dbCursor<DbSmallestUnit> unitCursor(dbCursorForUpdate);
    for (const dbReference<DbSmallestUnit>& unit : units) {
        // The units keep their main area and list the clone as an alternative. SplitSmallestUnit
        // depends on this list to enter new units in the clone as well.
        unitCursor.at(unit)->m_altAdmins.append(made);
        unitCursor.update();
    }
    dbCursor<DbAdministrative> parents(dbCursorForUpdate);
    parents.at(parent)->AddChild(made);
    parents.update();

    GetLogger()->Print(0x10000001, "Cloned admin %s from point with name %s - (%s, pop. %i)",
        FirstNameLatin1(admin).GetConstData(), FirstPointName(point).GetConstData(), givenHierarchy.GetConstData(),
        static_cast<int>(population));
}

// Both results are reset first, so an area without a country level or code record yields id 0 and
// a blank code.
void AdministrativeHandlerFI::GetCountryIdentity(dbReference<DbAdministrative> area, uint8_t& countryId, ZtString& iso3)
{
    countryId = 0;
    iso3 = ZtString();
    const dbReference<DbAdministrative> level = DbAdministrative::GetCountryLevel(area);
    if (level.isNull())
        return;
    const dbReference<DbCountryCode> code = DbAdministrative::GetCountryCodeRecord(level);
    if (code.isNull())
        return;
    dbCursor<DbCountryCode> codes;
    const DbCountryCode* record = codes.at(code);
    countryId = record->m_id;
    iso3 = DbTextToZt(record->m_iso3);
}

// Writes the names of an area from one or two lists. Only the first is reordered for the preferred
// language; the second, which may be null, follows behind it, so its names never come before those
// of the first.
void AdministrativeHandlerFI::WriteAreaNames(const WkArrayExtL<GDFName>& first, const WkArrayExtL<GDFName>* second,
    uint8_t countryId, const ZtString& iso3, uint8_t language, dbArray<DbAdministrativeName>& names)
{
    if (m_nameWriter == nullptr) {
        WK_ASSERTION_FAILED();
        return;
    }
    WkArrayExtL<uint8_t> flags;
    dbArray<dbReference<DbString>> strings = m_nameWriter->WriteNameListWithFlags(first, countryId, flags);
    m_nameWriter->PutPreferredLanguageFirst(strings, GDFName(iso3), flags, language);
    if (second != nullptr) {
        const dbArray<dbReference<DbString>> more = m_nameWriter->WriteNameList(*second, countryId);
        for (const dbReference<DbString>& string : more)
            strings.append(string);
    }
    ToNameEntries(strings, names);
}

// Completes the country record behind a country area. Without settings the three hierarchy flags
// keep their stored values.
void AdministrativeHandlerFI::FillCountry(
    dbReference<DbAdministrative> country, uint8_t countryId, uint8_t speedUnit, const RegionalSettingsFD* settings)
{
    dbCursor<DbAdministrative> areas;
    const dbReference<DbCountry> reference = areas.at(country)->m_country;
    if (reference.isNull()) {
        WK_ASSERTION_FAILED();
        return;
    }
    dbCursor<DbCountry> countries(dbCursorForUpdate);
    DbCountry* record = countries.at(reference);
    record->m_countryCode = countryId;
    record->m_speedLimitUnit = speedUnit;
    if (settings != nullptr) {
        // CreateBuiltUpFromPoint and CloneAdministrativeFromPoint read this flag and make no area
        // when it is set.
        record->m_builtUpAreCities = settings->GetAdminHierarchyFlag1();
        record->m_streetIndexOnOrder8 = settings->GetAdminHierarchyFlag2();
        record->m_streetIndexOnBuiltUp = settings->GetAdminHierarchyFlag3();
    }
    countries.update();
}

// KPH is 0 and MPH is 1. Any other text is logged and treated as KPH.
uint8_t AdministrativeHandlerFI::SpeedLimitUnit(const ZtString& text)
{
    if (text == ZtString("KPH"))
        return 0;
    if (text == ZtString("MPH"))
        return 1;
    GetLogger()->Print(0x10000001, "Unknown Speed Limit Unit: %s", text.ToLatin1().GetConstData());
    return 0;
}

void AdministrativeHandlerFI::LogCreated(const AdministrativeHierarchyKey& key, const ZtString& display, int32_t level)
{
    const OfficialCodeHierarchyFI& levels = key.GetLevels();
    // Only levels 0 and 1 are logged. The level count is tested first, so that no code is read
    // that the key does not have.
    if (level == 0 && levels.GetLevelCount() > 0) {
        GetLogger()->PrintW(
            0x10000004, u"Country created: [%s] %s", levels.GetCode(0).GetText().ToUtf16(), display.ToUtf16());
    } else if (level == 1 && levels.GetLevelCount() > 1) {
        GetLogger()->PrintW(0x10000004, u"Administrative(1) created: [%s %s] %s", levels.GetCode(0).GetText().ToUtf16(),
            levels.GetCode(1).GetText().ToUtf16(), display.ToUtf16());
    }
}

// Links area and unit in both directions. Repeating the call adds nothing: a unit already listed
// is not appended again, and an existing marker is kept.
void AdministrativeHandlerFI::LinkUnitToAlternative(
    dbReference<DbAdministrative> area, dbReference<DbSmallestUnit> unit, bool markAlternative)
{
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    DbAdministrative* record = areas.at(area);
    if (markAlternative && record->m_alternativeAdministrative.isNull())
        record->m_alternativeAdministrative = insert(DbAlternativeAdministrative());
    // The area's list alone is tested, so both lists must always be changed together, as is done
    // here.
    if (dbArrayIndexOf(record->m_smallestUnits, unit) < 0) {
        record->m_smallestUnits.append(unit);
        dbCursor<DbSmallestUnit> units(dbCursorForUpdate);
        units.at(unit)->m_altAdmins.append(area);
        units.update();
    }
    areas.update();
}

// Returns a list of its own, so callers can change areas and units while they walk through it.
dbArray<dbReference<DbAdministrative>> AdministrativeHandlerFI::Order8AreasOf(dbReference<DbAdministrative> country)
{
    dbArray<dbReference<DbAdministrative>> order8s;
    dbCursor<DbAdministrative> areas;
    const DbAdministrative record = *areas.at(country);
    record.CollectOrder8Descendants(order8s);
    return order8s;
}
