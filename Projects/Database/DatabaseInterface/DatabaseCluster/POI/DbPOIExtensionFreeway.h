#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;

// Freeway exit details of a POI.
class DbPOIExtensionFreeway {
public:
    dbArray<const char16_t*> m_exitNumbers; // exit numbers
    dbArray<dbReference<DbRoutingEdge>> m_relatedRoutingEdges; // related routing edges

    // Bytes in the output file: 4 per related routing edge + 6; the exit numbers are not counted.
    uint32_t GetStorageSize() const { return 4 * static_cast<uint32_t>(m_relatedRoutingEdges.length()) + 6; }

    DB_RECORD_CLASS();
};
