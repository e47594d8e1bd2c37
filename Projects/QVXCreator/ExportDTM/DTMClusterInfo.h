#pragma once

#include "Projects/WkCommon/WkContainer/WkMapExtL.h"

#include <cstdint>

// Where the terrain exporter put one cluster: its height and normal records in the file, its WGS
// rectangle (left, top, right, bottom), its discretisation level and normal patch index.
struct DTMClusterInfo {
    uint32_t m_heightOffset = 0;
    uint32_t m_heightSize = 0;
    uint32_t m_normalOffset = 0;
    uint32_t m_normalSize = 0;
    int32_t m_rect[4] = { 0, 0, 0, 0 };
    uint32_t m_discretizationLevel = 0;
    int32_t m_normalPatchIndex = -1;
};

// Where the terrain exporter put one normal cluster record.
struct DTMNormalClusterInfo {
    uint32_t m_offset = 0;
    uint32_t m_size = 0;
};

// The clusters of one layer by cluster id. The iteration order (bucket by bucket, newest first)
// decides the order of the entries handed to a layer's R-tree builder.
typedef WkMapExtL<uint32_t, uint32_t, DTMClusterInfo, const DTMClusterInfo&> DTMClusterInfoMap;
// The normal clusters of one discretisation level by normal patch index; the iteration order is
// the order of the normal records in the file.
typedef WkMapExtL<uint32_t, uint32_t, DTMNormalClusterInfo, const DTMNormalClusterInfo&> DTMNormalClusterInfoMap;

// Calls visit(key, value) for each entry of a terrain exporter map in the map's iteration order
// until visit returns false; false when it was stopped.
template<class MAP, class VISIT> bool VisitDTMEntries(MAP& map, VISIT visit)
{
    typename MAP::Position at = map.GetStartPosition();
    while (at != nullptr) {
        typename MAP::CAssoc* entry = nullptr;
        map.GetNextAssoc(at, entry);
        if (entry == nullptr)
            break;
        if (!visit(entry->key, entry->value))
            return false;
    }
    return true;
}
