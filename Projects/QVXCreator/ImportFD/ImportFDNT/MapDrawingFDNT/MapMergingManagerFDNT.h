#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapMergingManagerFD.h"
#include "Projects/QVXCreator/Import/MapDrawingFD/MergeKey.h"

#include <cstdint>

// The merging class of a NAVTEQ area: the base key, the water element type of water elements (as
// stored, -1 for other classes) and the dataset section, so that pieces merge only within a section.
class MergeKeyFDNT : public MergeKey {
public:
    bool AssignFDNT(AreaFeatureProxyFI* feature);
    bool Matches(AreaFeatureProxyFI* feature, bool ignoreNames) const override;
    bool operator==(const MergeKey& other) const override;

    int32_t m_waterElementType = -1;
    uint32_t m_datasetSection = 0;
};

// The area-merging rules of NAVTEQ-family data: built-up areas and ocean pieces of one dataset
// section merge when their names agree.
class MapMergingManagerFDNT : public MapMergingManagerFD {
public:
    MapMergingManagerFDNT() = default;

    bool IsMergeable(AreaFeatureProxyFI* feature) override;
    bool IgnoreNames(AreaFeatureProxyFI* feature) override;
    AreaFeatureProxyFI* CreateProxy() override;
    MergeKey* CreateKey(AreaFeatureProxyFI* feature) override;
};
