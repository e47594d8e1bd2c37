#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigBase.h"

// Layout parameters of the routing blocks; fields named by their metadata key.
class OnBFormatConfigRouting : public OnBFormatConfigBase {
public:
    uint16_t m_key99 = 0;
    uint32_t m_key100 = 0;
    uint16_t m_key1 = 0;
    uint16_t m_key101 = 0;
    uint8_t m_key102 = 0;
    uint16_t m_key103 = 0;
    uint16_t m_key104 = 0;
    uint32_t m_key105 = 0;
    uint16_t m_key106 = 0;
    uint16_t m_key107 = 0;
    uint16_t m_key108 = 0;
    uint16_t m_key109 = 0;
    uint8_t m_key138 = 0;
    uint8_t m_key139 = 0;
    uint16_t m_key148 = 0;
    uint8_t m_key149 = 0;
    uint16_t m_leafNodeHeaderSize = 0; // key 150: fixed head of a routing R-tree leaf
    uint8_t m_leafNodeEntrySize = 0; // key 151: one entry of a routing R-tree leaf
};
