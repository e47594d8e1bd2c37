#pragma once

#include "Projects/WkCommon/UtilProcs/WkObject.h"

#include <cstdint>

// The border edge of a border point, in the border cluster of the export zone that owns it.
class PSTBorderEdge : public WkObject {
public:
    bool operator==(const PSTBorderEdge& other) const
    {
        return m_exportZone == other.m_exportZone && m_clusterNumber == other.m_clusterNumber
            && m_edgeNumber == other.m_edgeNumber;
    }
    bool operator!=(const PSTBorderEdge& other) const { return !(*this == other); }

    uint32_t m_exportZone = 0;
    uint32_t m_clusterNumber = 0;
    uint8_t m_edgeNumber = 0;
};
