/*
 * Builds one country's record as a growing byte vector: a zeroed fixed part filled by offset, then
 * the TMC table, the states, six word lists, the country's names and the POI block, appended in
 * that order. The register methods and public fields take their values first, and Export turns
 * them into bytes. None of the appended parts has its offset stored in the fixed part, so changing
 * their order or length moves all that follows. Name lists are written by AppendNameList and read
 * back by CheckNameList with the same options, and byte 19 is shared between Export and
 * WriteStates.
 */
#include "Projects/QVXCreator/Export/ExportGeocoding/WorldCountryExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbCountry.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Global/DbCountryCode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Configuration/ExportConfig.h"
#include "Projects/QVXCreator/Configuration/POIExportConfig.h"
#include "Projects/QVXCreator/Export/Common/StringBlockWriter.h"
#include "Projects/QVXCreator/Export/Common/StringExporter.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBByteOrder.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageCommon/OnBHelper.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBAdministrativeNameList.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGeocoding/OnBRegionalStringSettings.h"
#include "Projects/WkCommon/BinUtils/BitMaskAccessor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include "ZtString/ZtStringArray.h"

namespace {

// One text of a name list. An entry without a phoneme keeps an empty text and language 0, which
// are still written when the options ask for phonemes.
struct NameEntry {
    ZtString m_text;
    uint8_t m_language = 0;
    ZtString m_phoneme;
    uint8_t m_phonemeLanguage = 0;
};

// Combines the layout flags of the cluster header with encodings from the shared configuration.
// Export uses one result for writing and for reading back, so both sides see the same layout; the
// state list sets its own options in WriteStates.
OnBNameListOptions WorldOptions(const OnBAdministrativeClusterHeader& header, OnBFormatConfigSet& set)
{
    OnBNameListOptions options;
    options.m_withLanguageCodes = header.m_withLanguageCodes;
    options.m_nameEncoding = header.m_nameEncoding;
    options.m_alternativeNameEncoding = set.GetSharedConfig()->m_key161;
    options.m_withPhonemes = header.m_withPhonemes;
    options.m_withPhonemeLanguageCodes = header.m_withPhonemeLanguageCodes;
    options.m_phonemeEncoding = set.GetSharedConfig()->m_key162;
    return options;
}

// A name list (count byte, entries) in the layout the options give.
void AppendNameList(std::vector<uint8_t>& out, const std::vector<NameEntry>& names, const OnBNameListOptions& options)
{
    // The count has only one byte, so 255 names are the most a list can hold.
    if (names.size() > 255)
        WK_ASSERTION_FAILED();
    out.push_back(static_cast<uint8_t>(names.size()));
    for (const NameEntry& name : names) {
        if (options.m_withLanguageCodes)
            out.push_back(name.m_language);
        StringExporter::Append(name.m_text, options.m_nameEncoding, out);
        if (options.m_withPhonemes) {
            // The phoneme language is stored with its top bit set, so language 5 becomes 0x85.
            // CheckNameList expects the same bit.
            if (options.m_withPhonemeLanguageCodes)
                out.push_back(static_cast<uint8_t>(0x80 | name.m_phonemeLanguage));
            StringExporter::Append(name.m_phoneme, options.m_phonemeEncoding, out);
        }
    }
}

// Reads the list at position back against names; returns the position after it (0 on a difference,
// reported).
uint32_t CheckNameList(const std::vector<uint8_t>& out, uint32_t position, const std::vector<NameEntry>& names,
    const OnBNameListOptions& options)
{
    const uint32_t available = static_cast<uint32_t>(out.size()) - position;
    // GetSize measures the list from its own bytes, and 0 counts as unreadable. It is tested
    // first, so the count byte is looked at only in a list that could be measured. Returning 0 for
    // a failure is unambiguous because the fixed part precedes every list.
    const uint32_t size = OnBAdministrativeNameList::GetSize(out.data() + position, available, options);
    if (size == 0 || out[position] != names.size() % 256) {
        WK_ASSERTION_FAILED();
        return 0;
    }
    uint32_t at = position + 1;
    for (const NameEntry& name : names) {
        OnBNameEntry entry;
        OnBAdministrativeNameList::ReadEntry(out.data() + at, position + size - at, options, entry);
        // A field is compared only when the options put it into the list. The text is decoded with
        // the encoding ReadEntry reports for that entry, the phoneme with the one fixed by the
        // options.
        const bool same = (!options.m_withLanguageCodes || entry.m_language == name.m_language)
            && OnBHelper::DecodeString(entry.m_text, entry.m_textEncoding) == name.m_text
            && (!options.m_withPhonemes
                || ((!options.m_withPhonemeLanguageCodes || entry.m_phonemeLanguage == (0x80 | name.m_phonemeLanguage))
                    && OnBHelper::DecodeString(entry.m_phoneme, options.m_phonemeEncoding) == name.m_phoneme));
        if (!same) {
            WK_ASSERTION_FAILED();
            return 0;
        }
        // Entries vary in length, so the next one is found only through the size just read.
        at += entry.m_size;
    }
    return at;
}

// Gives every word the same language and no phoneme. Export calls it once to write and again to
// check, so the result must depend on its arguments alone.
std::vector<NameEntry> WordEntries(const ZtStringArray& words, uint8_t language)
{
    std::vector<NameEntry> entries;
    for (int32_t i = 0; i < words.GetSize(); i++) {
        NameEntry entry;
        entry.m_text = words[i];
        entry.m_language = language;
        entries.push_back(entry);
    }
    return entries;
}

} // namespace

