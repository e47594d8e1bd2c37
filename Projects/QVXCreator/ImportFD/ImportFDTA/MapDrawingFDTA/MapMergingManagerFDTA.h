#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapMergingManagerFD.h"

#include <cstdint>

// The area-merging rules of TeleAtlas-family data: every area may merge with areas of its class,
// zone and name (built-up areas of the six coarsest layers whatever their names), water elements only
// with equal water element types, and only within 25 km of the set's first feature.
class MapMergingManagerFDTA : public MapMergingManagerFD {
public:
    // The half side of the square around the first feature's centre in which others may join.
    static constexpr uint32_t kProximityMetres = 25000;

    MapMergingManagerFDTA() = default;

    bool IsMergeable(AreaFeatureProxyFI* feature) override;
    bool CanMerge(AreaFeatureProxyFI* featureA, AreaFeatureProxyFI* featureB, int32_t classA, int32_t classB) override;
    bool IgnoreNames(AreaFeatureProxyFI* feature) override;
    AreaFeatureProxyFI* CreateProxy() override;
    MergeKey* CreateKey(AreaFeatureProxyFI* feature) override;
};
