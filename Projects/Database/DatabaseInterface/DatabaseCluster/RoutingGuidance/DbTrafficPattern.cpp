/*
 * Describes traffic patterns and their day profiles to the object database, and condenses the
 * speeds of one profile into a mean, a lowest and a highest value.
 */
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"

#include <algorithm>

DB_DESCRIBE(DbTrafficPatternDay, DB_FIELD(m_weekdayMask), DB_FIELD(m_speedArray))
DB_DESCRIBE(DbTrafficPattern, DB_FIELD(m_supplier), DB_FIELD(m_tmcCode), DB_FIELD(m_timeResolutionInMinutes),
    DB_FIELD(m_tmcCountryCode), DB_FIELD(m_locationTableNumber), DB_FIELD(m_pathDirection), DB_KEY(m_id, dbIndexed),
    DB_FIELD(m_trafficPatternVersion), DB_FIELD(m_trafficPattern))
DB_REGISTER_TABLE(DbTrafficPattern)

uint16_t DbTrafficPatternDay::GetAverageSpeed() const
{
    // An empty profile has no mean; 0 keeps the division away.
    if (m_speedArray.empty())
        return 0;
    // The sum has 64 bits so that adding many 16-bit speeds does not overflow. Speeds of 50, 60
    // and 65 add up to 175 and give 58.
    uint64_t sum = 0;
    for (uint16_t speed : m_speedArray)
        sum += speed;
    return static_cast<uint16_t>(sum / m_speedArray.size());
}

uint16_t DbTrafficPatternDay::GetMinSpeed() const
{
    // Starting from the largest 16-bit value lets the first speed replace it or equal it.
    uint16_t lowest = 65535;
    for (uint16_t speed : m_speedArray)
        lowest = std::min(lowest, speed);
    return lowest;
}

uint16_t DbTrafficPatternDay::GetMaxSpeed() const
{
    uint16_t highest = 0;
    for (uint16_t speed : m_speedArray)
        highest = std::max(highest, speed);
    return highest;
}
