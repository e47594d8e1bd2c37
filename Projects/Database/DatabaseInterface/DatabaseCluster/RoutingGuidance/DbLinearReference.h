#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbAreaReference;
class DbString;

// A TMC linear location (a road or a segment of it).
class DbLinearReference {
public:
    dbReference<DbString> m_firstName; // first name, or null
    dbReference<DbString> m_secondName; // second name, or null
    dbReference<DbString> m_roadName; // road name, or null
    dbReference<DbString> m_additionalRoadName; // additional road name, or null
    uint16_t m_type = 0; // location type
    int32_t m_id = 0; // location code
    uint8_t m_countryCode = 0; // TMC country code
    uint8_t m_locationTableNumber = 0; // TMC location table number
    dbReference<DbAreaReference> m_administrativeAreaReference; // the administrative area location, or null

    DB_RECORD_CLASS();
};
