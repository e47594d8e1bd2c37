#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigBase.h"

#include <vector>

// Layout parameters of the POI block.
class OnBFormatConfigPOI : public OnBFormatConfigBase {
public:
    uint16_t m_clusterHeadSize = 15; // key 14
    uint8_t m_clusterTableEntrySize = 2; // key 15
    uint8_t m_adminCountOffset = 2; // key 16: offset of the administrative reference count in a record
    uint8_t m_childCountWidth = 8; // key 17: bits of the child POI count
    uint8_t m_extensionOffsetWidth = 3; // key 18: bytes of the extension block offset
    uint8_t m_key19 = 1;
    uint8_t m_key20 = 12;
    uint8_t m_key23 = 28;
    uint8_t m_key137 = 1;
    uint16_t m_key145 = 12; // written by the generator, never received
    uint16_t m_key146 = 4; // written by the generator, never received
    uint8_t m_relatedIndexWidth = 1; // key 175: bytes of a related-POI reference index
    uint8_t m_relatedCountWidth = 1; // key 176 (never received): bytes of the related-POI count
    uint8_t m_relatedValueWidth = 2; // key 177: bytes of a related-POI value
    uint8_t m_relatedEntrySize = 3; // key 178: bytes of one related-POI entry
    std::vector<uint16_t> m_categoryList; // key 29
};
