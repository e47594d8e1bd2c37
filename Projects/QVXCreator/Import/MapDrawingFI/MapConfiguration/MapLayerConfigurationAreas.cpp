/*
 * Checks both pools even after one fails, and names the layer after each failure, because messages
 * such as the one about default snapping do not carry it.
 */
#include "Projects/QVXCreator/Import/MapDrawingFI/MapConfiguration/MapLayerConfigurationAreas.h"

#include "Projects/WkCommon/UtilProcs/Logger.h"

bool MapLayerConfigurationAreas::CheckConfiguration()
{
    bool result = PoolsMatch();
    if (!m_content.Check()) {
        GetLogger()->Print(0x10000080, "  -> on layer [%d]", m_layerId);
        result = false;
    }
    if (!m_cluster.Check()) {
        GetLogger()->Print(0x10000080, "  -> on layer [%d]", m_layerId);
        return false;
    }
    return result;
}
