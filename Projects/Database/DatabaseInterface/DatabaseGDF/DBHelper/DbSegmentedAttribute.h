#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbFieldEntry.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A segmented attribute: typed values that apply to a feature in one direction.
class DbSegmentedAttribute {
public:
    uint64_t m_combinedSegAttributeId = 0; // combined id
    int8_t m_attributeDirection = 0; // direction in which the attribute applies
    dbArray<DbFieldEntry> m_fieldList; // the values

    DB_RECORD_CLASS();
};
