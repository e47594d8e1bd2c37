#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// The fuel kinds of a petrol station POI.
class DbPOIExtensionPetrolStation {
public:
    int32_t m_id = 0; // id
    bool m_petrol = false; // petrol
    bool m_diesel = false; // diesel
    bool m_lpg = false; // LPG
    bool m_cng = false; // CNG
    bool m_e85 = false; // E85
    bool m_hydrogen = false; // hydrogen
    bool m_aus32 = false; // AUS32

    // Bytes in the output file: always 2.
    uint32_t GetStorageSize() const { return 2; }

    DB_RECORD_CLASS();
};
