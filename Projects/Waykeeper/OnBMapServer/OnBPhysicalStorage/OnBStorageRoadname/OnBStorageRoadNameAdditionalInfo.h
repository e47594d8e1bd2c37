#pragma once

#include "ZtString/ZtString.h"

#include <cstdint>

class OnBFormatConfigSet;

// The fifth part of a road-name record (part flag bit 4), the additional information: one text in
// the cluster's name coding at the part's offset. OnBStorageRoadName counts this part's offset but
// does not read it; the road-name export reads it back here.
class OnBStorageRoadNameAdditionalInfo {
public:
    // The text of record (roadNameId & 255) of the cluster; false when the record has no such part
    // or anything lies beyond the cluster (reported).
    static bool Read(
        const uint8_t* cluster, uint32_t clusterSize, uint32_t roadNameId, OnBFormatConfigSet& set, ZtString& text);
};
