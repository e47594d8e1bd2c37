#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// The traffic flow of passenger cars on a line feature. Direction codes: 1 both directions,
// 2 and 3 the two one-way senses, 4 the default.
struct DbTrafficFlow {
    uint8_t m_directionOfTrafficFlow = 4; // direction of traffic flow
    bool m_throughTraffic = true; // through traffic allowed
    bool m_seasonRestricted = false; // seasonal restriction
    bool m_timeRestricted = false; // time restriction

    // Not stored: a direction coded like m_directionOfTrafficFlow.
    int32_t m_transientDirection = 1;

    DB_STRUCT_CLASS();
};
