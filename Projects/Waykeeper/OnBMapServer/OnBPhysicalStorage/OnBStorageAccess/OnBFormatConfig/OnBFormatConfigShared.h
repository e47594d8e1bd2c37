#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigBase.h"

// Parameters shared by several blocks, among them the simple R-tree leaves.
class OnBFormatConfigShared : public OnBFormatConfigBase {
public:
    uint16_t m_leafNodeHeaderSize = 12; // key 152: fixed head of a simple R-tree leaf
    uint8_t m_leafNodeEntrySize = 24; // key 153: one entry of a simple R-tree leaf
    uint8_t m_key161 = 0;
    uint8_t m_key162 = 0;
    uint8_t m_key180 = 0;
};
