#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

// One reference of a road element to a location of an RDS-TMC location table: the reference text
// and the parts read from it. The text has ten characters: the direction sign ("+" or "-"), the
// country code (one upper-case hexadecimal digit), the location table number (two decimal digits),
// the extent sign ("-", "+", "N" or "P") and the location code (five decimal digits); anything after
// them is ignored.
class RdsTmcElementFI {
public:
    RdsTmcElementFI() = default;
    RdsTmcElementFI(const RdsTmcElementFI&) = default;
    RdsTmcElementFI& operator=(const RdsTmcElementFI&) = default;
    virtual ~RdsTmcElementFI() { }

    // Fills the numeric fields from m_text. False, without a report, when the text does not parse
    // completely: shorter than ten characters (nothing is changed then), a sign character that is
    // none of the allowed ones, a country character other than 0-9 and A-F, or a table number or
    // location code that is not all decimal digits. The parts that did parse are filled in any case.
    bool Parse();

    int32_t m_locationCode = 0; // characters 6 to 10
    uint8_t m_countryCode = 0; // character 2, a hexadecimal digit
    uint8_t m_tableNumber = 0; // characters 3 and 4
    uint8_t m_extent = 4; // character 5: 0 "-", 1 "+", 2 "N", 3 "P"
    uint8_t m_direction = 2; // character 1: 0 "-", 1 "+"
    ZtString m_text; // the reference text
    ZtString m_name; // a name the selection compares
    bool m_hasName = false; // m_name takes part in the selection
};