WorldCountryExporter::WorldCountryExporter()
    : m_states(10, 17)
{
}

// Asking for an unknown name adds a state with three empty sections. A state registered for only
// one index therefore still gets all three slots in WriteStates.
WorldCountryExporter::StateSections& WorldCountryExporter::State(const ZtString& name)
{
    return m_states[name];
}

// The city section takes bytes 0 to 5 of the state's 18 bytes and is announced by bit 0x20 of byte
// 19.
void WorldCountryExporter::RegisterStateCityIndex(const ZtString& state, const QVXSection& section)
{
    QVXSection& slot = State(state).m_city;
    if (!slot.IsEmpty())
        WK_ASSERTION_FAILED();
    slot = section;
}

// The street section takes bytes 6 to 11 of the state's 18 bytes and is announced by bit 0x40 of
// byte 19.
void WorldCountryExporter::RegisterStateStreetIndex(const ZtString& state, const QVXSection& section)
{
    QVXSection& slot = State(state).m_street;
    if (!slot.IsEmpty())
        WK_ASSERTION_FAILED();
    slot = section;
}

// The POI section takes bytes 12 to 17 of the state's 18 bytes and is announced by bit 0x80 of
// byte 19.
void WorldCountryExporter::RegisterStatePOIIndex(const ZtString& state, const QVXSection& section)
{
    QVXSection& slot = State(state).m_poi;
    if (!slot.IsEmpty())
        WK_ASSERTION_FAILED();
    slot = section;
}

// Walks the entries, with size as the offset of the next one. Two entries whose byte 14 holds 3
// and 0 give 1 + 18 + 15 = 34.
uint32_t WorldCountryExporter::TmcTableSize(const uint8_t* table, uint32_t available)
{
    if (available < 1)
        return 0;
    uint64_t size = 1;
    for (uint32_t i = 0; i < table[0]; i++) {
        // Must come before the read below: it proves that byte size + 14 lies inside the table.
        if (size + 15 > available)
            return 0;
        size += 15 + table[size + 14];
    }
    // The last entry's variable part has not been checked in the loop, so the end is compared once
    // more.
    return size <= available ? static_cast<uint32_t>(size) : 0;
}

