#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A metadata entry: a key with values of one of three kinds.
class DbMetaData {
public:
    int32_t m_type = 0; // kind of entry
    int32_t m_key = 0; // key
    dbArray<uint32_t> m_valueUInt; // unsigned values
    dbArray<int32_t> m_valueInt; // signed values
    dbArray<const char16_t*> m_valueString; // text values

    DB_RECORD_CLASS();
};
