#pragma once

#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class DTMCluster;
class DTMConfiguration;

// Which rings of latitude each discretisation layer's height clusters occupy: the smallest and
// largest absolute latitude index per layer. A layer still at (INT32_MAX, INT32_MIN) has no cluster.
// The terrain stage writes one normal cluster per layer and occupied ring from a copy of it.
class DTMCompilationStatistic {
public:
    DTMCompilationStatistic() = default;
    DTMCompilationStatistic(const DTMCompilationStatistic& other) = default;
    DTMCompilationStatistic& operator=(const DTMCompilationStatistic& other) = default;
    virtual ~DTMCompilationStatistic() = default;

    // One empty range per discretisation layer of the configuration.
    bool InitSizes(const DTMConfiguration& config);
    void RemoveAll();
    // Records a stored height cluster: its normal patch index on its discretisation level.
    void AddCluster(const DTMCluster& cluster);
    // Widens the layer's range by |index|; a layer outside the arrays is reported.
    void UpdateLatitudeRange(int32_t index, int32_t layer);

    int32_t GetNumLayers() const { return m_minLatitudeIndex.GetSize(); }
    int32_t GetMinLatitudeIndex(int32_t layer) const { return m_minLatitudeIndex[layer]; }
    int32_t GetMaxLatitudeIndex(int32_t layer) const { return m_maxLatitudeIndex[layer]; }
    // Whether a cluster was recorded on the layer.
    bool HasClusters(int32_t layer) const { return GetMinLatitudeIndex(layer) <= GetMaxLatitudeIndex(layer); }

private:
    WkArrayExtL<int32_t, int32_t> m_minLatitudeIndex;
    WkArrayExtL<int32_t, int32_t> m_maxLatitudeIndex;
};
