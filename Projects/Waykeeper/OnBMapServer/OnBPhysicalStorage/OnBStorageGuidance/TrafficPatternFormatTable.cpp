/*
 * Builds a fixed table, indexed by source type, that says how a week maps to day profiles and how
 * long a time slot is. The constructor fills three slots and the others stay null, so callers of
 * Get must test its result.
 */
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageGuidance/TrafficPatternFormatTable.h"

#include <algorithm>

namespace {

std::unique_ptr<TrafficPatternFormatTable::Entry> MakeEntry(
    uint8_t type, uint8_t profiles, const uint8_t (&weekdays)[7], uint32_t slotMinutes)
{
    std::unique_ptr<TrafficPatternFormatTable::Entry> entry(new TrafficPatternFormatTable::Entry());
    entry->m_type = type;
    entry->m_dayProfiles = profiles;
    std::copy(std::begin(weekdays), std::end(weekdays), entry->m_weekdayProfiles);
    entry->m_slotMinutes = slotMinutes;
    return entry;
}

} // namespace

TrafficPatternFormatTable::TrafficPatternFormatTable()
    : m_entries(14)
{
    // Tuesday to Thursday share profile 2, so seven days need five profiles; the profile count
    // passed below must stay one above the highest index here.
    const uint8_t workdays[7] = { 0, 1, 2, 2, 2, 3, 4 };
    const uint8_t everyDay[7] = { 0, 1, 2, 3, 4, 5, 6 };
    m_entries[0] = MakeEntry(0, 5, workdays, 60);
    // Slots of 15 minutes give 1440 / 15 = 96 values a day, against 24 for the hourly entries.
    m_entries[11] = MakeEntry(11, 7, everyDay, 15);
    m_entries[12] = MakeEntry(12, 5, workdays, 60);
}

const TrafficPatternFormatTable::Entry* TrafficPatternFormatTable::Get(uint32_t type) const
{
    return type < m_entries.size() ? m_entries[type].get() : nullptr;
}
