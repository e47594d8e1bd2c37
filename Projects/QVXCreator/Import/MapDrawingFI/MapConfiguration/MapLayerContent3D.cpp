#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerContent3D.h"


namespace {

const int32_t kRanges[ConfigurationPool::kRangeCount] = { 0, 1, 3, 2, 5, 4, 4, 6, 8, 7 };
const MapLayerPool::KeyName kNames[] = {
    { 0, "LANDMARKS" },
    { 1, "XML_SUPPORT" },
    { 4, "LANDMARK_MODEL_DIRECTORY" },
    { 5, "EXTERN_ROOT_DIRECTORY" },
    { 6, "XML_FILE" }
};

} // namespace

MapLayerContent3D::MapLayerContent3D()
    : MapLayerPool(kRanges, kNames, static_cast<int32_t>(sizeof kNames / sizeof kNames[0]))
{
}

bool MapLayerContent3D::Check() const
{
    // The landmark model folder is not checked here: the first family's configuration switches
    // landmarks on everywhere, and a compile without landmark models must still build its map.
    return CheckCompletenessOf("MapLayerContent3D");
}
