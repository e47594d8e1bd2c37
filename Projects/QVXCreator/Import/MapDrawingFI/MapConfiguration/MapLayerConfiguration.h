#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/ConfigurationSetContainer.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerPool.h"

#include <cstdint>

// The configuration of one map layer for one kind of feature (lines, areas or 3D landmarks): its
// layer, whether it is enabled, the display range of real metres it covers, and its content and
// cluster pools, which the derived kinds hold. The pools are reached through the virtual accessors
// (the configurations live in arrays that move their elements as bytes).
class MapLayerConfiguration {
public:
    MapLayerConfiguration() = default;
    MapLayerConfiguration(const MapLayerConfiguration&) = default;
    MapLayerConfiguration& operator=(const MapLayerConfiguration&) = default;
    virtual ~MapLayerConfiguration();

    // The layer's identifier and enabled flag agree with both pools, and both pools pass their
    // checks (differences logged with code 0x10000080).
    virtual bool CheckConfiguration();
    // Set the base field and both pools' copies.
    virtual void SetLayerId(int32_t id);
    virtual void SetEnabled(bool enabled);
    // Set the bounds of the layer's display range (the line layers' content pool keeps a copy).
    virtual void SetUpperBound(int32_t bound) { m_upperBound = bound; }
    virtual void SetLowerBound(int32_t bound) { m_lowerBound = bound; }

    virtual MapLayerPool& GetContentPool() = 0;
    virtual MapLayerPool& GetClusterPool() = 0;
    virtual const MapLayerPool& GetContentPool() const = 0;
    virtual const MapLayerPool& GetClusterPool() const = 0;
    // The heading of the check's messages: "<class>::CheckConfiguration:".
    virtual const char* GetCheckHeading() const = 0;

    // Copies the values of the set on this layer into the pool: Boolean keys as value != 0, Int32
    // keys as they are; a key of neither range, and a failed entry, are logged and make the result
    // false (the other entries are still inserted). False when the set has no such layer.
    bool InsertConfigurationSet(const ConfigurationSetContainer& set, MapLayerPool& pool);
    // The same for a set of texts into the pool's String keys.
    bool InsertConfigurationSet(const ConfigurationTextSetContainer& set, MapLayerPool& pool);

    int32_t m_layerId = -1;
    uint8_t m_enabled = 1;
    int32_t m_upperBound = -1; // highest real metres of the layer
    int32_t m_lowerBound = -1; // lowest real metres of the layer

protected:
    // Whether both pools' layer and enabled flag agree with the base's (differences logged under the
    // class's heading).
    bool PoolsMatch() const;

private:
    // Whether the pool's layer and enabled flag agree with the base's (differences logged under the
    // pool's label once the heading was logged).
    bool MatchesPool(const MapLayerPool& pool, const char* label, bool& headingLogged) const;
};

// The three kinds: a pool pair each.
template<class CONTENT, class CLUSTER> class MapLayerConfigurationOf : public MapLayerConfiguration {
public:
    MapLayerPool& GetContentPool() override { return m_content; }
    MapLayerPool& GetClusterPool() override { return m_cluster; }
    const MapLayerPool& GetContentPool() const override { return m_content; }
    const MapLayerPool& GetClusterPool() const override { return m_cluster; }

    CONTENT m_content;
    CLUSTER m_cluster;
};
