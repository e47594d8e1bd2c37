#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>
#include <vector>

// Metadata keys that describe the file rather than a block kind: the brand name (2), the POI
// media block's values (3, 4, 7, 8, 160), key 159 and the R-tree roots of the map zoom levels (179).
class OnBDynamicConfig {
public:
    virtual ~OnBDynamicConfig() { }

    struct RTreeRoot {
        uint32_t m_height = 0;
        uint32_t m_rootOffset = 0;
        uint32_t m_rootSize = 0;
    };

    ZtString m_brandName;
    uint32_t m_key3 = 0;
    uint32_t m_key4 = 0;
    std::vector<uint16_t> m_key7;
    std::vector<uint32_t> m_key8;
    uint8_t m_key159 = 0;
    uint32_t m_key160 = 0;
    std::vector<RTreeRoot> m_zoomLevelRoots;
};
