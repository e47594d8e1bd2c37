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

    // Unequal when any of the five members differs.
    bool operator!=(const DbTrafficFlow& other) const;
    bool operator==(const DbTrafficFlow& other) const { return !(*this != other); }
    // The flow of the line run the other way: the one-way codes 2 and 3 exchanged in
    // m_directionOfTrafficFlow and in m_transientDirection; everything else as it is.
    DbTrafficFlow Reversed() const;

    DB_STRUCT_CLASS();
};
