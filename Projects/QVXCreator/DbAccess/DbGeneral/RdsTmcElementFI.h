#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// One reference of a road element to a location of an RDS-TMC location table: the reference text
// and the parts read from it.
class RdsTmcElementFI {
public:
    RdsTmcElementFI() = default;
    RdsTmcElementFI(const RdsTmcElementFI&) = default;
    RdsTmcElementFI& operator=(const RdsTmcElementFI&) = default;
    virtual ~RdsTmcElementFI() { }

    int32_t m_locationCode = 0; // characters 6 to 10
    uint8_t m_countryCode = 0; // character 2, a hexadecimal digit
    uint8_t m_tableNumber = 0; // characters 3 and 4
    uint8_t m_extent = 4; // character 5: 0 "-", 1 "+", 2 "N", 3 "P"
    uint8_t m_direction = 2; // character 1: 0 "-", 1 "+"
    ZtString m_text; // the reference text
    ZtString m_name; // a name the selection compares
    bool m_hasName = false; // m_name takes part in the selection
};
