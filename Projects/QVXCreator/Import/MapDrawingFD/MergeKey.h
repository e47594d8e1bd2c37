#pragma once

#include <cstdint>

class AreaFeatureProxyFI;

// The merging class of an area feature: its export zone, feature class and the hash of its first
// official name. Supplier keys add fields. Building the classes comes with the area merging; until
// then a key matches nothing.
class MergeKey {
public:
    MergeKey() = default;
    virtual ~MergeKey() {}

    // Whether the proxy's feature belongs to this class.
    virtual bool Matches(AreaFeatureProxyFI* feature, bool ignoreNames) const;
    virtual bool operator==(const MergeKey& other) const;

    int32_t m_exportZone = 0;
    int32_t m_featureClassCode = 0;
    uint32_t m_nameHash = 0;
};
