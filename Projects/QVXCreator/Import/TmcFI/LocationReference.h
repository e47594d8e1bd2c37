#pragma once

#include <cstdint>

// One TMC location that a routing edge carries: the parts of an RDS-TMC code of one of its line
// features, with the orientation of that line feature along the edge.
struct LocationReference {
    int32_t m_locationCode = 0;
    uint8_t m_countryCode = 0; // TMC country code, possibly repaired
    uint8_t m_locationTableNumber = 0; // possibly repaired
    uint8_t m_direction = 4; // 0 "-", 1 "+", 2 "N", 3 "P", 4 unset
    uint8_t m_sign = 2; // 0 "-", 1 "+", 2 unset
    uint8_t m_orientation = 0; // 1: the line feature runs from the edge's node A to node B

    // Whether both name the same location of the same table.
    bool SameLocation(const LocationReference& other) const
    {
        return m_locationCode == other.m_locationCode && m_countryCode == other.m_countryCode
            && m_locationTableNumber == other.m_locationTableNumber;
    }
    // The "N" and "P" (and unset) directions lie inside the location; "-" and "+" lead to a neighbour.
    bool IsInternal() const { return m_direction != 0 && m_direction != 1; }
};

// A fixed correction of the TMC country code and table of a location code in one internal country.
struct TmcRepairEntry {
    int32_t m_locationCode = 0;
    uint8_t m_oldCountryCode = 0;
    uint8_t m_oldTableNumber = 0;
    int32_t m_nlCountryCode = 0;
    uint8_t m_newCountryCode = 0;
    uint8_t m_newTableNumber = 0;
};
