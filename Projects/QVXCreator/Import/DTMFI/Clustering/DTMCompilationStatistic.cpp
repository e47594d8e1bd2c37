/*
 * Keeps, per discretization layer, the range of absolute latitude indices seen so far. InitSizes
 * must run first, since it creates the two parallel arrays that UpdateLatitudeRange widens;
 * AddCluster merely feeds it from a cluster's fields.
 */
#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCompilationStatistic.h"

#include "Projects/QVXCreator/Import/DTMFI/Clustering/DTMCluster.h"
#include "Projects/QVXCreator/Import/DTMFI/Configuration/DTMConfiguration.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

bool DTMCompilationStatistic::InitSizes(const DTMConfiguration& config)
{
    RemoveAll();
    const int32_t layers = std::max(0, config.m_numDLayers);
    m_minLatitudeIndex.SetSize(layers);
    m_maxLatitudeIndex.SetSize(layers);
    for (int32_t layer = 0; layer < layers; layer++) {
        // The inverted range makes the first index set both ends without a special case:
        // min(INT32_MAX, 5) and max(INT32_MIN, 5) are both 5.
        m_minLatitudeIndex[layer] = std::numeric_limits<int32_t>::max();
        m_maxLatitudeIndex[layer] = std::numeric_limits<int32_t>::min();
    }
    return true;
}

void DTMCompilationStatistic::RemoveAll()
{
    m_minLatitudeIndex.RemoveAll();
    m_maxLatitudeIndex.RemoveAll();
}

void DTMCompilationStatistic::AddCluster(const DTMCluster& cluster)
{
    UpdateLatitudeRange(cluster.m_normalPatchIndex, cluster.m_discretizationLevel);
}

void DTMCompilationStatistic::UpdateLatitudeRange(int32_t index, int32_t layer)
{
    const bool inside = layer >= 0 && layer < m_minLatitudeIndex.GetSize() && layer < m_maxLatitudeIndex.GetSize();
    WK_ASSERT(inside);
    if (!inside)
        return;
    // |INT32_MIN| does not fit: the indices of real clusters are far smaller.
    const int32_t absolute
        = index == std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::max() : std::abs(index);
    // North and south share a ring: the indices -7 and 3 give the range 3 to 7.
    m_minLatitudeIndex[layer] = std::min(m_minLatitudeIndex[layer], absolute);
    m_maxLatitudeIndex[layer] = std::max(m_maxLatitudeIndex[layer], absolute);
}
