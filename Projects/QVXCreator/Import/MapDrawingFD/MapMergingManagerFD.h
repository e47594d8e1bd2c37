#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFD/MapFeatureLists.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class AreaFeatureProxyFI;
class FeatureProxyFactoryFI;
class MapLayerConfigurationAreas;
class MergeKey;

// Hands out the area features of one layer in sets, each set to become one map polygon: features of
// one merging class (export zone, feature class and first official name, MergeKey) that CanMerge
// joins. Features that are not mergeable come out alone, before the merged sets. The supplier
// classes decide which features take part (IsMergeable) and may extend keys and the merge test.
//
// Error channel: a feature that cannot be read is logged and makes Init or GetNextMergeSet return
// false; calls before Init are reported to the assertion handler.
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
    // A new area feature proxy of the supplier, owned by the caller: this base asks the proxy
    // factory (null without one).
    virtual AreaFeatureProxyFI* CreateProxy();
    // A new merge key of the feature, owned by the caller; null when the feature cannot be read.
    virtual MergeKey* CreateKey(AreaFeatureProxyFI* feature);

    // The factory behind CreateProxy (not owned).
    void SetProxyFactory(const FeatureProxyFactoryFI* factory) { m_proxyFactory = factory; }

    // Sorts the layer's features into merging classes; a missing area configuration is reported.
    // False when a feature cannot be read.
    bool Init(const MapFeatureIdList& features, const MapLayerConfigurationAreas* areaConfiguration);
    // The next set of features, empty after the last one. False when a feature of the set cannot be
    // read (the set holds what was gathered before).
    bool GetNextMergeSet(MapFeatureIdList& set);
    void Reset();
    // The base merge test: equal, non-negative classes and (unless names are ignored) as many
    // official and alternative names, each text of A found among B's.
    bool HaveSameNames(AreaFeatureProxyFI* featureA, AreaFeatureProxyFI* featureB, int32_t classA, int32_t classB);

    // Positions a proxy of the supplier on a feature; false when its record cannot be read.
    static bool LoadFeature(AreaFeatureProxyFI* proxy, uint32_t feature);

    // Class index of an entry that is not mergeable, and of one handed out.
    static constexpr int32_t kSingle = -2;
    static constexpr int32_t kHandedOut = -1;

protected:
    const MapLayerConfigurationAreas* GetAreaConfiguration() const { return m_areaConfiguration; }

private:
    struct Entry {
        int32_t m_class = kSingle;
        uint32_t m_feature = 0;
    };
    WkArrayExtL<Entry> m_entries;
    int32_t m_position = 0;
    int32_t m_consumed = -1; // end of the prefix of entries handed out
    const MapLayerConfigurationAreas* m_areaConfiguration = nullptr;
    const FeatureProxyFactoryFI* m_proxyFactory = nullptr;
};
