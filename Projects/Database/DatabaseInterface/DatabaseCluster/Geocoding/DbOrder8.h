#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// Marks an administrative area as order 8.
class DbOrder8 {
public:
    uint32_t m_exportZone = 0; // export zone number

    DB_RECORD_CLASS();
};
