/*
 * Turns source names into DbString and DbPhonemData records and ties them together in DbRoadName
 * records. Both WriteRoadName overloads split their route numbers into parallel lists and hand
 * over to WriteRoadNameRecord, which sends each name through WriteName. WriteName answers from the
 * last name, then from the cache, and inserts a record only when both miss. The caches, the
 * language codes by object id and the reused flag lists are shared state, so a writer works on one
 * road name at a time. The databases must be open before construction, because the NAVTEQ decision
 * is taken once there.
 */
#include "Projects/QVXCreator/Import/GeocodingFI/NameWriterFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbRoadName.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/GDFConfig/DbGDFConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/DatabaseInterface/ProDatabase.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/GeocodingFI/JoinWithBlank.h"
#include "Projects/QVXCreator/Import/GeocodingFI/RoadElemGeocodingInfoFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameCaseNormalization.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <string>
#include <utility>

namespace {

constexpr uint32_t kCacheBuckets = 1000000;

// The length is passed along, so the copy does not depend on finding a terminator.
std::u16string Units(const ZtString& text)
{
    return std::u16string(text.ToUtf16(), text.GetLength());
}

// Reads the decision of the constructor: capital marks and case for NAVTEQ-family data.
bool IsNavteqFormatData()
{
    // Tested before the cursor is opened, since a select needs an open database; a closed one
    // simply means no NAVTEQ treatment.
    if (!ProDatabase::GetClusterDatabase().isOpen())
        return false;
    dbCursor<DbClusterConfig> cursor;
    cursor.select();
    // Only the first configuration record is looked at. A missing record, a null file name and an
    // empty one all count as no GDF database, and the null test has to precede the look at the
    // first character.
    const DbClusterConfig* config = cursor.get();
    if (config == nullptr || config->m_gdfDbFile == nullptr || config->m_gdfDbFile[0] == 0)
        return false;
    // The GDF database's supplier; a run without it open has no source names to write.
    return ProDatabase::GetGDFDatabase().isOpen() && DbGDFConfig::IsNavteqFormat();
}

} // namespace

// Only the text enters the hash, so names that differ just in language, phoneme or country share a
// bucket and are told apart by comparison. For "A7" the steps are 0 * 33 + 65 = 65, then 65 * 33 +
// 55 = 2200.
uint32_t HashKey(const GDFName& name)
{
    // The units are read in place, each taken as its Latin-1 byte ('?' outside Latin-1, as the
    // conversion gives): a byte array made of the text cost more than the rest of a cached look-up.
    const ZtString text = name.GetText();
    const char16_t* units = text.ToUtf16();
    uint32_t hash = 0;
    for (int32_t i = 0, size = text.GetLength(); i < size; i++) {
        const char byte = units[i] > 0xFF ? '?' : static_cast<char>(units[i]);
        // The byte is widened as a signed value and then made unsigned: 0xC4 counts as -60, and
        // the sum wraps modulo 2^32 without signed overflow.
        hash = hash * 33 + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(byte)));
    }
    return hash;
}

NameWriterFI::NameWriterFI()
    : m_cache(nullptr, 10, kCacheBuckets)
{
    // Both switches take the same answer and keep it for the writer's lifetime; a database opened
    // later does not change them.
    m_normalizeCase = m_processCapitalMarks = IsNavteqFormatData();
}

NameWriterFI::~NameWriterFI() = default;

ZtString NameWriterFI::ApplyCapitalMarks(const ZtString& text)
{
    const int32_t opening = text.Count(ZtChar('{'));
    const int32_t closing = text.Count(ZtChar('}'));
    // Only the counts are compared, not the order or nesting of the braces. Text without braces,
    // the common way out, returns before any buffer is made.
    if ((opening == 0 && closing == 0) || opening != closing)
        return text;
    const std::u16string units = Units(text);
    std::u16string out;
    out.reserve(units.size());
    for (size_t i = 0; i < units.size(); i++) {
        const char16_t c = units[i];
        if (c == u'{' || c == u'}')
            continue;
        // The mark is looked for in the input, because the brace never reaches out. In
        // "{o}'{n}eil" the o and the n each follow an opening brace, which gives "O'Neil".
        const bool afterMark = i > 0 && units[i - 1] == u'{';
        out += afterMark ? ZtChar(static_cast<uint16_t>(c)).ToUpper().Unicode() : c;
    }
    return ZtString::FromUtf16(out.data(), static_cast<int32_t>(out.size()));
}

