/*
 * Sets up a pool with Boolean keys 0 to 2, of which the table names key 0; the other range pairs
 * run backwards and hold no keys.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerClusterLines.h"

namespace {

const int32_t kMapLayerClusterLinesRanges[ConfigurationPool::kRangeCount] = { 0, 2, 4, 3, 6, 5, 5, 4, 7, 6 };
const MapLayerPool::KeyName kMapLayerClusterLinesNames[] = { { 0, "SIMPLIFY_COMPLEX_ROADS" } };

} // namespace

MapLayerClusterLines::MapLayerClusterLines()
    : MapLayerPool(kMapLayerClusterLinesRanges, kMapLayerClusterLinesNames,
        static_cast<int32_t>(sizeof kMapLayerClusterLinesNames / sizeof kMapLayerClusterLinesNames[0]))
{
}
