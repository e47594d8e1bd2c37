/*
 * Turns one administrative area of the database into the shared pieces of its record and into city
 * index entries. SetUp must run first: it copies the area and derives the name options and
 * regional settings that the other methods read. The write methods append to a byte vector owned
 * by the caller and return or take positions in it, and the check methods decode the same bytes
 * and compare them with values loaded again from the database. Problems don't stop the work; they
 * are counted in m_failures, which the caller evaluates at the end.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/AdministrativeExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbTimeZone.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/Common/StringExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/Administratives/SmallestUnitExporter.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingIndexStatistics.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/StringPair.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBHelper.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameIndexWords.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBTimeZone.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <cmath>
#include <set>

namespace {

// Exact text comparison (code unit by code unit) for the per-area sets.
std::u16string Units(const ZtString& text)
{
    // The length is passed explicitly, so the copy doesn't depend on a terminating zero.
    return std::u16string(text.ToUtf16(), static_cast<size_t>(text.GetLength()));
}

// The parts of one DbString and its phoneme record that a name list needs. Writing and checking
// both load names through this type, so they compare like with like.
struct LoadedName {
    ZtString m_text;
    uint8_t m_language = 0;
    bool m_hasPhoneme = false;
    ZtString m_phoneme;
    uint8_t m_phonemeLanguage = 0;
    ZtString m_transliteration;
};

LoadedName LoadName(dbReference<DbString> reference)
{
    dbCursor<DbString> strings;
    const DbString* string = strings.at(reference);
    LoadedName name;
    name.m_text = ZtString(string->m_text);
    name.m_language = string->m_languageCode;
    name.m_transliteration = ZtString(string->m_transliteration);
    // Without a phoneme record m_hasPhoneme stays false, and the writer then stores an empty
    // phoneme with language 0.
    if (!string->m_phonem.isNull()) {
        dbCursor<DbPhonemData> phonemes;
        const DbPhonemData* phoneme = phonemes.at(string->m_phonem);
        name.m_hasPhoneme = true;
        name.m_phoneme = ZtString(phoneme->m_phonem);
        name.m_phonemeLanguage = phoneme->m_languageCode;
    }
    return name;
}

OnBTimeZoneRule Rule(const DbTimeZoneDate& date)
{
    OnBTimeZoneRule rule;
    rule.m_type = date.m_type;
    rule.m_month = date.m_month;
    rule.m_day = date.m_day;
    rule.m_dayOfWeek = date.m_dayOfWeek;
    rule.m_hour = date.m_hour;
    return rule;
}

OnBTimeZoneValues ZoneValues(dbReference<DbTimeZone> reference)
{
    OnBTimeZoneValues values;
    // A null reference leaves the default values, without the m_present mark that is set for a
    // real zone.
    if (reference.isNull())
        return values;
    dbCursor<DbTimeZone> zones;
    const DbTimeZone* zone = zones.at(reference);
    values.m_present = true;
    values.m_offset = zone->m_timeOffset;
    values.m_hasDST = zone->m_hasDST;
    values.m_start = Rule(zone->m_fromDate);
    values.m_end = Rule(zone->m_toDate);
    return values;
}

} // namespace

void AdministrativeExporter::Fail(int32_t line)
{
    // Reporting doesn't end the calling method by itself, so one record can collect several
    // failures.
    AssertionFailed(__FILE__, line);
    m_failures++;
}

void AdministrativeExporter::SetUp(
    OnBFormatConfigSet* formatConfig, dbReference<DbAdministrative> area, const OnBAdministrativeClusterHeader& header)
{
    m_formatConfig = formatConfig;
    m_reference = area;
    dbCursor<DbAdministrative> areas;
    // The area is copied, so the other methods can use m_area after this cursor is gone.
    m_area = *areas.at(area);
    m_header = header;
    // Starts from default options, so nothing of an earlier area's settings remains. m_failures is
    // not reset here.
    m_options = OnBNameListOptions();
    m_options.m_withLanguageCodes = header.m_withLanguageCodes;
    m_options.m_nameEncoding = header.m_nameEncoding;
    m_options.m_withPhonemes = header.m_withPhonemes;
    m_options.m_withPhonemeLanguageCodes = header.m_withPhonemeLanguageCodes;
    if (formatConfig != nullptr) {
        m_options.m_alternativeNameEncoding = formatConfig->GetSharedConfig()->m_key161;
        m_options.m_phonemeEncoding = formatConfig->GetSharedConfig()->m_key162;
    }
    m_countryId = DbAdministrative::GetCountryCodeId(area);
    // The settings can be null. Code that uses m_settings has to test for that first.
    m_settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(m_countryId);
}

ZtString AdministrativeExporter::AdornmentSuffix()
{
    if (m_area.m_adornment.length() == 0)
        return ZtString();
    // More than one adornment is reported, but the first is still used. An adornment "North" gives
    // the suffix " (North)".
    if (m_area.m_adornment.length() != 1)
        Fail(__LINE__);
    return ZtString(" (") + LoadName(m_area.m_adornment[0]).m_text + ZtString(")");
}

void AdministrativeExporter::WriteNames(std::vector<uint8_t>& record, uint32_t position)
{
    // Drops everything behind position and keeps one byte for the entry count, which is filled in
    // once the entries are written. Anything that follows the name list must therefore be appended
    // after this call.
    record.resize(position + 1);
    uint32_t count = 0;
    // When the options ask for phonemes, each entry carries the phoneme fields, even a name that
    // has none, because the reader expects the same fields in every entry. The language byte has
    // its top bit set: language 5 is stored as 0x85, a missing phoneme as 0x80.
    auto phoneme = [&](bool has, const ZtString& text, uint8_t language) {
        if (!m_options.m_withPhonemes)
            return;
        if (m_options.m_withPhonemeLanguageCodes)
            record.push_back(static_cast<uint8_t>(0x80 | (has ? language : 0)));
        StringExporter::Append(has ? text : ZtString(), m_options.m_phonemeEncoding, record);
    };
    // With language codes each database name gets its own entry, even if two texts are equal,
    // since the language tells them apart. A transliteration follows its name as a separate entry
    // with bit 7 of the language set: for language 5 the name starts with 0x05 and the
    // transliteration with 0x85.
    if (m_options.m_withLanguageCodes) {
        for (size_t i = 0; i < m_area.m_names.length(); i++) {
            const LoadedName name = LoadName(m_area.m_names[i].m_name);
            // Bit 7 marks transliterations, so only languages 0 to 127 can be stored.
            if (name.m_language >= 128)
                Fail(__LINE__);
            record.push_back(name.m_language & 0x7F);
            StringExporter::Append(name.m_text, m_options.m_nameEncoding, record);
            phoneme(name.m_hasPhoneme, name.m_phoneme, name.m_phonemeLanguage);
            count++;
            if (!name.m_transliteration.IsEmpty()) {
                record.push_back(static_cast<uint8_t>(0x80 | (name.m_language & 0x7F)));
                StringExporter::Append(name.m_transliteration, m_options.m_alternativeNameEncoding, record);
                phoneme(false, ZtString(), 0);
                count++;
            }
        }
    } else {
        const ZtString suffix = AdornmentSuffix();
        std::set<std::u16string> written;
        for (size_t i = 0; i < m_area.m_names.length(); i++) {
            const LoadedName name = LoadName(m_area.m_names[i].m_name);
            // Without language codes equal texts would give entries that can't be told apart, so
            // only the first is written, along with its own phoneme. The suffix is the same for
            // every name and needn't take part in the comparison.
            if (!written.insert(Units(name.m_text)).second)
                continue;
            StringExporter::Append(name.m_text + suffix, m_options.m_nameEncoding, record);
            phoneme(name.m_hasPhoneme, name.m_phoneme, name.m_phonemeLanguage);
            count++;
        }
    }
    // More than 255 entries do not fit the count; the read-back then reports the list.
    if (count > 255)
        Fail(__LINE__);
    record[position] = static_cast<uint8_t>(count);
    // The size that the reader computes from the stored count must cover exactly the bytes written
    // from position to the end of the record.
    if (OnBAdministrativeNameList::GetSize(
            record.data() + position, static_cast<uint32_t>(record.size()) - position, m_options)
        != record.size() - position)
        Fail(__LINE__);
}

bool AdministrativeExporter::CheckNames(const std::vector<uint8_t>& record, uint32_t position)
{
    // Remembers the count on entry, so the result speaks only for this list and not for earlier
    // failures of the record.
    const uint32_t failures = m_failures;
    if (position >= record.size()) {
        Fail(__LINE__);
        return false;
    }
    const uint32_t available = static_cast<uint32_t>(record.size()) - position;
    const uint32_t size = OnBAdministrativeNameList::GetSize(record.data() + position, available, m_options);
    if (size == 0) {
        Fail(__LINE__);
        return false;
    }
    const uint32_t count = record[position];
    uint32_t at = position + 1;
    uint32_t entries = 0;
    // Reads the next entry and compares it; false once the list has no more entries.
    auto check = [&](const ZtString& text, bool transliteration, uint8_t language, bool hasPhoneme,
                     const ZtString& phonemeText, uint8_t phonemeLanguage) {
        OnBNameEntry entry;
        // Bounds the read by the stored count and by the bytes left in the list. After a failure
        // the offset stays where it is, so later names are not compared against a guessed
        // position.
        if (entries >= count
            || !OnBAdministrativeNameList::ReadEntry(record.data() + at, position + size - at, m_options, entry)) {
            Fail(__LINE__);
            return;
        }
        entries++;
        at += entry.m_size;
        // The entry supplies its own text encoding, as names and transliterations can be encoded
        // differently.
        if (OnBHelper::DecodeString(entry.m_text, entry.m_textEncoding) != text)
            Fail(__LINE__);
        if (m_options.m_withLanguageCodes
            && ((entry.m_language & 0x7F) != language || ((entry.m_language & 0x80) != 0) != transliteration))
            Fail(__LINE__);
        if (m_options.m_withPhonemes) {
            const ZtString stored = OnBHelper::DecodeString(entry.m_phoneme, m_options.m_phonemeEncoding);
            if (stored != (hasPhoneme ? phonemeText : ZtString()))
                Fail(__LINE__);
            if (m_options.m_withPhonemeLanguageCodes
                && entry.m_phonemeLanguage != (0x80 | (hasPhoneme ? phonemeLanguage : 0)))
                Fail(__LINE__);
        }
    };
    if (m_options.m_withLanguageCodes) {
        const uint32_t n = static_cast<uint32_t>(m_area.m_names.length());
        // Each name yields one entry, or two with a transliteration, so 3 names allow a count from
        // 3 to 6.
        if (count < n || count > 2 * n)
            Fail(__LINE__);
        // Must visit names and transliterations in the same order as WriteNames, because entries
        // are matched by sequence alone.
        for (size_t i = 0; i < m_area.m_names.length(); i++) {
            const LoadedName name = LoadName(m_area.m_names[i].m_name);
            check(
                name.m_text, false, name.m_language & 0x7F, name.m_hasPhoneme, name.m_phoneme, name.m_phonemeLanguage);
            if (!name.m_transliteration.IsEmpty())
                check(name.m_transliteration, true, name.m_language & 0x7F, false, ZtString(), 0);
        }
    } else {
        const ZtString suffix = AdornmentSuffix();
        // Repeats the writer's duplicate rule. A change to one of the two loops needs the same
        // change in the other.
        std::set<std::u16string> written;
        for (size_t i = 0; i < m_area.m_names.length(); i++) {
            const LoadedName name = LoadName(m_area.m_names[i].m_name);
            if (written.insert(Units(name.m_text)).second)
                check(name.m_text + suffix, false, 0, name.m_hasPhoneme, name.m_phoneme, name.m_phonemeLanguage);
        }
    }
    // Catches what the single comparisons can't see: surplus entries, or bytes of the list that no
    // entry accounts for.
    if (entries != count || at != position + size)
        Fail(__LINE__);
    return m_failures == failures;
}

void AdministrativeExporter::WriteTimeZone(dbReference<DbTimeZone> zone, std::vector<uint8_t>& record)
{
    const std::vector<uint8_t> bytes = OnBTimeZoneWriter::Write(ZoneValues(zone));
    record.insert(record.end(), bytes.begin(), bytes.end());
}

bool AdministrativeExporter::CheckTimeZone(
    dbReference<DbTimeZone> zone, const std::vector<uint8_t>& record, uint32_t position)
{
    OnBTimeZoneValues stored;
    OnBTimeZoneValues expected = ZoneValues(zone);
    // A database rule type beyond 3 is stored as 0.
    for (OnBTimeZoneRule* rule : { &expected.m_start, &expected.m_end })
        if (rule->m_type > 3)
            rule->m_type = 0;
    // The position is tested first, so the reader never gets a pointer behind the record. A read
    // size of 0 means that no time zone could be decoded.
    if (position >= record.size()
        || OnBTimeZone::Read(record.data() + position, static_cast<uint32_t>(record.size()) - position, stored) == 0
        || !(stored == expected)) {
        Fail(__LINE__);
        return false;
    }
    return true;
}

bool AdministrativeExporter::IsCityIndexCandidate() const
{
    dbCursor<DbClusterConfig> configs;
    const int selected = configs.select();
    if (selected != 1)
        WK_ASSERTION_FAILED();
    // Without a configuration record the map counts as not long-haul, so every area is a
    // candidate. The cursor is only read when the selection found something.
    const bool longHaul = selected > 0 && configs->m_longHaul;
    return !longHaul || m_area.m_cityCenterValid;
}

// Maps the population logarithmically to one byte. 1,000 gives 3 * 31.875 = 95.6, stored as 95,
// and 100,000 gives 159. At 10^8 the value reaches 255, and larger populations can exceed the
// byte: 10^9 gives 286, which is stored as 30. Zero and negative values return 0 before the
// logarithm is taken.
uint8_t AdministrativeExporter::PopulationRank(int32_t population)
{
    if (population >= 100000000)
        WK_ASSERTION_FAILED();
    if (population <= 0)
        return 0;
    return static_cast<uint8_t>(static_cast<int32_t>(std::log10(static_cast<double>(population)) * 255 * 0.125));
}

// Splits each distinct name into index words and inserts one item per distinct word, all pointing
// to this area by cluster id and position. Names are taken in database order, so when two names
// share a word, the first one decides its language and ranking fields.
void AdministrativeExporter::AddCityIndexEntries(
    IndexItemCollector<CityIndexItem>& cities, uint8_t countryId, const ZtString& context)
{
    const uint8_t countryLanguage = m_settings != nullptr ? static_cast<uint8_t>(m_settings->GetLanguageCode()) : 0;
    ZtString place = context;
    if (!place.IsEmpty()) {
        ZtStringArray words;
        CreateNameIndexWordsSingle(countryId, countryLanguage, place, false, false, words);
        // Only the first index word of the context is kept. If the context yields no word, place
        // is empty and the items get no tab part.
        place = words.GetSize() > 0 ? words[0] : ZtString();
    }
    if (m_area.m_isAnonymouse || !IsCityIndexCandidate())
        return;
    const uint8_t rank = PopulationRank(m_area.m_population);
    uint32_t clusterId = 0;
    int32_t clusterPosition = 0;
    DbAdministrative::GetClusterPosition(m_reference, clusterId, clusterPosition);
    // The entry fields hold 16 bits. A larger value is reported here and cut by the casts below,
    // so the record has to be given up by the caller.
    if (clusterId > 0xFFFF || clusterPosition < 0 || clusterPosition > 0xFFFF)
        Fail(__LINE__);
    const bool withTails = m_settings == nullptr || !m_settings->IndexesWholeNamesOnly();
    std::set<std::u16string> handled;
    std::set<std::u16string> added;
    for (size_t i = 0; i < m_area.m_names.length(); i++) {
        const dbReference<DbString> reference = m_area.m_names[i].m_name;
        const LoadedName name = LoadName(reference);
        // Two sets are needed: this one skips a name text already handled in another language,
        // while added skips single words that different names have in common.
        if (!handled.insert(Units(name.m_text)).second)
            continue;
        const uint8_t language = name.m_language;
        ZtStringArray texts;
        StringPair pair;
        // The settings decide which texts of a name are indexed. A true result also means that
        // pair holds sort names, which then replace the group and rank fields.
        const bool grouped = m_settings != nullptr && m_settings->AddNameTexts(reference, texts, pair, false);
        for (int32_t t = 0; t < texts.GetSize(); t++) {
            ZtStringArray words;
            const int32_t k = CreateNameIndexWordsSingle(countryId, language, texts[t], false, withTails, words);
            for (int32_t w = 0; w < words.GetSize(); w++) {
                if (!added.insert(Units(words[w])).second)
                    continue;
                CityIndexEntry entry;
                entry.m_clusterId = static_cast<uint16_t>(clusterId);
                entry.m_clusterPosition = static_cast<uint16_t>(clusterPosition);
                entry.m_administrativeOid = static_cast<uint32_t>(m_reference.getOid());
                entry.m_extraValue = static_cast<uint32_t>(m_area.m_names[i].m_nameId);
                // Marks entries whose name is in a language other than that of the country's
                // settings.
                entry.m_extraFlag = language != countryLanguage ? 1 : 0;
                entry.m_extraCode = language;
                // The value returned with the words gives how many at the end of the list count as
                // last words. With 5 words and k = 2, the words at 3 and 4 do.
                const bool lastWord = w + k >= words.GetSize();
                if (grouped) {
                    entry.m_sortName1 = pair.m_key;
                    entry.m_sortName2 = pair.m_value;
                } else {
                    entry.m_groupA = m_area.IsOrder8() ? 1 : 0;
                    entry.m_groupB = lastWord ? 1 : 0;
                    // Only the last words of the area's first name carry the population rank.
                    // Other words and further names get 0.
                    entry.m_rank = i == 0 && lastWord ? rank : 0;
                }
                // With the word "MITTE" and the place "BERLIN" the key is "MITTE", a tab and
                // "BERLIN". The added set compares words without the place, which is the same for
                // the whole call.
                CityIndexItem item(place.IsEmpty() ? words[w] : words[w] + ZtString("\t") + place);
                item.AddEntry(entry);
                cities.InsertCityItem(item);
            }
        }
    }
}

void AdministrativeExporter::ParentPosition(uint32_t& clusterId, uint32_t& index)
{
    // Both results are set before anything can fail, so a caller gets 0 and 0 for an area without
    // a parent.
    clusterId = index = 0;
    if (m_area.m_parent.isNull()) {
        Fail(__LINE__);
        return;
    }
    // Starting at an invalid position means that a lookup that doesn't set it is reported too.
    int32_t position = -1;
    DbAdministrative::GetClusterPosition(m_area.m_parent, clusterId, position);
    if (clusterId > 0xFFFF || position < 0 || position > 0xFFFF)
        Fail(__LINE__);
    index = position < 0 ? 0 : static_cast<uint32_t>(position);
}

uint32_t AdministrativeExporter::AppendPOITable(std::vector<uint8_t>& record, POICategoryMap* map, File* file)
{
    const uint32_t position = static_cast<uint32_t>(record.size());
    std::vector<uint8_t> table(2, 0);
    // A map needs both the file and the format configuration. On failure the table is appended all
    // the same, so the returned position still lies within the record.
    if (map != nullptr
        && (file == nullptr || m_formatConfig == nullptr
            || !SmallestUnitExporter::WritePOICategoryTable(*map, *m_formatConfig, *file, table)))
        Fail(__LINE__);
    record.insert(record.end(), table.begin(), table.end());
    return position;
}

void AdministrativeExporter::CheckPOITable(
    const std::vector<uint8_t>& record, uint32_t position, const POICategoryMap& map, File* file)
{
    // The order of the tests matters: the null checks and the position check come before the
    // dereferences and the pointer arithmetic.
    if (file == nullptr || m_formatConfig == nullptr || position > record.size()
        || !SmallestUnitExporter::VerifyPOICategoryTable(
            record.data() + position, static_cast<uint32_t>(record.size()) - position, map, *m_formatConfig, *file))
        Fail(__LINE__);
}

void AdministrativeExporter::ExportStreetIndex(
    IndexItemCollector<StreetIndexItem>& streets, File* file, std::vector<uint8_t>& record)
{
    if (file == nullptr || m_formatConfig == nullptr) {
        Fail(__LINE__);
        return;
    }
    bool failed = false;
    const QVXSection section = streets.Export(*m_formatConfig, *file, &failed);
    // The record must already contain its fixed part, as the section is written in place and the
    // vector isn't enlarged here. After a failed export the section bytes stay untouched.
    if (failed || !section.Write(record.data() + 12))
        Fail(__LINE__);
    // The statistics are added even when the export failed. They are shared by all areas, not kept
    // per record.
    GeocodingIndexStatistics::Get().m_streetNames.Add(streets.GetStatistics());
}

// Goes from the area to its country-level area and from there to the country's settings. If either
// link is missing, the answer is false.
bool AdministrativeExporter::BuiltUpAreCities() const
{
    const dbReference<DbAdministrative> country = DbAdministrative::GetCountryLevel(m_reference);
    if (country.isNull())
        return false;
    dbCursor<DbAdministrative> areas;
    const dbReference<DbCountry> settings = areas.at(country)->m_country;
    return !settings.isNull() && dbCursor<DbCountry>().at(settings)->m_builtUpAreCities;
}

void AdministrativeExporter::AddPlaceToCityIndex(IndexItemCollector<CityIndexItem>& cities)
{
    // Where built-up areas count as cities, the place stands on its own and needs no parent name.
    if (BuiltUpAreCities()) {
        AddCityIndexEntries(cities, m_countryId, ZtString());
        return;
    }
    dbCursor<DbAdministrative> areas;
    if (!m_area.m_parent.isNull() && m_area.m_names.length() > 0) {
        const DbAdministrative& parent = *areas.at(m_area.m_parent);
        // Only a direct parent of order 8 with at least one name serves as context. Otherwise the
        // place is entered without context at the end.
        if (parent.IsOrder8() && parent.m_names.length() > 0) {
            const ZtString parentName = LoadName(parent.m_names[0].m_name).m_text;
            // A place with the same first name as its parent gets no entries of its own: a
            // "Neustadt" inside the order-8 area "Neustadt" is left out.
            if (parentName == LoadName(m_area.m_names[0].m_name).m_text)
                return;
            AddCityIndexEntries(cities, m_countryId, parentName);
            return;
        }
    }
    AddCityIndexEntries(cities, m_countryId, ZtString());
}

// Not a plain getter: ParentPosition counts a failure if the area has no parent or the parent's
// position doesn't fit, and the values are returned even then.
OnBAdministrativeValues AdministrativeExporter::FixedValues(uint32_t kind)
{
    OnBAdministrativeValues values;
    values.m_kind = kind;
    values.m_cityCenterX = m_area.m_cityCenter.m_x;
    values.m_cityCenterY = m_area.m_cityCenter.m_y;
    ParentPosition(values.m_parentClusterId, values.m_parentIndex);
    return values;
}

uint32_t AdministrativeExporter::WriteNamesAndTimeZone(
    std::vector<uint8_t>& record, uint32_t namePosition, bool namesSuppressed)
{
    // A suppressed list is the single count byte 0. No time zone follows, so the returned position
    // is the end of the record.
    if (namesSuppressed) {
        record.resize(namePosition);
        record.push_back(0);
        return static_cast<uint32_t>(record.size());
    }
    // The names come first because WriteNames cuts the record behind namePosition. A time zone
    // written earlier would be lost.
    WriteNames(record, namePosition);
    const uint32_t zonePosition = static_cast<uint32_t>(record.size());
    if (m_header.m_withTimeZones)
        WriteTimeZone(m_area.m_timeZone, record);
    return zonePosition;
}

// Takes the same namePosition and namesSuppressed as WriteNamesAndTimeZone, and as zonePosition
// the value it returned. Differences show only in the failure count, as the results of both checks
// are not passed on.
void AdministrativeExporter::CheckNamesAndTimeZone(
    const std::vector<uint8_t>& record, uint32_t namePosition, uint32_t zonePosition, bool namesSuppressed)
{
    if (namesSuppressed)
        return;
    CheckNames(record, namePosition);
    if (m_header.m_withTimeZones)
        CheckTimeZone(m_area.m_timeZone, record, zonePosition);
}
