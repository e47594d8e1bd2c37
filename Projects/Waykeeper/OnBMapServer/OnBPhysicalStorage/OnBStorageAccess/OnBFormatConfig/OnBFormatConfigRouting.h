#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigBase.h"

// Layout parameters of the routing and supra routing blocks and of their indexes, each the value of
// its metadata key (the key in the comment). Keys 100, 102 and 105 are carried without a reader.
class OnBFormatConfigRouting : public OnBFormatConfigBase {
public:
    uint16_t m_routingClusterHeaderSize = 0; // key 99
    uint32_t m_key100 = 0;
    uint16_t m_routingEdgeSize = 0; // key 1
    uint16_t m_routingEdgeFlagsOffset = 0; // key 101: first flag byte of an edge record
    uint8_t m_key102 = 0;
    uint16_t m_routingNodeHeaderSize = 0; // key 103: node bytes before its edge references
    uint16_t m_supraClusterHeaderSize = 0; // key 104
    uint32_t m_key105 = 0;
    uint16_t m_supraEdgeSize = 0; // key 106
    uint16_t m_supraNodeHeaderSize = 0; // key 107
    uint16_t m_extConnectionMatrixHeaderSize = 0; // key 108: extended matrix bytes before its cluster table
    uint16_t m_supraPathHeaderSize = 0; // key 109: path bytes before its edge references
    uint8_t m_supraClusterIndexHeaderSize = 0; // key 138
    uint8_t m_supraClusterIndexEntrySize = 0; // key 139
    uint16_t m_routingBTreeNodeHeaderSize = 0; // key 148
    uint8_t m_routingBTreeEntrySize = 0; // key 149
    uint16_t m_routingRTreeNodeHeaderSize = 0; // key 150: fixed head of a routing R-tree leaf
    uint8_t m_routingRTreeEntrySize = 0; // key 151: one entry of a routing R-tree leaf
};
