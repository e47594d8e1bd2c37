#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigBase.h"

// Layout parameters of the guidance blocks; fields named by their metadata key.
class OnBFormatConfigGuidance : public OnBFormatConfigBase {
public:
    uint16_t m_subEdgeTableOffset = 0; // key 114: start of a cluster's sub-edge offset table
    uint8_t m_nodeSize = 0; // key 116: size of a node
    uint8_t m_wideNodeSize = 0; // key 117: size of a node in a cluster with wide nodes
    uint8_t m_key115 = 0;
    uint16_t m_key130 = 0;
    uint8_t m_key131 = 0;
    uint8_t m_key135 = 0;
    uint8_t m_key136 = 0;
    uint8_t m_extensionKind1Size = 0; // key 141
    uint8_t m_extensionKind7Size = 0; // key 142
    uint8_t m_key143 = 0;
    uint8_t m_key144 = 0;
    uint8_t m_key154 = 0;
    uint8_t m_key155 = 0;
    uint8_t m_extensionKind9Size = 0; // key 156
};
