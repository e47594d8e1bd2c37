/*
 * Implements the default rules that apply wherever a country class overrides nothing, plus the
 * helpers with which constructors fill the route-number and abbreviation lists. Most queries
 * return a constant; the others search those lists or read name records through a database cursor.
 * The two variants of AddNameTexts go through the virtual method, so one override can change all
 * three.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

RegionalSettingsFI::RegionalSettingsFI() = default;

RegionalSettingsFI::~RegionalSettingsFI() = default;

bool RegionalSettingsFI::ContainsRouteNumber(const ZtString& text) const
{
    // The match is exact, including case and alphabet, which is why AddRouteNumbers stores
    // look-alike spellings as separate entries.
    for (int32_t i = 0; i < m_routeNumbers.GetSize(); i++) {
        if (m_routeNumbers[i] == text)
            return true;
    }
    return false;
}

void RegionalSettingsFI::NormalizeRouteNumber(ZtString&, uint8_t) const
{
}

int32_t RegionalSettingsFI::GetLanguageCode() const
{
    return 0;
}

bool RegionalSettingsFI::UsesStreetFirstIndex() const
{
    return false;
}

bool RegionalSettingsFI::HasAbbreviations() const
{
    return false;
}

ZtString RegionalSettingsFI::GetAbbreviation(const ZtString& fullName) const
{
    // Compared by Unicode case folding, which needs no process locale: switching the C locale here
    // would also switch the number format of every text file written afterwards.
    ZtString result("");
    for (int32_t i = 0; i < m_abbreviations.GetSize(); i++) {
        // The first matching key wins, even if its abbreviation is empty; that case then ends in
        // the same assertion as a missing name. With an empty table, as in a country without
        // abbreviations, every call ends there.
        if (m_abbreviations[i].m_key.Compare(fullName, ZtString::CaseInsensitive) == 0) {
            result = m_abbreviations[i].m_value;
            break;
        }
    }
    if (result.IsEmpty())
        AssertionFailed("RegionalSettingsFI", 152);
    return result;
}

bool RegionalSettingsFI::FillWordListA(ZtStringArray&) const
{
    return false;
}

bool RegionalSettingsFI::FillStreetTypeWords(ZtStringArray&) const
{
    return false;
}

bool RegionalSettingsFI::FillWordListB(ZtStringArray&) const
{
    return false;
}

bool RegionalSettingsFI::SetsStreetAdministratives() const
{
    return true;
}

bool RegionalSettingsFI::UsesRouteNumbersAsStreetNames() const
{
    return false;
}

bool RegionalSettingsFI::GetNameEntries(const DbAdministrative& record, WkArrayExtL<NameTextEntry>* entries) const
{
    if (entries == nullptr) {
        WK_ASSERTION_FAILED();
        return false;
    }
    // Clearing comes before the check for names, so an area without names leaves an empty list
    // rather than the entries of an earlier call.
    entries->SetSize(0);
    if (record.m_names.empty())
        AssertionFailed("RegionalSettingsFI", 197);
    dbCursor<DbString> cursor;
    for (const DbAdministrativeName& name : record.m_names) {
        const DbString* string = cursor.at(name.m_name);
        entries->Add(NameTextEntry(
            0, string->m_languageCode, DbTextToZt(string->m_text), DbTextToZt(string->m_transliteration)));
    }
    return false;
}

int32_t RegionalSettingsFI::GetNameScheme() const
{
    return 1;
}

bool RegionalSettingsFI::AddNameTexts(dbReference<DbString> string, ZtStringArray& texts, StringPair&, bool) const
{
    dbCursor<DbString> cursor;
    const DbString* record = cursor.at(string);
    const ZtString text = DbTextToZt(record->m_text);
    const ZtString transliteration = DbTextToZt(record->m_transliteration);
    // The text goes in before its transliteration, so a name with both adds two entries in that
    // order.
    if (!text.IsEmpty())
        texts.Add(text);
    if (!transliteration.IsEmpty())
        texts.Add(transliteration);
    return false;
}

bool RegionalSettingsFI::IndexesWholeNamesOnly() const
{
    return false;
}

bool RegionalSettingsFI::AddStreetNameTexts(dbReference<DbString> string, ZtStringArray& texts, StringPair& pair) const
{
    // The call is virtual: a country that overrides only AddNameTexts changes its street names
    // too, and can tell the two callers apart by the flag.
    return AddNameTexts(string, texts, pair, false);
}

uint32_t RegionalSettingsFI::AdjustSpeed(uint32_t speed, uint32_t) const
{
    // Multiplying first keeps precision: 33 gives 132 / 5 = 26, while dividing first would give
    // 24.
    return 4 * speed / 5;
}

int32_t RegionalSettingsFI::GetRuleVariant() const
{
    return 1;
}

bool RegionalSettingsFI::AddNameTextsAlternative(
    dbReference<DbString> string, ZtStringArray& texts, StringPair& pair) const
{
    return AddNameTexts(string, texts, pair, true);
}

bool RegionalSettingsFI::ExaminesCombinedLineFeatures() const
{
    return true;
}

void RegionalSettingsFI::AddRouteNumbers(std::initializer_list<const char*> numbers, bool greek)
{
    for (const char* number : numbers) {
        ZtString text(number);
        // The star is a marker and is never stored. "E40*" adds "E40" and then a twin whose first
        // letter is the Cyrillic look-alike; "E40" without the star adds just itself.
        if (!text.EndsWith("*")) {
            m_routeNumbers.Add(text);
            continue;
        }
        text.Chop(1);
        m_routeNumbers.Add(text);
        ZtString twin = text;
        twin.Replace(ZtChar('E'), ZtChar(static_cast<uint16_t>(greek ? 0x0395 : 0x0415)));
        twin.Replace(ZtChar('A'), ZtChar(static_cast<uint16_t>(0x0410)));
        twin.Replace(ZtChar('M'), ZtChar(static_cast<uint16_t>(0x041C)));
        twin.Replace(ZtChar('R'), ZtChar(static_cast<uint16_t>(0x0420)));
        m_routeNumbers.Add(twin);
    }
}

void RegionalSettingsFI::AddAbbreviations(std::initializer_list<std::pair<const char16_t*, const char16_t*>> pairs)
{
    // Order matters when a key occurs twice, since GetAbbreviation stops at the first match.
    for (const auto& pair : pairs)
        m_abbreviations.Add(StringPair(ZtString(pair.first), ZtString(pair.second)));
}

void RegionalSettingsFI::KeepNumberAfterNetwork(ZtString& text)
{
    const int32_t hyphen = text.IndexOf(ZtChar('-'));
    // Only the first hyphen splits the text: "US-1-A" becomes "1-A".
    if (hyphen > 0)
        text = text.Mid(hyphen + 1);
}

int32_t RegionalSettingsFI::GetHouseNumberMode() const
{
    return 1;
}
