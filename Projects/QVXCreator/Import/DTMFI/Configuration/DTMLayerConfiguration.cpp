/*
 * Gives one terrain layer its two named values, grid width and accuracy, on top of a configuration
 * pool that accepts float64 keys alone. The two kind flags decide which value a layer must have
 * and which one a getter may hand out.
 */
#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMLayerConfiguration.h"

#include <string>

namespace {

// Only the float64 pool is enabled (a disabled pool has its last key below its first).
const int32_t kLayerRanges[ConfigurationPool::kRangeCount] = { 0, -1, 0, -1, 0, -1, 0, -1, 4, 6 };

} // namespace

DTMLayerConfiguration::DTMLayerConfiguration()
    : ConfigurationPool(kLayerRanges)
{
}

ZtString DTMLayerConfiguration::GetKeyName(int32_t key) const
{
    switch (key) {
    case DL_WGS_H:
        return ZtString("DL_WGS_H");
    case AL_ACCURACY_DEV_PER_SQUARE_DEGREE:
        return ZtString("AL_ACCURACY_DEV_PER_SQUARE_DEGREE");
    default:
        return ZtString(("KEY ID " + std::to_string(key)).c_str());
    }
}

double DTMLayerConfiguration::GetGridWidth() const
{
    bool found = false;
    const double value = GetFloat64Value(DL_WGS_H, found);
    // A stored width counts only while the layer is flagged as a discretisation layer; otherwise
    // the answer is -1, which no real width can equal.
    return m_isDiscretizationLayer && found ? value : -1.0;
}

double DTMLayerConfiguration::GetAccuracy() const
{
    bool found = false;
    const double value = GetFloat64Value(AL_ACCURACY_DEV_PER_SQUARE_DEGREE, found);
    return m_isAccuracyLayer && found ? value : -1.0;
}

// A layer of neither kind passes, as nothing is required of it; one of both kinds needs both keys.
bool DTMLayerConfiguration::IsValid() const
{
    bool found = false;
    if (m_isAccuracyLayer) {
        GetFloat64Value(AL_ACCURACY_DEV_PER_SQUARE_DEGREE, found);
        if (!found)
            return false;
    }
    if (m_isDiscretizationLayer) {
        GetFloat64Value(DL_WGS_H, found);
        if (!found)
            return false;
    }
    return true;
}
