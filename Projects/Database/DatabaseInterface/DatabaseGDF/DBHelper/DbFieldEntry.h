#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbName;

// One typed value of a segmented attribute (an element of DbSegmentedAttribute::m_fieldList).
// The index flags of its fields build no index, since fields of array elements are not indexed.
struct DbFieldEntry {
    const char16_t* m_type = nullptr; // attribute type code ("AT", "12", "BX", ...)
    int32_t m_valueInt = 0; // integer value
    const char16_t* m_valueString = nullptr; // text value
    dbReference<DbName> m_name; // name value, or null

    DB_STRUCT_CLASS();
};
