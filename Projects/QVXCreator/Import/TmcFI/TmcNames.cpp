/*
 * Matches TMC names to the name strings already stored and inserts a string when none fits.
 * NameOfNameId turns an id into text and passes it to FindOrInsertName, which scans the strings of
 * that text and country and keeps the best candidate so far. The counters record how each search
 * ended.
 */
#include "Projects/QVXCreator/Import/TmcFI/TmcNames.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Database/ObjectDb/dbDatabase.h"
#include "Projects/QVXCreator/Import/TmcFI/DATReader/NameIdReader.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

// Gives 0 when the country has no settings; strings with language code 0 then count as being in
// the wanted language.
int32_t CountryLanguage(int32_t nlCountryCode)
{
    const RegionalSettingsFI* settings
        = RegionalSettingsManagerFI::GetInstance()->GetSettings(static_cast<uint8_t>(nlCountryCode));
    return settings != nullptr ? settings->GetLanguageCode() : 0;
}

} // namespace

dbReference<DbString> FindOrInsertName(
    const ZtString& text, int32_t nlCountryCode, uint32_t& notFound, uint32_t& withoutPhoneme)
{
    if (text.IsEmpty())
        return dbReference<DbString>();
    const int32_t wanted = CountryLanguage(nlCountryCode);

    dbCursor<DbString> strings;
    dbCursor<DbPhonemData> phonemes;
    dbQuery query;
    // The country is masked to its low byte just as in the insert below, so an inserted string is
    // found again by the next search.
    query = "m_text=", text.ToUtf16(), "and m_countryCode=", static_cast<int32_t>(nlCountryCode & 0xFF);
    dbReference<DbString> candidate;
    bool candidateHasPhoneme = false;
    int32_t rememberedLanguage = 0;
    // Example with wanted language 5: a string of language 0 without phoneme is replaced by one of
    // language 5 without, that by one of language 5 with a phoneme of language 7, and one with a
    // phoneme of language 5 ends the search. Strings of any other nonzero language are passed
    // over.
    for (DbString* record = strings.select(query) ? strings.get() : nullptr; record != nullptr;
         record = strings.next()) {
        const int32_t language = record->m_languageCode;
        const bool hasPhoneme = !record->m_phonem.isNull();
        if (language == wanted) {
            if (hasPhoneme) {
                const int32_t phonemeLanguage = phonemes.at(record->m_phonem)->m_languageCode;
                // A candidate that already has a phoneme gives way only to a phoneme in the wanted
                // language.
                if (candidateHasPhoneme && phonemeLanguage != wanted)
                    continue;
                candidate = strings.currentId();
                candidateHasPhoneme = true;
                rememberedLanguage = phonemeLanguage;
                // Nothing can rank higher, so the remaining records need not be read.
                if (phonemeLanguage == wanted)
                    return candidate;
            } else if (!candidateHasPhoneme) {
                candidate = strings.currentId();
            }
        } else if (language == 0) {
            // A string without a language is a fallback, taken at once only while there is no
            // candidate.
            if (candidate.isNull()) {
                candidate = strings.currentId();
                candidateHasPhoneme = hasPhoneme;
            } else if (hasPhoneme) {
                const int32_t phonemeLanguage = phonemes.at(record->m_phonem)->m_languageCode;
                if (!candidateHasPhoneme || (rememberedLanguage != wanted && phonemeLanguage == wanted)) {
                    candidate = strings.currentId();
                    candidateHasPhoneme = true;
                    rememberedLanguage = phonemeLanguage;
                }
            }
        }
    }
    if (!candidate.isNull()) {
        if (!candidateHasPhoneme)
            withoutPhoneme++;
        return candidate;
    }
    // Also reached when the text exists only in other languages. The new string has no phoneme, so
    // both counters rise.
    notFound++;
    withoutPhoneme++;
    DbString record;
    record.m_text = text.ToUtf16();
    record.m_transliteration = u"";
    record.m_languageCode = SecureCast<uint8_t>(wanted);
    record.m_countryCode = static_cast<uint8_t>(nlCountryCode & 0xFF);
    return insert(record);
}

dbReference<DbString> NameOfNameId(
    uint32_t nameId, const NameIdReader& names, int32_t nlCountryCode, TmcNameCounters& counters)
{
    // Id 0 means no name and is left out of the total.
    if (nameId == 0)
        return dbReference<DbString>();
    counters.m_total++;
    ZtString text;
    // An id that is not found stays in the total but raises neither of the other counters.
    if (!names.FindName(nameId, text)) {
        WK_ASSERTION_FAILED();
        return dbReference<DbString>();
    }
    return FindOrInsertName(text, nlCountryCode, counters);
}
