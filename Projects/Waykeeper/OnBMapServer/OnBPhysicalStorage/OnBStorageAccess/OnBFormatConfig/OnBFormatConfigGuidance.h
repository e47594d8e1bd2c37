#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigBase.h"

// Layout parameters of the guidance clusters, their extension records and the junction view name
// table, each the value of its metadata key (the key in the comment).
class OnBFormatConfigGuidance : public OnBFormatConfigBase {
public:
    uint16_t m_guidanceClusterHeaderSize = 0; // key 114: the edge offset table starts here
    uint8_t m_guidanceEdgeHeaderSize = 0; // key 115: fixed part of an edge record
    uint8_t m_guidanceNodeSize = 0; // key 116: node record with 16-bit offsets
    uint8_t m_guidanceWideNodeSize = 0; // key 117: node record with 32-bit offsets
    uint16_t m_laneConnectivityHeaderSize = 0; // key 130
    uint8_t m_laneConnectionSize = 0; // key 131
    uint8_t m_subEdgeHeaderSize = 0; // key 135: fixed part of a sub-edge record
    uint8_t m_intermediatePointSize = 0; // key 136
    uint8_t m_simpleSpeedLimitSize = 0; // key 141: extension of type 1
    uint8_t m_gradeCategorySize = 0; // key 142: extension of type 7
    uint8_t m_junctionViewHeaderSize = 0; // key 143
    uint8_t m_junctionViewAttachmentSize = 0; // key 144
    uint8_t m_junctionViewTableHeaderSize = 0; // key 154
    uint8_t m_junctionViewTableEntrySize = 0; // key 155
    uint8_t m_attributesEx1Size = 0; // key 156: extension of type 9
};
