#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbTimeDomain;

// A speed limit of a line feature (an element of DbGeneralAttributes::m_speedLimits).
struct DbGeneralSpeedLimit {
    int16_t m_limit = -1; // the limit
    uint8_t m_type = 1; // kind of limit
    uint8_t m_direction = 1; // direction in which it applies
    dbReference<DbTimeDomain> m_time; // time domain in which it applies, or null

    DB_STRUCT_CLASS();
};
