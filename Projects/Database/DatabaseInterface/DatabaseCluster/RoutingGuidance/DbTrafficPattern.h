#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// The speeds of one traffic pattern over the day for a set of weekdays.
struct DbTrafficPatternDay {
    uint8_t m_weekdayMask = 0; // weekdays the profile applies to, bit 0 Sunday
    dbArray<uint16_t> m_speedArray; // one speed per time slot

    // The mean of the speeds rounded down (0 for no speeds), the lowest (65535 for none) and the
    // highest (0 for none).
    uint16_t GetAverageSpeed() const;
    uint16_t GetMinSpeed() const;
    uint16_t GetMaxSpeed() const;

    DB_STRUCT_CLASS();
};

// A traffic pattern: typical speeds over the day for one TMC location and direction.
class DbTrafficPattern {
public:
    uint8_t m_supplier = 0; // pattern source: 0 NAVTEQ, 11 T-Systems, 12 Norvane
    const char16_t* m_tmcCode = nullptr; // TMC location code
    uint8_t m_timeResolutionInMinutes = 60; // minutes covered by one speed value
    uint8_t m_tmcCountryCode = 0; // TMC country code
    uint8_t m_locationTableNumber = 0; // TMC location table number
    bool m_pathDirection = false; // direction along the location
    int32_t m_id = 0; // id of the pattern
    int32_t m_trafficPatternVersion = 0; // version of the pattern data
    dbArray<DbTrafficPatternDay> m_trafficPattern; // speed profiles by weekday set

    DB_RECORD_CLASS();
};