uint8_t NameWriterFI::GetCompassDirection(const ZtString& direction)
{
    if (direction.IsEmpty())
        return 4;
    // Only the first character decides, and only in upper case: "NW" gives 0 like "N", while "n"
    // falls through to the warning.
    switch (direction.GetAt(0).Unicode()) {
    case 'N':
        return 0;
    case 'E':
        return 1;
    case 'S':
        return 2;
    case 'W':
    case 'O':
        return 3;
    default:
        break;
    }
    const ZtByteArray latin1 = direction.ToLatin1();
    GetLogger()->Print(0x10000100, "Warning: Unknown Route Direction %s", latin1.GetConstData());
    return 4;
}

// A miss runs in a fixed order: capital marks, language id, case, phoneme record, DbString record,
// then the cache entries. Later steps use what the earlier ones produced.
dbReference<DbString> NameWriterFI::WriteName(const GDFName& name, uint8_t countryCode, uint8_t& flag)
{
    // The country code is part of the key of a name made from values; a stored source name is the
    // same name in every country.
    m_writtenNames++;
    // The walk writes an edge's name for its street and again for its road name, and the edges of
    // a street come one after another: the name made from values given last is answered without
    // making its key and looking it up (see m_last).
    if (m_last.valid && !name.IsReference() && m_last.country == countryCode && m_last.name == name) {
        flag = m_last.entry.flag;
        return dbReference<DbString>(m_last.entry.reference);
    }
    // A stored name is its own key, whatever the country, so its record keeps the country code of
    // the call that first wrote it. A name made from values is rebuilt with countryCode, so the
    // same text in two countries gives two keys and two records.
    const GDFName key = name.IsReference() ? name
                                           : GDFName(name.GetText(), name.GetLanguageCode(), name.GetTransliteration(),
                                               name.GetPhoneme(), name.GetPhonemeLanguage(), countryCode);
    CacheEntry cached;
    // A hit needs no entry in m_languages: that was made together with the cache entry, and
    // ClearCache drops both.
    if (m_cache.Lookup(key, cached)) {
        if (!name.IsReference())
            Remember(name, countryCode, cached);
        flag = cached.flag;
        return dbReference<DbString>(cached.reference);
    }

    // The key holds the name's values (a stored name is read once, for the key).
    ZtString text = key.GetText();
    ZtString transliteration = key.GetTransliteration();
    // The marks are applied before the case step, so that NormalizeNameCase sees the text with its
    // balanced braces already gone.
    if (m_processCapitalMarks) {
        text = ApplyCapitalMarks(text);
        transliteration = ApplyCapitalMarks(transliteration);
    }
    uint8_t languageFlag = 0;
    // Fetched even without case normalisation, as the record and the cache entry need the id and
    // the flag.
    const uint8_t languageId = GetLanguageId(key.GetLanguageCode(), languageFlag);
    if (m_normalizeCase) {
        NormalizeNameCase(text, languageId);
        NormalizeNameCase(transliteration, languageId);
    }

    // Stays a null reference for a name without phoneme text. Otherwise the phoneme record is
    // inserted first, because the DbString stores its reference.
    dbReference<DbPhonemData> phoneme;
    const ZtString phonemeText = key.GetPhoneme();
    if (!phonemeText.IsEmpty()) {
        uint8_t phonemeFlag = 0;
        const uint8_t phonemeLanguage = GetLanguageId(key.GetPhonemeLanguage(), phonemeFlag);
        // A language id of 128 or more is reported, yet the phoneme is still written with it.
        if (phonemeLanguage >= 128)
            AssertionFailed("NameWriterFI", 233);
        const std::u16string phonemeUnits = Units(phonemeText);
        phoneme = insert(DbPhonemData(phonemeUnits.c_str(), phonemeLanguage));
    }

    // Named locals keep the buffers alive until the insert below is done; the pointers given to
    // DbString point into them.
    const std::u16string textUnits = Units(text);
    const std::u16string transliterationUnits = Units(transliteration);
    DbString string(textUnits.c_str(), transliterationUnits.c_str(), languageId, countryCode);
    string.m_phonem = phoneme;
    const dbReference<DbString> reference = insert(string);

    // Cached only after the insert has succeeded: if it throws, no entry refers to a record that
    // was not written.
    CacheEntry entry;
    entry.reference = reference.getOid();
    entry.flag = languageFlag;
    m_cache[key] = entry;
    m_languages[entry.reference] = languageId;
    // A stored name's key equals, text for text, the keys of the names made from values that
    // match it: another entry now stands in their buckets, and the remembered name is looked up
    // again.
    if (name.IsReference())
        m_last.valid = false;
    else
        Remember(name, countryCode, entry);
    flag = languageFlag;
    return reference;
}

