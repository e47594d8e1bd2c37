#pragma once

#include <cstdint>
#include <map>

class DbPOI;

// Counters over the POIs that the POI stage stores, printed once at the end of the GDF import.
class POIStatistics {
public:
    // Counts one stored POI: real or virtual by type, edge, names, street, house number, telephone.
    void Add(const DbPOI& poi);
    // Logs the counters under 0x10000400.
    void Print() const;

    uint32_t m_realPOIs = 0;
    uint32_t m_virtualPOIs = 0;
    uint32_t m_withEdge = 0;
    uint32_t m_withOfficialName = 0;
    uint32_t m_streetWithoutEdge = 0;
    uint32_t m_withHouseNumber = 0;
    uint32_t m_houseNumbersBelow255 = 0;
    uint32_t m_alphanumericHouseNumbers = 0;
    uint32_t m_withTelephone = 0;
    std::map<uint16_t, uint32_t> m_realByType;
    std::map<uint16_t, uint32_t> m_virtualByType;
    uint32_t m_pointFeaturesUsed = 0;
    uint32_t m_pointFeaturesWithoutEdge = 0;
};
