#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbSegmentedAttribute;
class DbTranscription;
class DbTransliteration;

// A name of a source feature.
class DbName {
public:
    uint64_t m_combinedNameId = 0; // combined id
    const char16_t* m_languageCode = nullptr; // language code of the name
    const char16_t* m_text = nullptr; // the name
    dbReference<DbTransliteration> m_transliteration; // its transliteration, or null
    dbArray<dbReference<DbTranscription>> m_transcriptionList; // its phonetic transcriptions
    dbArray<dbReference<DbSegmentedAttribute>> m_segAttributeList; // segmented attributes of the name
    dbArray<int32_t> m_segAttributeIdList; // ids of those segmented attributes

    DB_RECORD_CLASS();
};
