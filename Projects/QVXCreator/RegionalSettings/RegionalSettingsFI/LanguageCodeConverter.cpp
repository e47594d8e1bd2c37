/*
 * Translates between language codes, numeric ids and English names from one constant table. The
 * converter copies the table into a hash map once, and GetLanguageId looks codes up there;
 * GetLanguageName scans the table itself and does not need the instance. GetStringLanguageCode is
 * separate and reads the id stored with a name in the database.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/LanguageCodeConverter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

namespace {

struct Language {
    uint8_t id;
    const char* name; // null: none
    const char* code; // null: none
};

// In the order the converter enters the codes: "ca" comes twice, and the later entry (44) wins;
// "ar" comes twice with the same id.
const Language kLanguages[] = { { 1, "English", "en" }, { 2, "French", "fr" }, { 3, "German", "de" },
    { 4, "Spanish", "es" }, { 5, "Dutch", "nl" }, { 6, "Czech", "cs" }, { 7, "Italian", "it" },
    { 8, "Portuguese", "pt" }, { 9, "Danish", "da" }, { 10, "Swedish", "sv" }, { 11, "Norwegian", "no" },
    { 12, "Finnish", "fi" }, { 13, "Polish", "pl" }, { 14, "Turkish", "tr" }, { 15, "Russian", "ru" },
    { 16, "Greek", "el" }, { 18, "Slovak", "sk" }, { 19, "Hungarian", "hu" }, { 20, "Basque", "eu" },
    { 21, "Catalan", "ca" }, { 22, "Galician", "gl" }, { 23, "Belarusian", "be" }, { 24, "Estonian", "et" },
    { 25, "Latvian", "lv" }, { 26, "Lithuanian", "lt" }, { 27, "Romanian", "ro" }, { 28, "Croatian", "hr" },
    { 29, "Slovenian", "sl" }, { 30, "Bosnian", "bs" }, { 31, "Albanian", "sq" }, { 32, "Moldavian", "mo" },
    { 33, "Serbian", "sr" }, { 34, "Welsh", "cy" }, { 35, "Bulgarian", "bg" }, { 36, "Macedonian", "mk" },
    { 37, "Ukrainian", "uk" }, { 38, "Arabic", "ar" }, { 38, nullptr, "ar" }, { 39, "Malay", "ms" },
    { 40, "Chinese", "zh" }, { 41, "Japanese", "ja" }, { 42, "Sardinian", "sc" }, { 43, "Irish", "ga" },
    { 44, "Valencian", "ca" }, { 48, "Montenegrin Language", "me" }, { 49, "Maltese Language", "mt" },
    { 50, "Islandic", "is" }, { 52, "Thai", "th" }, { 53, nullptr, "id" } };

} // namespace

LanguageCodeConverter& LanguageCodeConverter::GetInstance()
{
    static LanguageCodeConverter instance;
    return instance;
}

LanguageCodeConverter::LanguageCodeConverter()
{
    m_ids.InitHashTable(501);
    // Assignment overwrites an earlier entry with the same key, so the row order decides
    // duplicates: "ca" is first 21, then 44. Keys must be lower case, because GetLanguageId lowers
    // the code before the lookup.
    for (const Language& language : kLanguages)
        m_ids[ZtString(language.code)] = language.id;
}

int32_t LanguageCodeConverter::GetLanguageId(const ZtString& code) const
{
    if (code.GetLength() != 2) {
        AssertionFailed("LanguageCodeConverter", 114);
        return 0;
    }
    int32_t id = 0;
    // "DE" is looked up as "de" and gives 3. No table row has id 0, so 0 always means failure.
    if (!m_ids.Lookup(code.ToLower(), id)) {
        AssertionFailed("LanguageCodeConverter", 130);
        return 0;
    }
    return id;
}

ZtString GetLanguageName(uint8_t languageId)
{
    for (const Language& language : kLanguages) {
        // Rows without a name are skipped, so 38 gives "Arabic" from its named row, while 53,
        // whose only row has no name, falls through to the text below. An id missing from the
        // table, such as 17, does too.
        if (language.id == languageId && language.name != nullptr)
            return ZtString(language.name);
    }
    return ZtString("no known language");
}

int32_t GetStringLanguageCode(dbReference<DbString> string)
{
    dbCursor<DbString> cursor;
    // The narrowing cast gives the sign: 255 becomes -1, while values up to 127 stay as they are.
    // Code that reads m_languageCode directly sees the stored value instead.
    return static_cast<int8_t>(cursor.at(string)->m_languageCode);
}
