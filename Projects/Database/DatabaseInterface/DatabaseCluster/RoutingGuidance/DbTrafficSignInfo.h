#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// A traffic sign along a guidance edge.
class DbTrafficSignInfo {
public:
    uint8_t m_signType = 0; // kind of sign
    uint8_t m_signCategory = 0; // sign category
    const char16_t* m_signDuration = nullptr; // duration text
    const char16_t* m_signPreWarning = nullptr; // pre-warning text
    const char16_t* m_signValidityTime = nullptr; // validity time text
    uint8_t m_signApplicableVehicles = 0; // vehicles to which it applies
    int32_t m_signDistance = 0; // distance in metres
    bool m_signDirectionAB = false; // applies from A to B

    DB_RECORD_CLASS();
};
