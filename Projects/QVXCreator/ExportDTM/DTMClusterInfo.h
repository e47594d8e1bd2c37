#pragma once

#include <cstdint>
#include <map>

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

// The clusters of one layer by cluster id.
typedef std::map<uint32_t, DTMClusterInfo> DTMClusterInfoMap;
