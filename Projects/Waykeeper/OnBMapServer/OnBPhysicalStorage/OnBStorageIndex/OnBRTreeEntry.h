#pragma once

#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/BoundingRect.h"

#include <cstdint>

// An entry of an R-tree node starts with its rectangle: four signed 32-bit little-endian values, in
// the order left, top, right, bottom. Entries lie at any byte position, so nothing here assumes
// alignment.
class OnBRTreeEntry {
public:
    // The entry's rectangle, the four values in stored order.
    static BoundingRect GetRect(const uint8_t* entry);
};
