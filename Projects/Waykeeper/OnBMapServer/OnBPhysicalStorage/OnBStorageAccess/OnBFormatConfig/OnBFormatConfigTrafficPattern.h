#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigBase.h"

// Layout parameters of the traffic-pattern block.
class OnBFormatConfigTrafficPattern : public OnBFormatConfigBase {
public:
    uint8_t m_key24 = 12;
    uint16_t m_key147 = 4; // written by its generator, never received
};
