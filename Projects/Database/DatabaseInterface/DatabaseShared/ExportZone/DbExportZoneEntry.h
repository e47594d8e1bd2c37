#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// An export zone of a database: its number and its name.
struct DbExportZoneEntry {
    uint32_t m_zone = 0; // zone number
    const char16_t* m_name = nullptr; // name of the zone

    DB_STRUCT_CLASS();
};