// Most failures only clear ok, so the remaining checks still run and report. A word or name list
// that does not read back returns at once, because the position of what follows is then unknown.
bool WorldCountryExporter::Export(std::vector<uint8_t>& output, const ExportConfig& config, uint8_t countryId,
    const OnBAdministrativeClusterHeader& header, OnBFormatConfigSet& formatConfig)
{
    bool ok = true;
    output.assign(kFixedSize, 0);
    dbCursor<DbCountryCode> codes;
    const int selected = codes.selectByKey("m_id", countryId);
    // A wrong number of records is reported but does not stop the build: the first record is used
    // if there is one, otherwise the name stays empty.
    if (selected != 1) {
        WK_ASSERTION_FAILED();
        ok = false;
    }
    const ZtString codeName = selected > 0 && codes->m_name != nullptr ? ZtString(codes->m_name) : ZtString();
    dbCursor<DbCountry> countries;
    const bool hasCountry = countries.selectByKey("m_countryCode", countryId) > 0;
    const uint8_t speedLimitUnit = hasCountry ? countries->m_speedLimitUnit : 0;
    const bool builtUpAreCities = hasCountry && countries->m_builtUpAreCities;

    // Valid only until output grows, since appending may move the bytes. It is fetched again
    // before the read-back.
    uint8_t* record = output.data();
    record[18] = countryId;
    if (hasCountry) {
        BitMaskAccessor::SetBitField(speedLimitUnit, record, 0, 1, 19);
        BitMaskAccessor::SetBitField(builtUpAreCities ? 1 : 0, record, 4, 1, 19);
    }
    // Bits 1 and 2 are set for every country. The OR keeps what the lines above stored; bits 5 to
    // 7 are left to WriteStates.
    record[19] |= 0x06;
    RegionalSettingsFI* settings = RegionalSettingsManagerFI::GetInstance()->GetSettings(countryId);
    // A country without regional settings gets language 0, which then marks its word lists and
    // state names too.
    const uint8_t language = settings != nullptr ? static_cast<uint8_t>(settings->GetLanguageCode()) : 0;
    record[21] = language;
    for (int i = 0; i < 4; i++)
        OnBByteOrder::WriteI32(record + 22 + 4 * i, m_rect[i]);
    OnBByteOrder::WriteU32(record + 38, m_administrativeTreeHeight);
    OnBByteOrder::WriteU32(record + 42, m_administrativeTreeRoot);
    OnBByteOrder::WriteU32(record + 46, m_streetAdministrativeTreeHeight);
    OnBByteOrder::WriteU32(record + 50, m_streetAdministrativeTreeRoot);
    const QVXSection* sections[5] = { &m_cityIndex, &m_zipIndex, &m_thirdIndex, &m_streetIndex, &m_poiSection };
    // Five sections of 6 bytes fill bytes 54 to 83, exactly up to kFixedSize. Write stands left of
    // && so that it runs even after an earlier failure.
    for (int i = 0; i < 5; i++)
        ok = sections[i]->Write(record + 54 + 6 * i) && ok;

    // The TMC table, or its empty form.
    if (m_tmcBlock.empty()) {
        // A count byte of 0, which TmcTableSize measures as 1.
        output.push_back(0);
    } else {
        // The entries must span the block exactly, because the next part starts right behind it
        // with no length stored in between.
        if (TmcTableSize(m_tmcBlock.data(), static_cast<uint32_t>(m_tmcBlock.size())) != m_tmcBlock.size()) {
            WK_ASSERTION_FAILED();
            ok = false;
        }
        output.insert(output.end(), m_tmcBlock.begin(), m_tmcBlock.end());
    }
    // Has to run between the TMC table and the word lists. Without states it appends nothing, and
    // the cleared flags in byte 19 say so.
    ok = WriteStates(output, language) && ok;

    // Word lists 1 to 6: the settings' first extra list, the street type words, two empty lists, the
    // second extra list and the telephone prefix.
    ZtStringArray lists[6];
    if (settings != nullptr) {
        settings->FillWordListA(lists[0]);
        settings->FillStreetTypeWords(lists[1]);
        settings->FillWordListB(lists[4]);
    }
    // Filled even without regional settings, unlike the lists above.
    lists[5].Add(OnBRegionalStringSettings::GetTelephonePrefix(countryId));
    const OnBNameListOptions options = WorldOptions(header, formatConfig);
    // Kept as an offset, not a pointer, because output goes on growing.
    const uint32_t wordLists = static_cast<uint32_t>(output.size());
    // An empty list still writes its count byte of 0, so there are always six lists and their
    // numbers hold.
    for (const ZtStringArray& list : lists)
        AppendNameList(output, WordEntries(list, language), options);

    // The country's names: those of its administrative, else the name of its country code record.
    std::vector<NameEntry> names;
    if (m_countryAdministrative != 0) {
        dbCursor<DbAdministrative> areas;
        dbCursor<DbString> strings;
        dbCursor<DbPhonemData> phonemes;
        const DbAdministrative* area = areas.at(dbReference<DbAdministrative>(m_countryAdministrative));
        for (size_t i = 0; i < area->m_names.length(); i++) {
            const DbString* string = strings.at(area->m_names[i].m_name);
            NameEntry entry;
            entry.m_text = ZtString(string->m_text);
            entry.m_language = string->m_languageCode;
            // Without this reference the entry keeps its empty phoneme and language 0.
            if (!string->m_phonem.isNull()) {
                const DbPhonemData* phoneme = phonemes.at(string->m_phonem);
                entry.m_phoneme = ZtString(phoneme->m_phonem);
                entry.m_phonemeLanguage = phoneme->m_languageCode;
            }
            names.push_back(entry);
        }
    } else {
        // The fallback is a list of one name, in the language of the regional settings. Its text
        // is empty when the country code record gave none.
        NameEntry entry;
        entry.m_text = codeName;
        entry.m_language = language;
        names.push_back(entry);
    }
    const uint32_t namePosition = static_cast<uint32_t>(output.size());
    AppendNameList(output, names, options);
    const uint32_t nameEnd = static_cast<uint32_t>(output.size());

    const POIExportConfig* poi = config.GetPOIExportConfig();
    // The block is taken only when the configuration asks for it and it holds bytes. In all other
    // cases two zero bytes stand in its place.
    if (poi != nullptr && poi->GetExportGlobalPOINameIndices() && !m_poiBlock.empty())
        output.insert(output.end(), m_poiBlock.begin(), m_poiBlock.end());
    else
        output.insert(output.end(), 2, 0);

    // Read back what the device reads first: the word lists and the names.
    uint32_t at = wordLists;
    for (const ZtStringArray& list : lists) {
        // Each list's end is the next one's start, so one wrong length shows up in every later
        // check.
        at = CheckNameList(output, at, WordEntries(list, language), options);
        if (at == 0)
            return false;
    }
    // The sixth word list must end where the names were begun, and the names where output stood
    // after them. At least the two bytes of the POI part must follow.
    if (at != namePosition || CheckNameList(output, namePosition, names, options) != nameEnd
        || output.size() < nameEnd + 2) {
        WK_ASSERTION_FAILED();
        return false;
    }
    record = output.data();
    if (record[18] != countryId || record[21] != language
        || OnBByteOrder::ReadU32(record + 38) != m_administrativeTreeHeight
        || OnBByteOrder::ReadU32(record + 42) != m_administrativeTreeRoot) {
        WK_ASSERTION_FAILED();
        ok = false;
    }
    // Verify stands left of && so that all five sections are checked.
    for (int i = 0; i < 5; i++)
        ok = sections[i]->Verify(record + 54 + 6 * i) && ok;
    return ok;
}

