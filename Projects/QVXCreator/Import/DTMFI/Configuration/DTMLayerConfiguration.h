#pragma once

#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/ConfigurationPool.h"

#include <cstdint>

// The values of one layer of the terrain pyramid: a float64-only pool (keys 4 to 6) and whether the
// layer is a discretisation layer (grid width, key 5), an accuracy layer (accuracy, key 6) or both.
// A value outside the pool is logged by the pool and not stored; the getters answer -1 for a value
// the layer does not have.
class DTMLayerConfiguration : public ConfigurationPool {
public:
    enum Key { DL_WGS_H = 5, AL_ACCURACY_DEV_PER_SQUARE_DEGREE = 6 };

    DTMLayerConfiguration();

    // "DL_WGS_H", "AL_ACCURACY_DEV_PER_SQUARE_DEGREE", else "KEY ID " and the key.
    ZtString GetKeyName(int32_t key) const override;

    // The grid width in degrees of a discretisation layer, else -1.
    double GetGridWidth() const;
    // The accuracy value of an accuracy layer, else -1.
    double GetAccuracy() const;
    // Every value the layer's kinds need is set.
    bool IsValid() const;

    bool m_isAccuracyLayer = false;
    bool m_isDiscretizationLayer = false;
};