void NameWriterFI::Remember(const GDFName& name, uint8_t countryCode, const CacheEntry& entry)
{
    // The name is copied only when it differs from the remembered one; country and entry are cheap
    // and are set each time.
    if (!m_last.valid || m_last.country != countryCode || !(m_last.name == name))
        m_last.name = name;
    m_last.country = countryCode;
    m_last.entry = entry;
    m_last.valid = true;
}

// Gives one reference per name, in the same order; a repeated name repeats its reference. The
// variant flags are discarded.
dbArray<dbReference<DbString>> NameWriterFI::WriteNameList(const WkArrayExtL<GDFName>& names, uint8_t countryCode)
{
    dbArray<dbReference<DbString>> references;
    uint8_t flag = 0;
    for (int32_t i = 0; i < names.GetSize(); i++)
        references.append(WriteName(names[i], countryCode, flag));
    return references;
}

// The flags are appended, not replaced, so the caller has to pass an empty list if flag i is to
// belong to reference i.
dbArray<dbReference<DbString>> NameWriterFI::WriteNameListWithFlags(
    const WkArrayExtL<GDFName>& names, uint8_t countryCode, WkArrayExtL<uint8_t>& flags)
{
    dbArray<dbReference<DbString>> references;
    for (int32_t i = 0; i < names.GetSize(); i++) {
        uint8_t flag = 0;
        references.append(WriteName(names[i], countryCode, flag));
        flags.Add(flag);
    }
    return references;
}

void NameWriterFI::PutPreferredLanguageFirst(dbArray<dbReference<DbString>>& references, const GDFName& countryName,
    const WkArrayExtL<uint8_t>& flags, uint8_t languageId)
{
    // Nothing can move in a list of one name, the list of most roads: the country's settings are not
    // looked up for it.
    if (references.length() < 2 && static_cast<size_t>(flags.GetSize()) == references.length())
        return;
    // An id of 0 asks for the country's language; if that is 0 as well, the order stays as
    // written.
    int32_t language = languageId;
    if (language == 0) {
        language
            = RegionalSettingsManagerFI::GetInstance()->GetSettingsByISO3(countryName.GetText())->GetLanguageCode();
        if (language == 0)
            return;
    }
    if (static_cast<size_t>(flags.GetSize()) != references.length())
        AssertionFailed("NameWriterFI", 362);
    for (size_t i = 0; i < references.length(); i++) {
        // After a reported mismatch the loop still runs, and a reference without a flag is treated
        // as having flag 0.
        const uint8_t flag = i < static_cast<size_t>(flags.GetSize()) ? flags[static_cast<int32_t>(i)] : 0;
        const auto written = m_languages.find(references[i].getOid());
        // A cursor only for a name written before the last ClearCache: opening one for each call
        // cost more than the look-ups.
        const uint8_t code
            = written != m_languages.end() ? written->second : dbCursor<DbString>().at(references[i])->m_languageCode;
        // With languages 5, 7, 7, flags 0, 1, 0 and wanted language 7, the second name is passed
        // over for its flag and the third changes places with the first.
        if (code != language || flag != 0)
            continue;
        // The flags are not swapped along, so they no longer match the references afterwards. A
        // match already in front ends the search with nothing moved.
        if (i > 0)
            std::swap(references[0], references[i]);
        return;
    }
}