// Appends the names of all states, then 18 bytes of sections per state in the same order, and sets
// the flags in byte 19. Export must have created the fixed part before.
bool WorldCountryExporter::WriteStates(std::vector<uint8_t>& output, uint8_t language)
{
    if (m_states.IsEmpty()) {
        // Clears bits 5 to 7, the three index flags, and keeps the country's bits below them.
        output[19] &= 0x1F;
        return true;
    }
    std::vector<ZtString> names;
    std::vector<StateSections> states;
    auto position = m_states.GetStartPosition();
    // Both vectors are filled in the same walk, so index i pairs a name with its sections. The
    // reader relies on that pairing, as the sections carry no name.
    while (position != nullptr) {
        decltype(m_states)::CAssoc* assoc = nullptr;
        m_states.GetNextAssoc(position, assoc);
        if (assoc == nullptr)
            break;
        names.push_back(assoc->key);
        states.push_back(assoc->value);
    }
    std::vector<NameEntry> entries;
    for (const ZtString& name : names) {
        NameEntry entry;
        entry.m_text = name;
        entry.m_language = language;
        entries.push_back(entry);
    }
    // This list does not follow the cluster header: language bytes and phoneme fields are always
    // present.
    OnBNameListOptions options;
    options.m_withLanguageCodes = options.m_withPhonemes = options.m_withPhonemeLanguageCodes = true;
    options.m_nameEncoding = 1;
    const uint32_t listPosition = static_cast<uint32_t>(output.size());
    AppendNameList(output, entries, options);
    // The list was just appended, so its end must be the end of output.
    bool ok = CheckNameList(output, listPosition, entries, options) == output.size();
    uint8_t flags = 0;
    const uint32_t sectionPosition = static_cast<uint32_t>(output.size());
    output.insert(output.end(), 18 * states.size(), 0);
    for (size_t i = 0; i < states.size(); i++) {
        const QVXSection* slots[3] = { &states[i].m_city, &states[i].m_street, &states[i].m_poi };
        for (int k = 0; k < 3; k++) {
            // For the second state's POI section, i = 1 and k = 2 give 18 + 12 = 30 bytes past the
            // start of the sections.
            uint8_t* stored = output.data() + sectionPosition + 18 * i + 6 * k;
            ok = slots[k]->Write(stored) && ok;
            // One usable section in one state is enough to set the flag for that kind of index; k
            // = 1 gives 0x40.
            if (slots[k]->m_offset != 0 && slots[k]->m_size != 0)
                flags |= static_cast<uint8_t>(0x20 << k);
        }
    }
    output[19] |= flags;
    // A second pass, because the flags are complete only after all states were written.
    for (size_t i = 0; i < states.size(); i++) {
        GetLogger()->Print(0x10000001, "checking index for state:%s", names[i].ToUtf8().GetConstData());
        const QVXSection* slots[3] = { &states[i].m_city, &states[i].m_street, &states[i].m_poi };
        for (int k = 0; k < 3; k++) {
            ok = slots[k]->Verify(output.data() + sectionPosition + 18 * i + 6 * k) && ok;
            // Catches a section that has a size but set no flag above, as happens at offset 0 when
            // no other state supplies that kind.
            if (!slots[k]->IsEmpty() && slots[k]->m_size != 0 && (output[19] & (0x20 << k)) == 0) {
                WK_ASSERTION_FAILED();
                ok = false;
            }
        }
    }
    if (!ok)
        WK_ASSERTION_FAILED();
    return ok;
}

// Stores the country before calling Export, which takes the names from m_countryAdministrative.
// The country id is derived from the same reference, so names and id belong together.
std::vector<uint8_t> WorldCountryExporter::BuildEntry(uint32_t country, const ExportConfig& config, const ZtString&,
    OnBAdministrativeClusterHeader& header, OnBFormatConfigSet& formatConfig)
{
    m_countryAdministrative = country;
    const uint8_t countryId = DbAdministrative::GetCountryCodeId(dbReference<DbAdministrative>(country));
    std::vector<uint8_t> record;
    if (!Export(record, config, countryId, header, formatConfig)) {
        WK_ASSERTION_FAILED();
        // Drops the partly built bytes, since an empty vector is the sign of failure.
        record.clear();
    }
    return record;
}
