/*
 * Reduces an English street name to the part people search for by peeling off abbreviated street
 * types and directions one at a time. AddEnglishStreetNameTexts reads the stored name and sends
 * only names with language code 1 through StripEnglishStreetName, which repeats StripOnce until no
 * rule applies. Length checks between the rules ensure that stripping never empties a name.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/EnglishStreetNameTexts.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <initializer_list>

namespace {

// The length of the first of the endings (or beginnings) that the text has, 0 for none.
int32_t MatchingEnd(const ZtString& text, std::initializer_list<const char*> endings, ZtString::CaseSensitivity cs)
{
    // The endings start with a blank, so only a whole last word matches: "Forest" does not end in
    // " St". The returned length includes that blank, so cutting removes it too.
    for (const char* ending : endings) {
        if (text.EndsWith(ending, cs))
            return static_cast<int32_t>(std::char_traits<char>::length(ending));
    }
    return 0;
}

int32_t MatchingStart(const ZtString& text, std::initializer_list<const char*> starts)
{
    for (const char* start : starts) {
        if (text.StartsWith(start, ZtString::CaseInsensitive))
            return static_cast<int32_t>(std::char_traits<char>::length(start));
    }
    return 0;
}

// Applies the first rule that matches; false when a rule says to stop or none matches.
bool StripOnce(ZtString& t)
{
    const ZtString::CaseSensitivity anyCase = ZtString::CaseInsensitive;
    // Each length check is one more than the longest ending tested before the next check, so at
    // least one character remains. "W St" has 4 characters and becomes "W"; it is then too short
    // for another pass.
    if (t.GetLength() < 4)
        return false;
    if (int32_t n = MatchingEnd(t, { " St", " Rd", " Dr", " Ct", " Ft", " Pl", " Ln" }, anyCase)) {
        t.Chop(n);
        return true;
    }
    if (t.GetLength() < 5)
        return false;
    if (int32_t n = MatchingEnd(t,
            { " Trl", " Hwy", " Fwy", " Ter", " Pky", " Cir", " Gln", " Com", " Way", " Hts", " Hls", " Twp", " Ave" },
            anyCase)) {
        t.Chop(n);
        return true;
    }
    if (int32_t n = MatchingStart(t, { "W ", "N ", "E ", "S " })) {
        t.Remove(0, n);
        return true;
    }
    // Case matters here, unlike in the other rules: "Avenue E" loses its last letter, "Avenue e"
    // keeps it.
    if (int32_t n = MatchingEnd(t, { " E", " N", " S", " W" }, ZtString::CaseSensitive)) {
        t.Chop(n);
        return true;
    }
    if (int32_t n = MatchingStart(t, { "Nw ", "Ne ", "Sw ", "Se " })) {
        t.Remove(0, n);
        return true;
    }
    if (int32_t n = MatchingEnd(t, { " Ne", " Nw", " Sw", " Se" }, anyCase)) {
        t.Chop(n);
        return true;
    }
    if (t.GetLength() < 6)
        return false;
    // Spelled-out directions are removed at the end only: "Elm East" becomes "Elm", while "East
    // Main" stays.
    if (int32_t n = MatchingEnd(t, { " Blvd", " East", " West" }, anyCase)) {
        t.Chop(n);
        return true;
    }
    if (t.GetLength() < 7)
        return false;
    if (int32_t n = MatchingEnd(t, { " North", " South" }, anyCase)) {
        t.Chop(n);
        return true;
    }
    return false;
}

} // namespace

ZtString StripEnglishStreetName(const ZtString& name)
{
    ZtString t = name;
    // Removing one part can expose another: "Oak St N" becomes "Oak St", then "Oak". The loop ends
    // because each successful pass shortens the text.
    while (StripOnce(t)) { }
    return t;
}

void AddEnglishStreetNameTexts(dbReference<DbString> string, ZtStringArray& texts)
{
    dbCursor<DbString> cursor;
    const DbString* record = cursor.at(string);
    const ZtString text = DbTextToZt(record->m_text);
    if (record->m_languageCode != 1) {
        // Exactly one text is added per call, even an empty one, whereas
        // RegionalSettingsFI::AddNameTexts skips empty texts.
        texts.Add(text);
        return;
    }
    texts.Add(StripEnglishStreetName(text));
}
