/*
 * Describes a layer's landmark content with Boolean keys 0 and 1 and String keys 4 to 6, and ties
 * the check to the file system: key 4 must already name an existing folder when Check runs on an
 * enabled layer that has landmarks.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerContent3D.h"

#include "Projects/WkCommon/BinUtils/FileSystem.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const int32_t kRanges[ConfigurationPool::kRangeCount] = { 0, 1, 3, 2, 5, 4, 4, 6, 8, 7 };
const MapLayerPool::KeyName kNames[] = { { 0, "LANDMARKS" }, { 1, "XML_SUPPORT" }, { 4, "LANDMARK_MODEL_DIRECTORY" },
    { 5, "EXTERN_ROOT_DIRECTORY" }, { 6, "XML_FILE" } };

} // namespace

MapLayerContent3D::MapLayerContent3D()
    : MapLayerPool(kRanges, kNames, static_cast<int32_t>(sizeof kNames / sizeof kNames[0]))
{
}

bool MapLayerContent3D::Check() const
{
    // Completeness is tested first, so that its messages appear even when the folder is missing
    // too.
    const bool complete = CheckCompletenessOf("MapLayerContent3D");
    // Landmarks without their models would leave every 3D cluster empty: refuse the configuration.
    if (m_enabled && HasBooleanValue(0) && GetBooleanValue(0)) {
        // A disabled layer, or one whose LANDMARKS is unset or false, needs no folder.
        bool found = false;
        const ZtString folder = GetStringValue(4, found);
        if (!DirectoryExists(folder)) {
            GetLogger()->Print(0x10000080, "ERROR: MapLayerContent3D, layer [%d] (ENABLED):", m_layerId);
            GetLogger()->Print(0x10000080, "  Landmark Root Path '%s' does not exist.", folder.ToUtf8().GetConstData());
            return false;
        }
    }
    return complete;
}
