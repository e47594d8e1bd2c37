#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbGeneralSpeedLimit.h"
#include "Projects/Database/DatabaseInterface/DatabaseGDF/SimpleFeatures/DbTrafficFlow.h"
#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbName;

// The road attributes of a line feature (DbLineFeature::m_generalAttributes). The functional road class,
// the form of way and the network class are signed bytes; 255 in the unsigned reading is their default.
struct DbGeneralAttributes {
    int8_t m_functionalRoadClass = static_cast<int8_t>(255); // functional road class
    int16_t m_speedCategory = -1; // speed category
    uint8_t m_laneCategory = 0; // lane category
    DbTrafficFlow m_passengerCarFlow; // traffic flow of passenger cars
    bool m_divided = false; // divided road
    bool m_fullyDigitized = true; // fully digitised
    bool m_urbanLink = false; // urban
    bool m_ramp = false; // ramp
    int8_t m_formOfWay = static_cast<int8_t>(255); // form of way
    bool m_privateOwned = false; // privately owned
    uint8_t m_pluralJunction = 0; // plural junction kind
    dbArray<const char16_t*> m_rdsTmc; // RDS-TMC location codes
    dbArray<dbReference<DbName>> m_additionalInfo; // additional names
    dbArray<DbGeneralSpeedLimit> m_speedLimits; // speed limits
    bool m_pedestrians = false; // pedestrians allowed
    uint8_t m_ferryType = 1; // kind of ferry
    bool m_paved = true; // paved
    int8_t m_net2Class = static_cast<int8_t>(255); // network class
    bool m_majorRoadFeature = false; // major road
    bool m_freeway = false; // freeway
    uint8_t m_backRoad = 255; // back road kind

    // A road open both ways that is not divided: passenger-car flow 1 and not m_divided.
    bool IsUndividedTwoWay() const;
    // Whether two speed-limit lists say the same: equal lengths, and for every limit of first one of
    // second with the same m_limit, m_type and m_time in the matching direction. Directions match when
    // equal, or, when second belongs to a line run the other way (reversed), when 1 meets 1, 2 meets
    // 3 and 3 meets 2 (other directions of first then match any). Partners may be shared.
    static bool SpeedLimitsEqual(
        const dbArray<DbGeneralSpeedLimit>& first, const dbArray<DbGeneralSpeedLimit>& second, bool reversed);

    DB_STRUCT_CLASS();
};
