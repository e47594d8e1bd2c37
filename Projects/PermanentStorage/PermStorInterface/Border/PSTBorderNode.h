#pragma once

#include "ZtString/ZtStringArray.h"

#include <cstdint>

// One side of a border point: the border node in the border cluster of one export zone, with the
// road names found on that side.
class PSTBorderNode {
public:
    virtual ~PSTBorderNode() { }

    // Zone, cluster number, node number and the names, in order.
    bool operator==(const PSTBorderNode& other) const
    {
        return m_exportZone == other.m_exportZone && m_clusterNumber == other.m_clusterNumber
            && m_nodeNumber == other.m_nodeNumber && (m_names == other.m_names) != 0;
    }
    bool operator!=(const PSTBorderNode& other) const { return !(*this == other); }

    uint32_t m_exportZone = 0;
    uint32_t m_clusterNumber = 0;
    uint8_t m_nodeNumber = 0;
    ZtStringArray m_names;
};
