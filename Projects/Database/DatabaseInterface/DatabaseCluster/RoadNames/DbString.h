#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbPhonemData;

// A name text with its language, country, phoneme and transliteration. Names of road names,
// administrative areas, streets, TMC locations, POIs and map labels are DbString records; map points
// and map edges hold DbString values. Index made at run time: m_text.
class DbString {
public:
    DbString() = default;
    // m_phonem stays null.
    DbString(const char16_t* text, const char16_t* transliteration, uint8_t languageCode, uint8_t countryCode)
        : m_text(text), m_languageCode(languageCode), m_countryCode(countryCode), m_transliteration(transliteration)
    {
    }

    const char16_t* m_text = nullptr; // the text
    uint8_t m_languageCode = 255; // language code
    uint8_t m_countryCode = 0; // country code
    dbReference<DbPhonemData> m_phonem; // phoneme data, or null
    const char16_t* m_transliteration = nullptr; // transliteration

    // Bytes that the string takes in the output file: 2 x (length of the text + length of the
    // transliteration) + 6, lengths in UTF-16 code units. Reads the record; throws dbException for a
    // reference the table does not hold.
    static uint32_t GetStorageSize(dbReference<DbString> string);
    // The sum of GetStorageSize over the first count references; a count beyond the list is reported
    // and only the listed references are counted. With release set the list is emptied afterwards.
    static uint32_t SumStorageSizes(int32_t count, dbArray<dbReference<DbString>>& strings, bool release);
    // The position of the first listed string whose text equals the text of string (exact code units),
    // -1 when none does.
    static int32_t FindByText(dbReference<DbString> string, const dbArray<dbReference<DbString>>& strings);
    // Whether both lists have the same length and equal texts position by position; lists of
    // different lengths are unequal without reading a record.
    static bool TextsEqual(const dbArray<dbReference<DbString>>& first, const dbArray<dbReference<DbString>>& second);

    // Creates the run-time index on m_text; true when this call created it.
    static bool CreateIndexes();

    DB_RECORD_CLASS();
};