dbArray<dbReference<DbString>> NameWriterFI::WriteRouteNumberNames(
    const WkArrayExtL<GDFName>& routeNumbers, const WkArrayExtL<GDFName>& directions, uint8_t countryCode)
{
    if (routeNumbers.GetSize() != directions.GetSize())
        AssertionFailed("NameWriterFI", 181);
    dbArray<dbReference<DbString>> references;
    for (int32_t i = 0; i < routeNumbers.GetSize(); i++) {
        const GDFName& number = routeNumbers[i];
        const GDFName direction = i < directions.GetSize() ? directions[i] : GDFName();
        const ZtString text = JoinWithBlank(number.GetText(), direction.GetText());
        const ZtString transliteration = JoinWithBlank(number.GetTransliteration(), direction.GetTransliteration());
        // An overlong text is only reported; the name is written in full.
        if (text.GetLength() > 99)
            AssertionFailed("NameWriterFI", 185);
        uint8_t flag = 0;
        // Language and phoneme come from the number alone. The country is left at 0 here because
        // WriteName puts countryCode into the key.
        const GDFName name(
            text, number.GetLanguageCode(), transliteration, number.GetPhoneme(), number.GetPhonemeLanguage(), 0);
        references.append(WriteName(name, countryCode, flag));
    }
    return references;
}

uint8_t NameWriterFI::GetCountryId(const ZtString& iso3Code)
{
    std::u16string key = Units(iso3Code);
    const auto known = m_countryIds.find(key);
    if (known != m_countryIds.end())
        return known->second;
    uint8_t id = 0;
    // A code not found is looked up again, with its report, as at every call before.
    if (DbCountryCode::FindIdByISO3Code(iso3Code, id) != DbCountryCode::Found)
        return DbCountryCode::GetIdByISO3Code(iso3Code);
    // Only codes that were found are kept, so a failed look-up never fixes an id for later calls.
    m_countryIds.emplace(std::move(key), id);
    return id;
}

uint8_t NameWriterFI::GetCountryId(const char16_t* iso3Code)
{
    const auto known = m_countryIds.find(iso3Code != nullptr ? iso3Code : u"");
    if (known != m_countryIds.end())
        return known->second;
    // On a miss the other overload does the look-up and stores the id, which the next call here
    // then finds directly.
    return GetCountryId(DbTextToZt(iso3Code));
}

dbReference<DbRoadName> NameWriterFI::WriteRoadName(const RoadNameSource& source)
{
    DbRoadName road;
    road.m_streets = source.m_streets;
    road.m_smallestUnits = source.m_smallestUnits;
    WkArrayExtL<GDFName> numbers;
    WkArrayExtL<GDFName> directions;
    WkArrayExtL<uint8_t> types;
    // One entry is spread over three lists at the same index, the form in which
    // WriteRoadNameRecord reorders them and joins number with direction.
    for (int32_t i = 0; i < source.m_routeNumbers.GetSize(); i++) {
        const RoadNameRouteNumber& entry = source.m_routeNumbers[i];
        numbers.Add(entry.m_number);
        directions.Add(entry.m_direction);
        types.Add(entry.m_type);
    }
    return WriteRoadNameRecord(road, source.m_officialNames, source.m_alternateNames, source.m_additionalInfoNames,
        source.m_countryName, source.m_exitNumber, source.m_preferredLanguage, numbers, directions, types);
}

dbReference<DbRoadName> NameWriterFI::WriteRoadName(
    const RoadElemGeocodingInfoFI& roadElement, dbInsertBatch<DbRoadName>* batch)
{
    // The element's lists are read in place: a RoadNameSource copied of them cost 1.9 k
    // instructions an edge (the geocoding stage writes one road name for each).
    DbRoadName road;
    for (int32_t i = 0; i < roadElement.m_streets.GetSize(); i++)
        road.m_streets.append(roadElement.m_streets[i]);
    for (int32_t i = 0; i < roadElement.m_unitsWithoutStreet.GetSize(); i++)
        road.m_smallestUnits.append(roadElement.m_unitsWithoutStreet[i]);
    WkArrayExtL<GDFName> numbers;
    WkArrayExtL<GDFName> directions;
    WkArrayExtL<uint8_t> types;
    for (int32_t i = 0; i < roadElement.m_routeNumberInfos.GetSize(); i++) {
        const RouteNumberInfo& info = roadElement.m_routeNumberInfos[i];
        numbers.Add(info.m_name);
        directions.Add(info.m_additionalName);
        // The type is stored in eight bits, and the later ordering compares this narrowed value.
        types.Add(static_cast<uint8_t>(info.m_value));
    }
    return WriteRoadNameRecord(road, roadElement.m_officialNames, roadElement.m_alternateNames,
        roadElement.m_furtherNames, roadElement.m_countryName, roadElement.m_exitNumber,
        static_cast<uint8_t>(roadElement.m_language), numbers, directions, types, batch);
}

