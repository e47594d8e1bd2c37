#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A phoneme text of a name.
class DbPhonemData {
public:
    DbPhonemData() = default;
    DbPhonemData(const char16_t* phonem, uint8_t languageCode) : m_phonem(phonem), m_languageCode(languageCode) {}

    const char16_t* m_phonem = nullptr; // the phoneme text
    uint8_t m_languageCode = 255; // language code

    DB_RECORD_CLASS();
};
