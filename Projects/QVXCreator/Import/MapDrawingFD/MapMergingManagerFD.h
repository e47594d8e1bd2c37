#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class AreaFeatureProxyFI;
class MapLayerConfigurationAreas;
class MergeKey;

// Hands out the area features of one layer in sets, each set to become one map polygon. The supplier
// classes decide which features may merge. Until the merging classes are built, every feature is a
// set of its own, in the order of the layer's list.
class MapMergingManagerFD {
public:
    MapMergingManagerFD() = default;
    MapMergingManagerFD(const MapMergingManagerFD&) = delete;
    MapMergingManagerFD& operator=(const MapMergingManagerFD&) = delete;
    virtual ~MapMergingManagerFD();

    // Whether the feature takes part in merging; this base merges nothing.
    virtual bool IsMergeable(AreaFeatureProxyFI* feature);
    // Whether two features of one class merge; the base rule is HaveSameNames.
    virtual bool CanMerge(AreaFeatureProxyFI* featureA, AreaFeatureProxyFI* featureB, int32_t classA, int32_t classB);
    // Whether the feature's names are left out (of the comparison, and of its polygons' names).
    virtual bool IgnoreNames(AreaFeatureProxyFI* feature);
    // A new area feature proxy of the supplier, owned by the caller; null in this base.
    virtual AreaFeatureProxyFI* CreateProxy();
    // A new merge key of the feature, owned by the caller; null in this base.
    virtual MergeKey* CreateKey(AreaFeatureProxyFI* feature);

    // Takes the layer's features; a missing area configuration is reported. False when a feature
    // cannot be read.
    bool Init(const MapFeatureIdList& features, const MapLayerConfigurationAreas* areaConfiguration);
    // The next set of features, empty after the last one. False when a feature cannot be read.
    bool GetNextMergeSet(MapFeatureIdList& set);
    void Reset();
    // The base merge test: equal, non-negative classes and (unless names are ignored) the same name
    // texts; false until the classes are built.
    bool HaveSameNames(AreaFeatureProxyFI* featureA, AreaFeatureProxyFI* featureB, int32_t classA, int32_t classB);

protected:
    const MapLayerConfigurationAreas* GetAreaConfiguration() const { return m_areaConfiguration; }

private:
    MapFeatureIdList m_features;
    int32_t m_next = 0;
    const MapLayerConfigurationAreas* m_areaConfiguration = nullptr;
};
