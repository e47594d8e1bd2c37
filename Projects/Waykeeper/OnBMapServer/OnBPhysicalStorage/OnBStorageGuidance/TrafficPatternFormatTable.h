#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// The profile formats of the traffic-pattern sources, indexed by source type (the pattern type of
// the traffic-pattern block): entries for types 0 (NAVTEQ), 11 (T-Systems) and 12 (the compiler's
// own); none for 1..10 and 13.
class TrafficPatternFormatTable {
public:
    struct Entry {
        uint8_t m_type = 0;
        uint8_t m_doubleDay = 0; // the speed storage type: set for two bytes per value
        uint8_t m_dayProfiles = 0; // the weekday array size: day profiles per pattern
        uint8_t m_weekdayProfiles[7] = {}; // the profile index of Sunday .. Saturday
        uint32_t m_slotMinutes = 0; // the time resolution in minutes

        // 1440 (2880 with two bytes per value) / slot minutes: the bytes of one day profile.
        uint32_t SlotsPerDay() const { return (m_doubleDay ? 2880 : 1440) / m_slotMinutes; }
        // The values of one day profile.
        uint32_t ValuesPerDay() const { return 1440 / m_slotMinutes; }
    };

    TrafficPatternFormatTable();

    // The entry of a source type, null when the type has none.
    const Entry* Get(uint32_t type) const;

private:
    std::vector<std::unique_ptr<Entry>> m_entries;
};
