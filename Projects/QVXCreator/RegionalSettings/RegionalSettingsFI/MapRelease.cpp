/*
 * Reads the map data's release and supplier from the cluster configuration once, at construction.
 */
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/MapRelease.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

MapRelease::MapRelease()
{
    dbCursor<DbClusterConfig> cursor;
    if (cursor.select() != 1)
        AssertionFailed("MapRelease", 154);
    const DbClusterConfig defaults;
    const DbClusterConfig& config = cursor.hasCurrent() ? *cursor : defaults;
    // Major 2008 and minor 10 give 0x07D8000A. With the major version in the high half, a plain
    // comparison orders releases by major version first.
    m_release = static_cast<uint32_t>(config.m_majorContentVersion) << 16 | config.m_minorContentVersion;
    m_supplier = static_cast<uint32_t>(config.m_supplier);
}
