#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigBase.h"

// Layout parameters of the traffic-pattern block's B*-trees.
class OnBFormatConfigTrafficPattern : public OnBFormatConfigBase {
public:
    uint8_t m_trafficPatternBTreeEntrySize = 12; // key 24
    uint16_t m_trafficPatternBTreeNodeHeaderSize = 4; // key 147: written by its generator, never received
};
