#pragma once

#include "Projects/WkCommon/Geometry/WkRect.h"

#include "ZtString/ZtStringArray.h"

#include <cstdint>

// What makes polygons of different layers the same area: the first point of the geometry as stored
// (flag bits included), the bounding rectangle, the export zone and the names of the source features.
struct MapPolygonKey {
    int32_t m_firstX = 0;
    int32_t m_firstY = 0;
    WkRect m_rect;
    int32_t m_exportZone = 0;
    ZtStringArray m_names;

    bool operator==(const MapPolygonKey& other) const;
};

// The bucket hash: rectangle bottom XOR rectangle left, as unsigned.
inline uint32_t HashKey(const MapPolygonKey& key)
{
    return static_cast<uint32_t>(key.m_rect.bottom ^ key.m_rect.left);
}
