#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include "Projects/Database/ObjectDb/dbArray.h"

#include <cstdint>

class DbSmallestUnit;

// Marks an administrative area as an alternative area; a table of its own beside DbOrder8, with the same field.
class DbAlternativeAdministrative {
public:
    uint32_t m_exportZone = 0; // export zone number

    // Sets m_exportZone to the zone that most of the units have (DbSmallestUnit::GetExportZone; ties
    // as ExportZoneCount decides them). No zone at all is reported and gives 0.
    void ComputeExportZone(const dbArray<dbReference<DbSmallestUnit>>& units);

    DB_RECORD_CLASS();
};
