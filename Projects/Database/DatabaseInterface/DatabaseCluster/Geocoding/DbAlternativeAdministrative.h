#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// Marks an administrative area as an alternative area; a table of its own beside DbOrder8, with the same field.
class DbAlternativeAdministrative {
public:
    uint32_t m_exportZone = 0; // export zone number

    DB_RECORD_CLASS();
};
