#pragma once

#include <cstdint>

// The location type of a TMC point location from its CLASS, TCD and STCD: 0 for class "A", 100 +
// STCD (1 to 15), 201, 202 or 300 + STCD (1 to 47) for class "P" with TCD 1, 2 or 3, the hundreds
// alone for another STCD; 0 for anything else, which is logged.
class PointLocationTypeMapper {
public:
    virtual ~PointLocationTypeMapper() { }
    int32_t GetType(char locationClass, uint8_t tcd, uint8_t stcd) const;
};
