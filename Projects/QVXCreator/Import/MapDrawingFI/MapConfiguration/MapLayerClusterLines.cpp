#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerClusterLines.h"

namespace {

const int32_t kRanges[ConfigurationPool::kRangeCount] = { 0, 2, 4, 3, 6, 5, 5, 4, 7, 6 };
const MapLayerPool::KeyName kNames[] = {
    { 0, "SIMPLIFY_COMPLEX_ROADS" }
};

} // namespace

MapLayerClusterLines::MapLayerClusterLines()
    : MapLayerPool(kRanges, kNames, static_cast<int32_t>(sizeof kNames / sizeof kNames[0]))
{
}
