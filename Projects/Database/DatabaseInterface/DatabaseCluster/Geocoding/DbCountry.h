#pragma once

#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

// Geocoding settings of a country.
class DbCountry {
public:
    uint8_t m_countryCode = 0; // internal country code
    uint8_t m_speedLimitUnit = 0; // unit of speed limits (0 km/h, 1 mph)
    bool m_builtUpAreCities = false; // built-up areas count as cities
    bool m_streetIndexOnBuiltUp = false; // street index per built-up area
    bool m_streetIndexOnOrder8 = false; // street index per order-8 area
    bool m_addBuiltUpsToCityIndex = false; // built-up areas go into the city index

    DB_RECORD_CLASS();
};
