#pragma once

#include "Projects/WkCommon/UtilProcs/WkObject.h"

#include <cstdint>

// A local date and time. A new object is unset: seconds to year are -1.
class DateTime : public WkObject {
public:
    DateTime() = default;

    // Fills all fields from the local time, or from the source that SetDateTimeSource installed.
    void SetToNow();

    // Seconds from 1970-01-01 00:00:00 to the stored time, taken as it is (no time-zone
    // conversion); 0 when the year is unset, -1 when the fields are not a valid date and time.
    int64_t ToUnixTime() const;

    int16_t m_second = -1;
    int16_t m_minute = -1;
    int16_t m_hour = -1;
    int16_t m_day = -1;
    int16_t m_month = -1;
    int32_t m_year = -1;
    int16_t m_dayOfWeek = 0; // 0 Sunday .. 6 Saturday
    int16_t m_milliseconds = 0;
};

// Replaces the clock behind DateTime::SetToNow (null restores the local time); lets tests fix the
// time that records carry. The source fills every field.
typedef void (*DateTimeSource)(DateTime& now);
void SetDateTimeSource(DateTimeSource source);
