/*
 * Looks up regional settings by the supplier number in the cluster configuration; the country
 * lookup goes through the manager lookup, so it too selects the record anew on each call.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/RoutingSettings.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/RegionalSettings/RegionalSettingsFI/RegionalSettingsManagerFI.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

RegionalSettingsManagerFI* GetRoutingSettingsManager()
{
    dbCursor<DbClusterConfig> config;
    const int count = config.select();
    WK_ASSERT(count == 1);
    // With no record there is nothing to dereference, so the count is tested before the field is
    // read.
    const uint32_t supplier = count > 0 ? static_cast<uint32_t>(config->m_supplier) : 255;
    return RegionalSettingsManagerFI::GetInstanceForSupplier(supplier);
}

RegionalSettingsFI* GetRoutingSettingsByISO3(const ZtString& iso3Code)
{
    return GetRoutingSettingsManager()->GetSettingsByISO3(iso3Code);
}
