#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A transliteration of a name.
class DbTransliteration {
public:
    uint64_t m_combinedTransliterationId = 0; // combined id
    uint64_t m_combinedNameId = 0; // combined id of the name
    const char16_t* m_languageCode = nullptr; // language code
    const char16_t* m_text = nullptr; // the transliteration

    DB_RECORD_CLASS();
};
