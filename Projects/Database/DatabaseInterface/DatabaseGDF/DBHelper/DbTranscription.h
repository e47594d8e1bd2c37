#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A phonetic transcription of a name.
class DbTranscription {
public:
    uint64_t m_combinedTranscriptionId = 0; // combined id
    uint64_t m_combinedNameId = 0; // combined id of the name
    const char16_t* m_languageCode = nullptr; // language code
    int8_t m_transcriptionMethod = 0; // transcription method
    bool m_preferred = false; // preferred transcription
    dbArray<uint64_t> m_geoIds; // ids of the features that it applies to
    const char16_t* m_text = nullptr; // the transcription

    DB_RECORD_CLASS();
};
