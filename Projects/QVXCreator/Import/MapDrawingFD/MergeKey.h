#pragma once

#include <cstdint>

class AreaFeatureProxyFI;

// The merging class of an area feature: the export zone and feature class of its DbAreaFeature record
// and the string hash of the text of its first official name (0 without one). Supplier keys add
// fields.
class MergeKey {
public:
    MergeKey() = default;
    virtual ~MergeKey() { }

    // The values of the feature the proxy stands on (a record holder of the GDF database); false
    // when the proxy holds no readable record.
    bool Assign(AreaFeatureProxyFI* feature);

    // Export zone and feature class equal, and unless ignoreNames the name hash too.
    virtual bool Matches(AreaFeatureProxyFI* feature, bool ignoreNames) const;
    virtual bool operator==(const MergeKey& other) const;

    int32_t m_exportZone = 0;
    int32_t m_featureClassCode = 0;
    uint32_t m_nameHash = 0;
};
