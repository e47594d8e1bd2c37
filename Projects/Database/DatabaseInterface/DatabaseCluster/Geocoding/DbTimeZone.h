#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// The start or end of daylight-saving time: a date rule.
struct DbTimeZoneDate {
    uint8_t m_type = 0; // kind of date rule
    uint8_t m_month = 0; // month
    uint8_t m_day = 0; // day
    uint8_t m_dayOfWeek = 0; // day of the week
    uint8_t m_hour = 0; // hour

    DB_STRUCT_CLASS();
};

// A time zone with its daylight-saving rule.
class DbTimeZone {
public:
    int16_t m_timeOffset = 0; // offset from universal time in minutes
    bool m_hasDST = false; // has daylight-saving time
    DbTimeZoneDate m_fromDate; // start of daylight-saving time
    DbTimeZoneDate m_toDate; // end of daylight-saving time

    DB_RECORD_CLASS();
};
