/*
 * Describes the road attributes embedded in a line feature and answers two questions about them:
 * whether a road is two-way and undivided, and whether two speed-limit lists agree, if need be for
 * lines run in opposite senses.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbGeneralAttributes.h"

#include "Projects/Database/DatabaseInterface/DatabaseGDF/DBHelper/DbName.h"

DB_DESCRIBE(DbGeneralAttributes, DB_FIELD(m_functionalRoadClass), DB_FIELD(m_speedCategory), DB_FIELD(m_laneCategory),
    DB_FIELD(m_passengerCarFlow), DB_FIELD(m_divided), DB_FIELD(m_fullyDigitized), DB_FIELD(m_urbanLink),
    DB_FIELD(m_ramp), DB_FIELD(m_formOfWay), DB_FIELD(m_privateOwned), DB_FIELD(m_pluralJunction), DB_FIELD(m_rdsTmc),
    DB_FIELD(m_additionalInfo), DB_FIELD(m_speedLimits), DB_FIELD(m_pedestrians), DB_FIELD(m_ferryType),
    DB_FIELD(m_paved), DB_FIELD(m_net2Class), DB_FIELD(m_majorRoadFeature), DB_FIELD(m_freeway), DB_FIELD(m_backRoad))

namespace {

bool DirectionsMatch(uint8_t first, uint8_t second, bool reversed)
{
    if (!reversed)
        return first == second;
    // Reversal swaps the one-way codes: a limit with direction 2 on one line is the same as one
    // with direction 3 on a line run the other way.
    switch (first) {
    case 1:
        return second == 1;
    case 2:
        return second == 3;
    case 3:
        return second == 2;
    default:
        return true;
    }
}

} // namespace

bool DbGeneralAttributes::IsUndividedTwoWay() const
{
    // The default flow code is 4, so attributes whose flow was never set do not count as two-way.
    return m_passengerCarFlow.m_directionOfTrafficFlow == 1 && !m_divided;
}

bool DbGeneralAttributes::SpeedLimitsEqual(
    const dbArray<DbGeneralSpeedLimit>& first, const dbArray<DbGeneralSpeedLimit>& second, bool reversed)
{
    // Two empty lists pass this test and skip the loop, so they are equal.
    if (first.length() != second.length())
        return false;
    for (const DbGeneralSpeedLimit& a : first) {
        bool found = false;
        for (const DbGeneralSpeedLimit& b : second) {
            // m_time is compared as a reference, along with the plain values.
            if (a.m_limit == b.m_limit && a.m_type == b.m_type && a.m_time == b.m_time
                && DirectionsMatch(a.m_direction, b.m_direction, reversed)) {
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    return true;
}
