#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// Generic extension data of a POI.
class DbPOIExtensionGeneric {
public:
    dbArray<uint8_t> m_data; // the data bytes

    // Bytes in the output file: the data bytes + 3.
    uint32_t GetStorageSize() const { return static_cast<uint32_t>(m_data.length()) + 3; }

    DB_RECORD_CLASS();
};