// Expects numbers, directions and types of equal length and reorders all three in place, so the
// caller's lists are changed on return. With a batch, road is moved from as well.
dbReference<DbRoadName> NameWriterFI::WriteRoadNameRecord(DbRoadName& road, const WkArrayExtL<GDFName>& officialNames,
    const WkArrayExtL<GDFName>& alternateNames, const WkArrayExtL<GDFName>& additionalInfoNames,
    const GDFName& countryName, const GDFName& exitNumber, uint8_t preferredLanguage, WkArrayExtL<GDFName>& numbers,
    WkArrayExtL<GDFName>& directions, WkArrayExtL<uint8_t>& types, dbInsertBatch<DbRoadName>* batch)
{
    const uint8_t country = GetCountryId(countryName.GetText());

    // Emptied with their buffers kept.
    WkArrayExtL<uint8_t>& officialFlags = m_officialFlags;
    WkArrayExtL<uint8_t>& additionalFlags = m_additionalFlags;
    // Flags left over from the previous road would shift every index, as the list writer only
    // appends.
    officialFlags.SetSizeEx(0, -1, -1);
    additionalFlags.SetSizeEx(0, -1, -1);
    road.m_officialNames = WriteNameListWithFlags(officialNames, country, officialFlags);
    road.m_additionalInfo = WriteNameListWithFlags(additionalInfoNames, country, additionalFlags);
    // Runs after the names are written, since WriteName fills the language codes this step
    // compares. Alternate names are not reordered.
    PutPreferredLanguageFirst(road.m_officialNames, countryName, officialFlags, preferredLanguage);
    PutPreferredLanguageFirst(road.m_additionalInfo, countryName, additionalFlags, preferredLanguage);
    road.m_alternateNames = WriteNameList(alternateNames, country);

    // Route numbers ordered by type, their names, directions and direction codes moved along.
    WkArrayExtL<uint8_t> compass;
    // The codes are taken from the bare direction texts, before those are joined to the numbers.
    for (int32_t i = 0; i < directions.GetSize(); i++)
        compass.Add(GetCompassDirection(directions[i].GetText()));
    const int32_t count = types.GetSize();
    // An exchange sort, meant for short lists: types 3, 1, 2 become 1, 3, 2 in the first pass and
    // 1, 2, 3 in the second. Equal types may change their relative order, as 2a, 2b, 1 becomes 1,
    // 2b, 2a.
    for (int32_t p = 0; p < count; p++) {
        for (int32_t q = p + 1; q < count; q++) {
            if (types[q] < types[p]) {
                std::swap(types[p], types[q]);
                std::swap(compass[p], compass[q]);
                std::swap(numbers[p], numbers[q]);
                std::swap(directions[p], directions[q]);
            }
        }
    }
    for (int32_t i = 1; i < count; i++) {
        if (types[i] < types[i - 1])
            AssertionFailed("NameWriterFI", 488);
    }
    // Written after the sort, so that name, type and compass code at one index of the record
    // describe the same route number.
    road.m_routeNumberNames = WriteRouteNumberNames(numbers, directions, country);
    for (int32_t i = 0; i < count; i++) {
        road.m_routeNumberTypes.append(types[i]);
        road.m_routeNumberCompassDirections.append(compass[i]);
    }

    // Without a text the record keeps its default exit number reference and no empty name is
    // written.
    if (!exitNumber.GetText().IsEmpty()) {
        uint8_t flag = 0;
        road.m_exitNumber = WriteName(exitNumber, country, flag);
    }
    if (batch == nullptr)
        return insert(road);
    // The id is reserved first, because the caller gets the reference back while the row may still
    // be waiting in the batch.
    const dbReference<DbRoadName> reserved = reserveReference<DbRoadName>();
    // road is given away here and must not be read afterwards.
    if (batch->insert(std::move(road), reserved))
        batch->flushStatements();
    return reserved;
}

// Counts distinct cache keys, unlike GetWrittenNameCount, which also counts repeats.
void NameWriterFI::LogCacheSize() const
{
    GetLogger()->Print(0x10000001, "StringMapSize:%d", m_cache.GetCount());
}

// The parts are emptied together because m_last and m_languages describe records by their cache
// entries. Records already in the database stay, so a name given again later is inserted as a new
// record. The count of written names goes on.
void NameWriterFI::ClearCache()
{
    m_cache.RemoveAll();
    m_last.valid = false;
    m_languages.clear();
    m_countryIds.clear();
}
