#pragma once

#include "ZtString/ZtStringArray.h"

#include <cstdint>

// A routing node made from a junction that lies on the border of the source database: its
// position (the low corner of the junction's rectangle), level, export zone and the names of the
// roads that meet there. Road import makes them; the border connector pairs them across zones.
class BorderNodeInfo {
public:
    BorderNodeInfo() = default;
    virtual ~BorderNodeInfo();

    int32_t m_x = 0;
    int32_t m_y = 0;
    int32_t m_zLevel = 0;
    uint32_t m_node = 0; // the DbRoutingNode
    uint32_t m_zone = 0;
    ZtStringArray m_names;
};
