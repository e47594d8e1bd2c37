/*
 * Computes the output size of stored strings, and searches and compares lists of string references
 * by text. The functions read records through cursors of their own, and the comparisons ignore
 * language code, country code, phonemes and transliteration.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbString.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoadNames/DbPhonemData.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/DbText.h"
#include "Projects/Database/DatabaseInterface/DatabaseShared/RunTimeIndexes.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <string>

DB_DESCRIBE(DbString, DB_FIELD(m_text), DB_FIELD(m_languageCode), DB_FIELD(m_countryCode), DB_FIELD(m_phonem),
    DB_FIELD(m_transliteration))
DB_REGISTER_TABLE(DbString)

uint32_t DbString::GetStorageSize(dbReference<DbString> string)
{
    dbCursor<DbString> cursor;
    const DbString* record = cursor.at(string);
    // A text of length 5 with a transliteration of length 3 takes 2 * 8 + 6 = 22 bytes.
    return 2 * (DbTextLength(record->m_text) + DbTextLength(record->m_transliteration)) + 6;
}

uint32_t DbString::SumStorageSizes(int32_t count, dbArray<dbReference<DbString>>& strings, bool release)
{
    // A negative count is taken as 0, since the cast alone would make it a huge number.
    size_t used = count > 0 ? static_cast<size_t>(count) : 0;
    if (used > strings.length()) {
        WK_ASSERTION_FAILED();
        used = strings.length();
    }
    uint32_t sum = 0;
    for (size_t i = 0; i < used; ++i)
        sum += GetStorageSize(strings[i]);
    // This empties the whole list, including entries beyond count that were not summed.
    if (release)
        strings.clear();
    return sum;
}

int32_t DbString::FindByText(dbReference<DbString> string, const dbArray<dbReference<DbString>>& strings)
{
    dbCursor<DbString> cursor;
    // The text is kept as a string of its own because the same cursor then moves through the list.
    const std::u16string text = DbTextOf(cursor.at(string)->m_text);
    for (size_t i = 0; i < strings.length(); ++i) {
        // When several entries have the text, the first position is returned.
        if (DbTextOf(cursor.at(strings[i])->m_text) == text)
            return static_cast<int32_t>(i);
    }
    return -1;
}

bool DbString::TextsEqual(const dbArray<dbReference<DbString>>& first, const dbArray<dbReference<DbString>>& second)
{
    if (first.length() != second.length())
        return false;
    dbCursor<DbString> cursor;
    for (size_t i = 0; i < first.length(); ++i) {
        const std::u16string text = DbTextOf(cursor.at(first[i])->m_text);
        if (DbTextOf(cursor.at(second[i])->m_text) != text)
            return false;
    }
    return true;
}

bool DbString::CreateIndexes()
{
    return CreateRunTimeIndexes(dbTable(), { u"m_text" });
}
