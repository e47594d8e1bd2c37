/*
 * Fills in what can be derived for a country's administrative areas and streets: bounding
 * rectangles, export zones, name ids from the permanent store and fallback city centres.
 * ForEachCountry walks the countries of the world record and hands each to a callback;
 * RunCommonSteps then takes one country through the steps, rectangles first because the city
 * centre search starts from them. Street ids stay in memory between FindMajorIds, which reads the
 * names, and SetMajorIds or WriteMinorIds, which receive the result. Street and city names share
 * one cache of store ids that holds a single country at a time: AskStoreIds fills it in bulk and
 * GetStoreId reads it, asking singly for what is not there.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/AdministrativePostProcessorFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/AdministrativeNames.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAlternativeAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbOrder8.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbWorld.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/Database/ObjectDb/dbException.h"
#include "Projects/Database/ObjectDb/dbTable.h"
#include "Projects/PermanentStorage/PermStorInterface/Country/PSTCountryAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/PermanentStorage.h"
#include "Projects/QVXCreator/Import/GeocodingFI/CityCentreCandidate.h"
#include "Projects/QVXCreator/Timing/ProgressXlog.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace {

const char* const kAdministrativePostProcessorFISource = "AdministrativePostProcessorFI";
const uint32_t kCode = 0x10000001;

// A progress log of the steps: a line every 5 percent, or after 1800 seconds.
void StartProgress(ProgressXlog& progress, const char* text, int32_t total)
{
    progress.SetText(ZtString(text));
    progress.Start(total, 5, 1800);
}

// The text and language of a stored string.
void ReadString(dbReference<DbString> string, ZtString& text, uint8_t& language)
{
    dbCursor<DbString> strings;
    const DbString* record = strings.at(string);
    text = DbTextToZt(record->m_text);
    language = record->m_languageCode;
}

} // namespace

AdministrativePostProcessorFI::AdministrativePostProcessorFI() = default;

AdministrativePostProcessorFI::~AdministrativePostProcessorFI() = default;

// Each call that finds no agent raises the assertion again, so a caller that wants to pass over a
// missing agent quietly has to look it up itself, as AskStoreIds does.
PSTCountryAgent* AdministrativePostProcessorFI::GetCountryAgent() const
{
    PSTCountryAgent* agent = m_permanentStore != nullptr ? m_permanentStore->GetCountryAgent() : nullptr;
    if (agent == nullptr)
        WK_ASSERTION_FAILED();
    return agent;
}

namespace {

// Two fixed units stand in front of the text, the kind and the language, so equal texts of
// different kind or language never share an entry. The street "Main" in language 3 becomes 's',
// 0x0003, "Main"; the city becomes 'c', 0x0003, "Main".
std::u16string StoreIdKey(bool street, const ZtString& text, uint8_t language)
{
    std::u16string key(1, street ? u's' : u'c');
    key += char16_t(language);
    key += text.ToUtf16();
    return key;
}

} // namespace

void AdministrativePostProcessorFI::AskStoreIds(
    bool street, uint32_t countryId, const std::vector<std::pair<ZtString, uint8_t>>& names)
{
    // The keys carry no country, so the cache must be emptied as soon as another country id comes
    // in; otherwise an equal name would get the id of the country before.
    if (countryId != m_storeIdCountry) {
        m_storeIds.clear();
        m_storeIdCountry = countryId;
    }
    // Looked up directly and not through GetCountryAgent, which would report the missing agent
    // here and once more in the GetStoreId calls that follow.
    PSTCountryAgent* agent = m_permanentStore != nullptr ? m_permanentStore->GetCountryAgent() : nullptr;
    if (agent == nullptr)
        return;
    std::vector<ZtString> texts;
    std::vector<uint32_t> languages;
    std::vector<std::u16string> keys;
    std::unordered_set<std::u16string> asked;
    for (const auto& name : names) {
        std::u16string key = StoreIdKey(street, name.first, name.second);
        // Drops names whose id is kept already and repeats within this list. With B cached, the
        // names A, B, A send a single question for A. The set takes its own copy of the key, which
        // is why the key can still be moved into keys below.
        if (m_storeIds.count(key) != 0 || !asked.insert(key).second)
            continue;
        texts.push_back(name.first);
        languages.push_back(name.second);
        keys.push_back(std::move(key));
    }
    if (texts.empty())
        return;
    std::vector<uint32_t> ids;
    if (street)
        agent->GetStreetNameIds(countryId, texts, languages, ids);
    else
        agent->GetCityNameIds(countryId, texts, languages, ids);
    // ids[i] answers keys[i], so texts, languages and keys must grow together. If fewer ids than
    // names come back, the rest stay out of the cache and GetStoreId asks for them one by one.
    for (size_t i = 0; i < keys.size() && i < ids.size(); i++)
        m_storeIds.emplace(keys[i], ids[i]);
}

uint32_t AdministrativePostProcessorFI::GetStoreId(
    bool street, uint32_t countryId, const ZtString& text, uint8_t language)
{
    // Repeated from AskStoreIds because this method can also be called without a bulk request
    // before it.
    if (countryId != m_storeIdCountry) {
        m_storeIds.clear();
        m_storeIdCountry = countryId;
    }
    const std::u16string key = StoreIdKey(street, text, language);
    const auto known = m_storeIds.find(key);
    if (known != m_storeIds.end())
        return known->second;
    // The 0 returned without an agent is not cached, so the next call looks for the agent again
    // and reports again. An id that the agent did return is kept whatever its value.
    PSTCountryAgent* agent = GetCountryAgent();
    if (agent == nullptr)
        return 0;
    const uint32_t id
        = street ? agent->GetStreetNameId(countryId, text, language) : agent->GetCityNameId(countryId, text, language);
    m_storeIds.emplace(key, id);
    return id;
}

void AdministrativePostProcessorFI::ForEachCountry(const char* source, int32_t worldLine, int32_t countryLine,
    int32_t nameLine, const std::function<void(dbReference<DbAdministrative>, const DbCountryCode&)>& handle)
{
    // The list is taken out in a block of its own, so the cursor on the world table is closed
    // before a handler runs and starts writing.
    dbArray<dbReference<DbAdministrative>> countries;
    {
        dbCursor<DbWorld> worlds;
        const int count = worlds.select();
        // Any count but one is reported, yet only an empty table ends the walk; with several
        // records the one the cursor stands on after the selection is used.
        if (count != 1)
            AssertionFailed(source, worldLine);
        if (count == 0)
            return;
        countries = worlds->m_countries;
    }
    // Ties the flag and the kept routing network to the walk. The destructor also runs when a
    // handler throws, so a later SetMinorIds call outside the walk cannot meet a network left over
    // from this one.
    struct LoopScope {
        explicit LoopScope(AdministrativePostProcessorFI& processor)
            : m_processor(processor)
        {
            m_processor.m_inCountryLoop = true;
        }
        ~LoopScope()
        {
            m_processor.m_inCountryLoop = false;
            m_processor.m_minorIdNetwork.reset();
        }
        AdministrativePostProcessorFI& m_processor;
    } scope(*this);
    for (const dbReference<DbAdministrative>& country : countries) {
        dbCursor<DbAdministrative> areas;
        const DbAdministrative* area = areas.at(country);
        if (!area->IsCountry()) {
            AssertionFailed(source, countryLine);
            continue;
        }
        // Reported only: the country is still handled, and its name is logged as an empty text.
        if (area->m_names.empty())
            AssertionFailed(source, nameLine);
        const ZtString name = FirstName(*area);
        const dbReference<DbCountryCode> codeRef = DbAdministrative::GetCountryCodeRecord(country);
        // A copy, so the handler gets the code without a cursor being open on it. A country
        // without a code record is handed on with a default-constructed one.
        DbCountryCode code;
        if (!codeRef.isNull()) {
            dbCursor<DbCountryCode> codes;
            code = *codes.at(codeRef);
        }
        GetLogger()->Print(kCode, "PostProcessing Country:%s", name.ToLatin1().GetConstData());
        handle(country, code);
    }
}

void AdministrativePostProcessorFI::RunCommonSteps(dbReference<DbAdministrative> country, bool order8Level)
{
    // Both rectangle steps must come before SetMissingCityCentres, which takes the middle and the
    // search radius from m_rect.
    SetOrder8Rectangles(country);
    SetAlternativeRectangles(country);
    // One write a street for both ids: the street's row rewritten costs the same whatever field
    // changes. bench/region_compile, 10^5 (callgrind): the post-processing 558.9 -> 534.0 M
    // instructions, the compile 17,675.2 -> 17,650.5 M.
    const StreetMajorIds majorIds = FindMajorIds(country);
    // The ids are passed by pointer and stay owned here; they have to live until this call
    // returns.
    WriteMinorIds(country, order8Level, &majorIds);
    SetNameIds(country);
    SetMissingCityCentres(country);
}

void AdministrativePostProcessorFI::InheritOrder8CityCentres(dbReference<DbAdministrative> country)
{
    // Stays false when there is no configuration record, and the whole step is then left out.
    bool longHaul = false;
    {
        dbCursor<DbClusterConfig> configs;
        const int count = configs.select();
        if (count != 1)
            AssertionFailed(kAdministrativePostProcessorFISource, 140);
        longHaul = count > 0 && configs->m_longHaul;
    }
    if (!longHaul)
        return;
    dbCursor<DbAdministrative> areas;
    dbArray<dbReference<DbAdministrative>> order8s;
    areas.at(country)->CollectOrder8Descendants(order8s);
    dbCursor<DbAdministrative> descendants(dbCursorForUpdate);
    for (const dbReference<DbAdministrative>& order8 : order8s) {
        // Copied by value, so the centre remains at hand while the second cursor moves through the
        // areas below and writes them.
        const DbAdministrative order8Record = *areas.at(order8);
        if (!order8Record.m_cityCenterValid)
            continue;
        dbArray<dbReference<DbAdministrative>> below;
        order8Record.CollectAllDescendants(below);
        for (const dbReference<DbAdministrative>& area : below) {
            DbAdministrative* record = descendants.at(area);
            // The flag alone decides: a centre with coordinates but without the flag is
            // overwritten by the order-8 area's.
            if (record->m_cityCenterValid)
                continue;
            record->m_cityCenter = order8Record.m_cityCenter;
            descendants.update();
        }
    }
}

dbArray<dbReference<DbSmallestUnit>> AdministrativePostProcessorFI::UnitsOf(dbReference<DbAdministrative> area)
{
    dbArray<dbReference<DbSmallestUnit>> units;
    dbCursor<DbAdministrative> areas;
    const DbAdministrative record = *areas.at(area);
    record.CollectSmallestUnits(area, units);
    return units;
}

dbRectangle AdministrativePostProcessorFI::UnitedRectangle(const dbArray<dbReference<DbSmallestUnit>>& units)
{
    dbRectangle united;
    dbCursor<DbSmallestUnit> unitRecords;
    // Loads just this field of each unit, since country-level lists can be long. Code added here
    // that reads another field must name it in this list too.
    unitRecords.setFields("m_boundingRect");
    for (const dbReference<DbSmallestUnit>& unit : units) {
        const dbRectangle& rect = unitRecords.at(unit)->m_boundingRect;
        if (united == dbRectangle()) {
            united = rect;
            continue;
        }
        // Lower corners take the minimum, upper corners the maximum. Units spanning (10, 10) to
        // (20, 20) and (5, 15) to (18, 30) give (5, 10) to (20, 30). An empty list never gets here
        // and returns the default rectangle.
        for (int corner : { dbRectangle::minX, dbRectangle::minY })
            united.boundary[corner] = std::min(united.boundary[corner], rect.boundary[corner]);
        for (int corner : { dbRectangle::maxX, dbRectangle::maxY })
            united.boundary[corner] = std::max(united.boundary[corner], rect.boundary[corner]);
    }
    return united;
}

void AdministrativePostProcessorFI::SetOrder8Rectangles(dbReference<DbAdministrative> country)
{
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    dbArray<dbReference<DbAdministrative>> order8s;
    areas.at(country)->CollectOrder8Descendants(order8s);
    dbCursor<DbOrder8> markers(dbCursorForUpdate);
    for (const dbReference<DbAdministrative>& order8 : order8s) {
        // Collected once and used twice, for the rectangle of the area and for the export zone of
        // its marker.
        const dbArray<dbReference<DbSmallestUnit>> units = UnitsOf(order8);
        DbAdministrative* record = areas.at(order8);
        record->m_rect = UnitedRectangle(units);
        const dbReference<DbOrder8> marker = record->m_order8;
        // The update has to come before the cursor is moved by the next at(), since the cursor
        // works on one record at a time and the new rectangle would be lost.
        areas.update();
        markers.at(marker)->ComputeExportZone(units);
        markers.update();

        dbArray<dbReference<DbAdministrative>> below;
        areas.at(order8)->CollectAllDescendants(below);
        for (const dbReference<DbAdministrative>& area : below) {
            // Worked out before the cursor moves to the area. Each lower area unites the units of
            // its own subtree; it gets no export zone, as that belongs to the order-8 marker.
            const dbRectangle rect = UnitedRectangle(UnitsOf(area));
            areas.at(area)->m_rect = rect;
            areas.update();
        }
    }
}

void AdministrativePostProcessorFI::SetAlternativeRectangles(dbReference<DbAdministrative> country)
{
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    dbArray<dbReference<DbAdministrative>> alternatives;
    areas.at(country)->CollectAlternativeDescendants(alternatives);
    dbCursor<DbAlternativeAdministrative> markers(dbCursorForUpdate);
    for (const dbReference<DbAdministrative>& alternative : alternatives) {
        DbAdministrative* record = areas.at(alternative);
        // Taken from the area's own list and not from a walk of its subtree, so units added
        // through AddSmallestUnits must have been written back with the area before this step
        // runs.
        const dbArray<dbReference<DbSmallestUnit>> units = record->m_smallestUnits;
        record->m_rect = UnitedRectangle(units);
        const dbReference<DbAlternativeAdministrative> marker = record->m_alternativeAdministrative;
        areas.update();
        markers.at(marker)->ComputeExportZone(units);
        markers.update();
    }
}

dbTable& AdministrativePostProcessorFI::StreetTable()
{
    return tableOf<DbStreet>();
}

// The map holds the position plus one, which leaves 0 free to mean "none" in PlaceOf. Adding (70,
// 5), (80, 6) and (70, 9) leaves the streets 70, 80 with the ids 9, 6: a repeat replaces the id
// and keeps the first position.
void AdministrativePostProcessorFI::StreetMajorIds::Add(oid_t street, int32_t id)
{
    if (const uint32_t* place = m_places.Find(street)) {
        m_ids[*place - 1] = id;
        return;
    }
    m_streets.push_back(street);
    m_ids.push_back(id);
    m_places.Add(street, static_cast<uint32_t>(m_streets.size()));
}

AdministrativePostProcessorFI::StreetMajorIds AdministrativePostProcessorFI::FindMajorIds(
    dbReference<DbAdministrative> country)
{
    uint32_t countryId = 0;
    {
        dbCursor<DbAdministrative> areas;
        dbCursor<DbCountry> countries;
        countryId = countries.at(areas.at(country)->m_country)->m_countryCode;
    }
    const dbArray<dbReference<DbSmallestUnit>> units = UnitsOf(country);
    dbCursor<DbSmallestUnit> unitRecords;
    unitRecords.setFields("m_streets");
    // The names of the units' streets, in order, read once: asked of the store at once, then each
    // street's id taken (its name read again took a street and a string read each).
    std::vector<std::pair<ZtString, uint8_t>> names;
    std::vector<oid_t> named; // the street of each of names
    std::vector<size_t> unitEnds; // in names, of each unit
    {
        dbCursor<DbStreet> streetNames;
        streetNames.setFields("m_name");
        for (size_t i = 0; i < units.length(); i++) {
            const dbArray<dbReference<DbStreet>> unitStreets = unitRecords.at(units[i])->m_streets;
            for (const dbReference<DbStreet>& street : unitStreets) {
                names.emplace_back();
                ReadString(streetNames.at(street)->m_name, names.back().first, names.back().second);
                named.push_back(street.getOid());
            }
            // A running total, so a unit without streets repeats the end before it: units with 2,
            // 0 and 3 streets give 2, 2, 5.
            unitEnds.push_back(names.size());
        }
        AskStoreIds(true, countryId, names);
    }
    ProgressXlog progress(kCode);
    StartProgress(progress, "Setting Major IDs", static_cast<int32_t>(units.length()));
    StreetMajorIds majorIds;
    size_t k = 0;
    for (size_t i = 0; i < units.length(); i++) {
        // k runs on across the units and is never reset, so each entry of names is visited once,
        // in the order it was asked for. The ends serve the progress log, which counts units and
        // not names.
        for (; k < unitEnds[i]; k++)
            majorIds.Add(named[k], static_cast<int32_t>(GetStoreId(true, countryId, names[k].first, names[k].second)));
        progress.Step(static_cast<int32_t>(i), false);
    }
    return majorIds;
}

void AdministrativePostProcessorFI::SetMajorIds(dbReference<DbAdministrative> country)
{
    const StreetMajorIds majorIds = FindMajorIds(country);
    // The id written alone: a street read and written whole took its edge list through both.
    dbTable& table = StreetTable();
    const dbProjection& majorId = table.projection("m_major_id");
    // One scratch record serves all writes. Only m_major_id goes through the projection, so the
    // default values of its other fields do not reach the table.
    DbStreet written;
    for (uint32_t i = 0; i < majorIds.Size(); i++) {
        written.m_major_id = majorIds.Id(i);
        table.update(majorIds.Street(i), &written, majorId);
    }
}

void AdministrativePostProcessorFI::SetNameIds(dbReference<DbAdministrative> country)
{
    const dbReference<DbCountryCode> codeRef = DbAdministrative::GetCountryCodeRecord(country);
    // Without a country code record the names are asked for under country id 0.
    uint32_t countryId = 0;
    if (!codeRef.isNull()) {
        dbCursor<DbCountryCode> codes;
        countryId = codes.at(codeRef)->m_id;
    }
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    // Changes all names of the area in the cursor's record and writes them with one update. It
    // moves the shared cursor, so no pointer obtained from areas may be used after a call.
    auto setIds = [&](dbReference<DbAdministrative> area) {
        DbAdministrative* record = areas.at(area);
        for (DbAdministrativeName& name : record->m_names) {
            ZtString text;
            uint8_t language = 0;
            ReadString(name.m_name, text, language);
            name.m_nameId = static_cast<int32_t>(GetStoreId(false, countryId, text, language));
        }
        areas.update();
    };

    dbArray<dbReference<DbAdministrative>> order8s;
    dbArray<dbReference<DbAdministrative>> alternatives;
    {
        const DbAdministrative record = *areas.at(country);
        record.CollectOrder8Descendants(order8s);
        record.CollectAlternativeDescendants(alternatives);
    }
    {
        // The names in the order the loops below ask for them, asked of the store at once.
        std::vector<std::pair<ZtString, uint8_t>> names;
        dbCursor<DbAdministrative> named;
        // More than the names is loaded because CollectAllDescendants is called on records of this
        // cursor as well; a field that walk depends on has to be in the list.
        named.setFields("m_names,m_childs,m_order8,m_alternativeAdministrative");
        auto collect = [&](dbReference<DbAdministrative> area) {
            for (const DbAdministrativeName& name : named.at(area)->m_names) {
                names.emplace_back();
                ReadString(name.m_name, names.back().first, names.back().second);
            }
        };
        // Must visit the areas just as the writing loops below do: an order-8 area, the areas
        // under it, then the next, and the alternative areas last. A new store numbers names in
        // the order asked, so a change to one of the loops belongs in the other too.
        for (size_t i = 0; i < order8s.length(); i++) {
            collect(order8s[i]);
            dbArray<dbReference<DbAdministrative>> below;
            named.at(order8s[i])->CollectAllDescendants(below);
            for (const dbReference<DbAdministrative>& area : below)
                collect(area);
        }
        for (size_t i = 0; i < alternatives.length(); i++)
            collect(alternatives[i]);
        AskStoreIds(false, countryId, names);
    }
    ProgressXlog progress(kCode);
    StartProgress(progress, "Setting Name IDs of Ordernary Administratives", static_cast<int32_t>(order8s.length()));
    for (size_t i = 0; i < order8s.length(); i++) {
        setIds(order8s[i]);
        dbArray<dbReference<DbAdministrative>> below;
        areas.at(order8s[i])->CollectAllDescendants(below);
        for (const dbReference<DbAdministrative>& area : below)
            setIds(area);
        progress.Step(static_cast<int32_t>(i), false);
    }
    // The same progress object starts over with a new total for the second list.
    StartProgress(
        progress, "Setting Name IDs of Alternative Administratives", static_cast<int32_t>(alternatives.length()));
    for (size_t i = 0; i < alternatives.length(); i++) {
        setIds(alternatives[i]);
        progress.Step(static_cast<int32_t>(i), false);
    }
}

void AdministrativePostProcessorFI::SetMissingCityCentres(dbReference<DbAdministrative> country)
{
    dbCursor<DbAdministrative> areas(dbCursorForUpdate);
    dbArray<dbReference<DbAdministrative>> order8s;
    dbArray<dbReference<DbAdministrative>> alternatives;
    {
        const DbAdministrative record = *areas.at(country);
        record.CollectOrder8Descendants(order8s);
        record.CollectAlternativeDescendants(alternatives);
    }
    for (const dbArray<dbReference<DbAdministrative>>* list : { &order8s, &alternatives }) {
        for (const dbReference<DbAdministrative>& area : *list) {
            DbAdministrative* record = areas.at(area);
            // A centre counts as missing only when both coordinates are 0 and the flag is unset.
            // (0, 5) without the flag is kept, and so is (0, 0) with it.
            if (record->m_cityCenter.m_x != 0 || record->m_cityCenter.m_y != 0 || record->m_cityCenterValid)
                continue;
            const dbRectangle rect = record->m_rect;
            // The middle is both the start of the search and the variable that takes its result,
            // so it remains the centre when no edge is found. A rectangle from (0, 0) to (300,
            // 400) starts at (150, 200) and searches up to 500 away.
            DbCoord centre = MiddleOf(rect);
            // The whole diagonal as radius, squared in 64 bits: a 32-bit square would wrap for areas
            // wider than 65535 units and give a far too small search.
            NearestEdgeOnAnyLayer(centre, DiagonalLength(rect), centre);
            record->m_cityCenter = centre;
            areas.update();
        }
    }
}

void AdministrativePostProcessorFI::SplitOfficialCodeHierarchy(const ZtString& text, ZtStringArray& parts)
{
    ZtStringArray pieces;
    text.Split(ZtChar(';'), pieces, ZtString::SkipEmptyParts, 1);
    for (int32_t i = 0; i < pieces.GetSize(); i++) {
        const ZtString piece = pieces[i].Trimmed();
        // Splitting drops pieces that are empty from the start; this test drops those that held
        // nothing but blanks. "12; ;034 " yields "12" and "034".
        if (!piece.IsEmpty())
            parts.Add(piece);
    }
}

void AdministrativePostProcessorFI::AddSmallestUnits(
    DbAdministrative& area, dbReference<DbAdministrative> self, const dbArray<dbReference<DbSmallestUnit>>& units)
{
    dbCursor<DbSmallestUnit> unitRecords(dbCursorForUpdate);
    for (const dbReference<DbSmallestUnit>& unit : units) {
        // Looks in the area's growing list, so it catches units listed before the call as well as
        // repeats within units.
        if (dbArrayIndexOf(area.m_smallestUnits, unit) >= 0)
            continue;
        area.m_smallestUnits.append(unit);
        // Keeps both directions of the link in step. This side is stored at once, the area's side
        // only by the caller; if the caller does not write the area, the unit refers to an area
        // that does not list it.
        unitRecords.at(unit)->m_altAdmins.append(self);
        unitRecords.update();
    }
}

// The bit is set on the unsigned pattern and the result read as signed: 12345 becomes 2147495993,
// which less 4294967296 is -2147471303. A code that has the bit already comes out unchanged.
ZtString AdministrativePostProcessorFI::MarkedCode(int32_t officialCode)
{
    return ZtString::FromNumber(static_cast<int32_t>(static_cast<uint32_t>(officialCode) | 0x80000000u));
}

ZtString AdministrativePostProcessorFI::FirstName(const DbAdministrative& area)
{
    std::u16string text;
    FirstNameText(area, text);
    return DbTextToZt(text.c_str());
}

// Opens a cursor of its own, so a caller's cursor stays on its record.
ZtString AdministrativePostProcessorFI::FirstName(dbReference<DbAdministrative> area)
{
    dbCursor<DbAdministrative> areas;
    return FirstName(*areas.at(area));
}

// Matches the stored text as a whole, without the trimming of SplitOfficialCodeHierarchy, so
// "12;3" does not find "12; 3". The result holds references only, several if areas share a
// hierarchy and none if nothing matches; the caller reads the records through its own cursor.
dbArray<dbReference<DbAdministrative>> AdministrativePostProcessorFI::FindByHierarchy(const ZtString& hierarchy)
{
    dbArray<dbReference<DbAdministrative>> found;
    dbCursor<DbAdministrative> areas;
    areas.setFields("");
    areas.selectByKey("m_officialCodeHierarchy", hierarchy.ToUtf16());
    areas.toArray(found);
    return found;
}
