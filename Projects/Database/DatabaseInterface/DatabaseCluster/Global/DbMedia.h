#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A media item. Index made at run time: m_index.
class DbMedia {
public:
    int32_t m_index = 0; // index of the item
    const char16_t* m_fileName = nullptr; // file name
    const char16_t* m_source = nullptr; // source
    dbArray<uint8_t> m_mediaData; // the data bytes

    DB_RECORD_CLASS();
};
