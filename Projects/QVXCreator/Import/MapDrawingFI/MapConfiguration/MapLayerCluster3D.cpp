/*
 * Gives the base pool two Int32 keys, 1 and 2; a range pair whose first key exceeds its last, such
 * as 1, 0, holds no key.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerCluster3D.h"

namespace {

const int32_t kRanges[ConfigurationPool::kRangeCount] = { 1, 0, 1, 2, 4, 3, 6, 5, 8, 7 };
const MapLayerPool::KeyName kNames[] = { { 1, "LOWER_DISPLAY_LIMIT_RMPP" }, { 2, "MAX_CLUSTER_WIDTH_MM" } };

} // namespace

MapLayerCluster3D::MapLayerCluster3D()
    : MapLayerPool(kRanges, kNames, static_cast<int32_t>(sizeof kNames / sizeof kNames[0]))
{
}
