#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/ConfigurationSetContainer.h"
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapZoomLevel.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>
#include <limits>
#include <new>

// The layer configurations of one kind of feature, element i being the configuration of layer i.
template<class LAYER> class MapFeatureConfiguration {
public:
    typedef WkArrayExtL<MapZoomLevel> ZoomLevels;

    MapFeatureConfiguration() = default;
    virtual ~MapFeatureConfiguration() { }

    // n layers with the identifiers 0 .. n - 1; with zoom levels, layer i covers the real metres from
    // level i's up to level i - 1's minus 1 (up to 2147483647 for layer 0). False when the array
    // cannot be sized.
    bool Initialize(int32_t n, const ZoomLevels* zoomLevels)
    {
        try {
            m_layers.SetSize(n);
        } catch (const std::bad_alloc&) {
            return false;
        }
        if (m_layers.GetSize() != n)
            return false;
        for (int32_t i = 0; i < n; i++) {
            m_layers[i].SetLayerId(i);
            if (zoomLevels == nullptr || i >= zoomLevels->GetSize())
                continue;
            m_layers[i].SetLowerBound((*zoomLevels)[i].m_realMeters);
            m_layers[i].SetUpperBound(
                i == 0 ? std::numeric_limits<int32_t>::max() : (*zoomLevels)[i - 1].m_realMeters - 1);
        }
        return true;
    }
    void SetEnabled(bool enabled)
    {
        for (int32_t i = 0; i < m_layers.GetSize(); i++)
            m_layers[i].SetEnabled(enabled);
    }
    // Every layer, also after a failure: its identifier is its index and its own check passes.
    bool CheckConfiguration()
    {
        bool result = true;
        for (int32_t i = 0; i < m_layers.GetSize(); i++) {
            if (m_layers[i].m_layerId != i) {
                GetLogger()->Print(0x10000080, "MapFeatureConfiguration::CheckConfiguration");
                GetLogger()->Print(
                    0x10000080, "  layer ID of layer[%d] is %d (should be %d)", i, m_layers[i].m_layerId, i);
                result = false;
            }
            result = m_layers[i].CheckConfiguration() && result;
        }
        return result;
    }
    // An enabling set (one entry, one value per layer) switches each layer on (value != 0) or off.
    bool InsertEnabling(const ConfigurationSetContainer& set, const char* prefix)
    {
        if (set.GetEntryCount() != 1)
            WK_ASSERTION_FAILED();
        if (set.GetLayerCount() != m_layers.GetSize())
            WK_ASSERTION_FAILED();
        if (prefix != nullptr)
            GetLogger()->Print(0x10000200, "%s '%s'", prefix, set.GetName());
        for (int32_t i = 0; i < m_layers.GetSize() && i < set.GetLayerCount(); i++)
            m_layers[i].SetEnabled(set.GetValue(0, i) != 0);
        return true;
    }

    int32_t GetNumberOfLayers() const { return m_layers.GetSize(); }
    // An index outside is reported and answers a scratch configuration.
    LAYER& GetLayer(int32_t index) { return m_layers[index]; }
    const LAYER& GetLayer(int32_t index) const { return m_layers[index]; }

private:
    WkArrayExtL<LAYER> m_layers;
};
