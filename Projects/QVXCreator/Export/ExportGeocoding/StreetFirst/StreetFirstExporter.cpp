/*
 * Builds the compressed record of one street administrative together with its full street
 * reference index. Export goes from each street to its smallest unit, from the unit to its main
 * and alternative areas, and from each area up its parent chain to the names that become index
 * keys. The index is written to the file first, since the record carries its section; the record
 * itself goes to the output vector, and the caller writes it. Units and areas are looked up
 * through an optional shared cache, and without one they are read again for each street.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/StreetFirst/StreetFirstExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrativeCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreet.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbStreetAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportGeocoding/GeocodingIndexStatistics.h"
#include "Projects/QVXCreator/QVXHelper/CompressionSupport.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/StringPair.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/NameIndexWords.h"
#include "Projects/WkCommon/BinUtils/File.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <set>
#include <string>
#include <vector>

namespace {

// Copies the UTF-16 units by length, which gives a plain value for exact comparison and for use as
// a set key.
std::u16string Units(const ZtString& text)
{
    return std::u16string(text.ToUtf16(), static_cast<size_t>(text.GetLength()));
}

ZtString FirstNameText(const DbAdministrative& area)
{
    if (area.m_names.length() == 0)
        return ZtString();
    dbCursor<DbString> strings;
    return ZtString(strings.at(area.m_names[0].m_name)->m_text);
}

} // namespace

StreetFirstExporter::StreetFirstExporter(dbReference<DbStreetAdministrative> streetAdministrative,
    std::vector<uint8_t>& output, File* file, OnBFormatConfigSet& set, uint8_t countryId, const DbCountry* country,
    ReferenceCache* cache)
    : m_streetAdministrative(streetAdministrative)
    , m_output(output)
    , m_file(file)
    , m_settings(RegionalSettingsManagerFI::GetInstance()->GetSettings(countryId))
    , m_countryId(countryId)
    , m_country(country)
    , m_set(set)
    , m_cache(cache)
{
}

IndexItemCollector<FullStreetReferenceItem> StreetFirstExporter::NewCollector()
{
    return IndexItemCollector<FullStreetReferenceItem>(
        { IndexLayout::kIncomplete, false, IndexLayout::kStandard }, &FullStreetReferenceItem::LeafSize, 16);
}

// Appends the name and its terminator, one zero byte for encodings 0 and 1, two for encoding 2,
// which stores the low byte first. The single letter U+00C4 becomes C4 00 in encoding 0, C3 84 00
// in encoding 1 and C4 00 00 00 in encoding 2. Other encodings append nothing and answer false.
bool StreetFirstExporter::EncodeName(const ZtString& name, uint32_t encoding, std::vector<uint8_t>& out)
{
    if (encoding == 0 || encoding == 1) {
        const ZtByteArray bytes = encoding == 0 ? name.ToLatin1() : name.ToUtf8();
        out.insert(out.end(), bytes.ConstBegin(), bytes.ConstBegin() + bytes.GetSize());
        out.push_back(0);
        return true;
    }
    if (encoding == 2) {
        const char16_t* units = name.ToUtf16();
        for (int32_t i = 0; i < name.GetLength(); i++) {
            out.push_back(static_cast<uint8_t>(units[i]));
            out.push_back(static_cast<uint8_t>(units[i] >> 8));
        }
        out.push_back(0);
        out.push_back(0);
        return true;
    }
    return false;
}

// The inverse of EncodeName on a record that is not yet compressed; Export uses it to check its
// own bytes. A record that is too short, has encoding 3 or lacks a terminator gives an empty
// string.
ZtString StreetFirstExporter::ReadName(const std::vector<uint8_t>& record)
{
    if (record.size() < kFixedSize + 2)
        return ZtString();
    // The name follows the fixed part, a 16-bit count and 8 bytes per counted entry. With a count
    // of 0, as Export writes it, the name starts at kFixedSize + 2; a count of 3 would move it 24
    // bytes further.
    const size_t start = kFixedSize + 2 + 8 * static_cast<size_t>(OnBByteOrder::ReadU16(&record[kFixedSize]));
    const uint32_t encoding = record[0] & 3;
    if (encoding == 2) {
        std::u16string units;
        // Both bytes of a unit must lie inside the record, so an odd last byte is never read as
        // half a unit.
        for (size_t at = start; at + 1 < record.size(); at += 2) {
            const char16_t unit = static_cast<char16_t>(record[at] | (record[at + 1] << 8));
            if (unit == 0)
                return ZtString::FromUtf16(units.data(), static_cast<int32_t>(units.size()));
            units.push_back(unit);
        }
        return ZtString();
    }
    if (encoding > 1)
        return ZtString();
    for (size_t at = start; at < record.size(); at++) {
        if (record[at] != 0)
            continue;
        const char* text = reinterpret_cast<const char*>(record.data() + start);
        const int32_t size = static_cast<int32_t>(at - start);
        return encoding == 0 ? ZtString::FromLatin1(text, size) : ZtString::FromUtf8(text, size);
    }
    return ZtString();
}

bool StreetFirstExporter::Export()
{
    m_output.clear();
    dbCursor<DbStreetAdministrative> records;
    const DbStreetAdministrative record = *records.at(m_streetAdministrative);
    // Set before any step that can answer false, because the caller asks for GetId even when
    // Export fails.
    m_id = static_cast<uint32_t>(record.m_id);
    std::vector<uint8_t> bytes(kFixedSize, 0);

    // The record's own full street reference index goes to the file before the record.
    IndexItemCollector<FullStreetReferenceItem> collector = NewCollector();
    // Passing the cache on lets streets of the same unit or area share one database read, within
    // this record and across the records of a run.
    for (size_t i = 0; i < record.m_streets.length(); i++)
        CollectStreetReferences(record.m_streets[i], collector, m_cache);
    bool failed = m_file == nullptr;
    QVXSection section;
    // Without a file nothing is exported and failed stays true, so the method ends at the check
    // below, after the statistics are added.
    if (!failed)
        section = collector.Export(m_set, *m_file, &failed);
    GeocodingIndexStatistics::Get().m_fullStreetReferences.Add(collector.GetStatistics());
    if (failed || !section.Write(&bytes[1])) {
        WK_ASSERTION_FAILED();
        return false;
    }
    // The count field has 16 bits, so larger counts are capped instead of wrapping: 70000 keys are
    // stored as 65535.
    const uint32_t count = collector.GetCount() > 0xFFFF ? 0xFFFF : static_cast<uint32_t>(collector.GetCount());
    OnBByteOrder::WriteU16(&bytes[19], static_cast<uint16_t>(count));
    if (OnBByteOrder::ReadU16(&bytes[19]) != count)
        WK_ASSERTION_FAILED();

    // Encoding 1, UTF-8, is the default when the country has no settings.
    const uint32_t encoding = m_settings != nullptr ? static_cast<uint32_t>(m_settings->GetNameScheme()) : 1;
    if (encoding > 3)
        WK_ASSERTION_FAILED();
    // The low two bits of the first byte hold the encoding, which is where ReadName looks for it;
    // the other bits are left alone.
    bytes[0] = static_cast<uint8_t>((bytes[0] & ~3u) | (encoding & 3));
    if ((bytes[0] & 3) != (encoding & 3))
        WK_ASSERTION_FAILED();

    bytes.push_back(0); // no 8-byte entries follow
    bytes.push_back(0);
    const ZtString name(record.m_key != nullptr ? record.m_key : u"");
    if (!EncodeName(name, encoding, bytes))
        WK_ASSERTION_FAILED();
    else if (ReadName(bytes) != name) {
        // A name that does not survive its encoding fails the record here, for example Cyrillic
        // letters under Latin-1 or a name with an embedded zero, which would be cut short on
        // reading.
        WK_ASSERTION_FAILED();
        return false;
    }
    // The output is filled last. It was cleared at the start, so an earlier false return leaves it
    // empty.
    if (!CompressionSupport::CompressArray(bytes, m_output)) {
        WK_ASSERTION_FAILED();
        return false;
    }
    return true;
}

StreetFirstExporter::UnitStreets StreetFirstExporter::ReadUnitStreets(dbReference<DbSmallestUnit> unit)
{
    dbCursor<DbSmallestUnit> units;
    units.setFields(kUnitStreetFields);
    return UnitStreetsOf(*units.at(unit));
}

// Copies the parts of a unit that reference collection needs, so they can sit in the cache without
// a cursor.
StreetFirstExporter::UnitStreets StreetFirstExporter::UnitStreetsOf(const DbSmallestUnit& record)
{
    UnitStreets read;
    read.m_administrative = record.m_administrative;
    read.m_number = static_cast<uint32_t>(record.m_number);
    for (size_t a = 0; a < record.m_altAdmins.length(); a++)
        read.m_altAdmins.push_back(record.m_altAdmins[a]);
    // The order of the streets has to be kept, since a street's position in this list becomes its
    // street number in the index.
    read.m_streets.reserve(record.m_streetData.length());
    for (size_t i = 0; i < record.m_streetData.length(); i++)
        read.m_streets.push_back(record.m_streetData[i].m_street);
    return read;
}

// Finds the smallest unit of the street and adds references through the unit's main area and then
// through each alternative area. The same street is thus found under the names of all of them.
void StreetFirstExporter::CollectStreetReferences(
    dbReference<DbStreet> street, IndexItemCollector<FullStreetReferenceItem>& collector, ReferenceCache* cache)
{
    dbCursor<DbStreet> streets;
    const dbReference<DbSmallestUnit> unitReference = streets.at(street)->m_smallestUnit;
    UnitStreets own;
    const UnitStreets* unit = &own;
    if (cache != nullptr) {
        auto known = cache->m_units.find(unitReference.getOid());
        if (known == cache->m_units.end())
            known = cache->m_units.emplace(unitReference.getOid(), ReadUnitStreets(unitReference)).first;
        // Pointing into the map avoids copying the street list. Elements of an unordered map stay
        // in place when others are inserted, so the pointer holds for the rest of the call.
        unit = &known->second;
    } else {
        own = ReadUnitStreets(unitReference);
    }
    // The unit's stored number goes with its main area. For an alternative area the number has to
    // be worked out from that area's own cluster.
    CollectAdministrativeReferences(unit->m_administrative, unit->m_number, unit->m_streets, street, collector, cache);
    for (const dbReference<DbAdministrative>& alternative : unit->m_altAdmins)
        CollectAdministrativeReferences(alternative, GetSmallestUnitNumberInCluster(alternative, unitReference),
            unit->m_streets, street, collector, cache);
}

// Numbers run through the cluster area by area, so the result is the unit count of all areas
// before this one plus the unit's index within it. If the areas before hold 4 and 7 units and the
// unit has index 2, the number is 4 + 7 + 2 = 13.
uint32_t StreetFirstExporter::GetSmallestUnitNumberInCluster(
    dbReference<DbAdministrative> area, dbReference<DbSmallestUnit> unit)
{
    dbCursor<DbAdministrative> areas;
    // Taken as a copy, because the same cursor moves over the other areas of the cluster while
    // this record is still needed.
    const DbAdministrative record = *areas.at(area);
    dbCursor<DbAdministrativeCluster> clusters;
    const DbAdministrativeCluster* cluster = clusters.at(record.m_administrativeCluster);
    uint32_t number = 0;
    size_t a = 0;
    for (; a < cluster->m_administratives.length() && cluster->m_administratives[a] != area; a++)
        number += static_cast<uint32_t>(areas.at(cluster->m_administratives[a])->m_smallestUnits.length());
    if (a == cluster->m_administratives.length())
        WK_ASSERTION_FAILED();
    size_t u = 0;
    while (u < record.m_smallestUnits.length() && record.m_smallestUnits[u] != unit)
        u++;
    if (u == record.m_smallestUnits.length())
        WK_ASSERTION_FAILED();
    return number + static_cast<uint32_t>(u);
}

// Collects the cluster id and the index keys for one area. The result depends on the area alone,
// not on the street or unit, which is what allows it to be cached by area id.
StreetFirstExporter::AreaReferences StreetFirstExporter::GatherAreaReferences(dbReference<DbAdministrative> area)
{
    AreaReferences gathered;
    dbCursor<DbAdministrative> areas;
    const DbAdministrative first = *areas.at(area);
    dbCursor<DbAdministrativeCluster> clusters;
    gathered.m_clusterId = clusters.at(first.m_administrativeCluster)->m_clusterId;

    const uint8_t countryId = DbAdministrative::GetCountryCodeId(area);
    bool builtUpAreCities = false;
    const dbReference<DbAdministrative> countryLevel = DbAdministrative::GetCountryLevel(area);
    if (!countryLevel.isNull()) {
        const dbReference<DbCountry> country = areas.at(countryLevel)->m_country;
        dbCursor<DbCountry> countries;
        builtUpAreCities = !country.isNull() && countries.at(country)->m_builtUpAreCities;
    }
    RegionalSettingsFI* settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(countryId);
    const uint8_t countryLanguage = settings != nullptr ? static_cast<uint8_t>(settings->GetLanguageCode()) : 0;
    const bool withTails = settings == nullptr || !settings->IndexesWholeNamesOnly();

    // The chain from the area up to and with the first order-8 or alternative area.
    std::vector<dbReference<DbAdministrative>> chain;
    for (dbReference<DbAdministrative> at = area; !at.isNull();) {
        chain.push_back(at);
        const DbAdministrative* record = areas.at(at);
        // The test comes after the push, so the order-8 or alternative area that ends the chain is
        // part of it. An area two levels below its order-8 area gives a chain of three; a null
        // parent also ends it.
        if (record->IsOrder8() || record->IsAlternativeAdministrative())
            break;
        at = record->m_parent;
    }

    std::vector<AreaName>& names = gathered.m_names;
    dbCursor<DbString> strings;
    for (const dbReference<DbAdministrative>& reference : chain) {
        const DbAdministrative x = *areas.at(reference);
        // Skipped areas add no keys of their own, but the areas around them in the chain still do.
        if (x.m_isAnonymouse || (x.IsOrder8() && builtUpAreCities))
            continue;
        ZtString suffix;
        // Areas below order 8 get the first index word of their order-8 ancestor as a suffix, so a
        // word W under an ancestor word A is filed as W, TAB, A. Order-8 and alternative areas
        // keep the bare word, and so do all areas when built-up areas count as cities.
        if (!x.IsOrder8() && !x.IsAlternativeAdministrative() && !builtUpAreCities) {
            const DbAdministrative ancestor = *areas.at(DbAdministrative::GetOrder8Ancestor(reference));
            const ZtString ancestorName = FirstNameText(ancestor);
            // An area named like its ancestor gets no suffix, since the ancestor's word would
            // merely repeat its own name.
            if (Units(ancestorName) != Units(FirstNameText(x))) {
                ZtStringArray words;
                CreateNameIndexWordsSingle(countryId, countryLanguage, ancestorName, false, false, words);
                if (words.GetSize() > 0)
                    suffix = words[0];
            }
        }
        std::set<std::u16string> handled;
        // One set drops repeated name texts, the other repeated words. When two names of an area
        // give the same word, the first name wins and supplies the language and name id. Both sets
        // are made anew for each area, so the same word from a parent area still gets its own
        // entry.
        std::set<std::u16string> seen;
        for (size_t i = 0; i < x.m_names.length(); i++) {
            const DbString* string = strings.at(x.m_names[i].m_name);
            if (!handled.insert(Units(ZtString(string->m_text))).second)
                continue;
            const uint8_t language = string->m_languageCode;
            ZtStringArray texts;
            StringPair pair;
            const bool grouped = settings != nullptr && settings->AddNameTexts(x.m_names[i].m_name, texts, pair, false);
            for (int32_t t = 0; t < texts.GetSize(); t++) {
                ZtStringArray words;
                CreateNameIndexWordsSingle(countryId, language, texts[t], false, withTails, words);
                for (int32_t w = 0; w < words.GetSize(); w++) {
                    if (!seen.insert(Units(words[w])).second)
                        continue;
                    AreaName entry;
                    entry.m_key = suffix.IsEmpty() ? words[w] : words[w] + ZtString("\t") + suffix;
                    entry.m_languageCode = language;
                    // The flag marks names in a language other than the country's. If both codes
                    // are 5, the flag is false and StoredEntries later writes the code as 0; the
                    // reader then has to take the country's language.
                    entry.m_languageFlag = language != countryLanguage;
                    entry.m_nameId = static_cast<uint32_t>(x.m_names[i].m_nameId);
                    entry.m_grouped = grouped;
                    if (grouped) {
                        entry.m_sortName1 = pair.m_key;
                        entry.m_sortName2 = pair.m_value;
                    }
                    names.push_back(entry);
                }
            }
        }
    }
    return gathered;
}

// Adds one item per position of the street in the unit and per gathered area name. A street listed
// at one position in an area with six names gives six items, which the collector merges with those
// of other streets under the same keys.
void StreetFirstExporter::CollectAdministrativeReferences(dbReference<DbAdministrative> area,
    uint32_t smallestUnitNumber, const std::vector<dbReference<DbStreet>>& unitStreets, dbReference<DbStreet> street,
    IndexItemCollector<FullStreetReferenceItem>& collector, ReferenceCache* cache)
{
    AreaReferences own;
    const AreaReferences* gathered = &own;
    if (cache != nullptr) {
        auto known = cache->m_areas.find(area.getOid());
        if (known == cache->m_areas.end())
            known = cache->m_areas.emplace(area.getOid(), GatherAreaReferences(area)).first;
        gathered = &known->second;
    } else {
        own = GatherAreaReferences(area);
    }
    const uint32_t clusterId = gathered->m_clusterId;
    // Both numbers are stored in 16 bits, and 0xFFFF is already reported although it would fit.
    if (clusterId > 0xFFFE || smallestUnitNumber > 0xFFFE)
        WK_ASSERTION_FAILED();

    // The loop goes on after a match, so a street that occurs twice in the unit is referenced at
    // both positions.
    for (size_t i = 0; i < unitStreets.size(); i++) {
        if (unitStreets[i] != street)
            continue;
        // The position is stored in 8 bits, so 254 is the last one that passes without an
        // assertion.
        if (i >= 255)
            WK_ASSERTION_FAILED();
        for (const AreaName& name : gathered->m_names) {
            FullStreetReferenceEntry entry;
            entry.m_smallestUnitNumber = smallestUnitNumber;
            entry.m_clusterId = clusterId;
            entry.m_streetNumber = static_cast<uint32_t>(i);
            entry.m_sortName1 = name.m_sortName1;
            entry.m_sortName2 = name.m_sortName2;
            entry.m_nameId = name.m_nameId;
            entry.m_languageFlag = name.m_languageFlag;
            entry.m_languageCode = name.m_languageCode;
            FullStreetReferenceItem item(name.m_key);
            item.AddEntry(entry);
            collector.Add(item);
        }
    }
}
