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

    DB_STRUCT_CLASS();
};
