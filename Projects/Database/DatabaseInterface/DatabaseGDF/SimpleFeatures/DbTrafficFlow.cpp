/*
 * Describes the passenger-car flow of a line feature, compares two flows and derives the flow seen
 * when the line is run backwards.
 */
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbTrafficFlow.h"

DB_DESCRIBE(DbTrafficFlow, DB_FIELD(m_directionOfTrafficFlow), DB_FIELD(m_throughTraffic), DB_FIELD(m_seasonRestricted),
    DB_FIELD(m_timeRestricted))

namespace {

template<class T> T ReversedDirection(T direction)
{
    // Codes other than 2 and 3 pass unchanged, so reversing twice gives the original back.
    return direction == 2 ? 3 : (direction == 3 ? 2 : direction);
}

} // namespace

bool DbTrafficFlow::operator!=(const DbTrafficFlow& other) const
{
    // m_transientDirection counts although it is missing from the description above, so flows with
    // equal stored fields can still differ.
    return m_directionOfTrafficFlow != other.m_directionOfTrafficFlow || m_throughTraffic != other.m_throughTraffic
        || m_seasonRestricted != other.m_seasonRestricted || m_timeRestricted != other.m_timeRestricted
        || m_transientDirection != other.m_transientDirection;
}

DbTrafficFlow DbTrafficFlow::Reversed() const
{
    DbTrafficFlow reversed = *this;
    reversed.m_directionOfTrafficFlow = ReversedDirection<uint8_t>(m_directionOfTrafficFlow);
    reversed.m_transientDirection = ReversedDirection<int32_t>(m_transientDirection);
    return reversed;
}
