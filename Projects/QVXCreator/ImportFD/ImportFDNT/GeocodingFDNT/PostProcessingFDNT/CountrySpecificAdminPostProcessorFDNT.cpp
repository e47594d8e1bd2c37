#include "Projects/QVXCreator/ImportFD/ImportFDNT/GeocodingFDNT/PostProcessingFDNT/CountrySpecificAdminPostProcessorFDNT.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbAdministrative.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/Geocoding/DbSmallestUnit.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

int32_t CountrySpecificAdminPostProcessorFDNT::PopulationShare(
    dbReference<DbAdministrative> area, AdministrativeMerge::UnitUseList& units)
{
    dbCursor<DbAdministrative> areas;
    const DbAdministrative record = *areas.at(area);
    if (record.m_population > 0) {
        dbArray<dbReference<DbSmallestUnit>> own;
        record.CollectSmallestUnits(area, own);
        // An area with a population but no units has nothing to give out (and nothing to divide by).
        if (own.empty())
            return 0;
        int64_t matches = 0;
        for (size_t i = 0; i < own.size(); i++) {
            for (AdministrativeMerge::UnitUse& use : units) {
                if (use.m_unit == own[i]) {
                    matches++;
                    use.m_used = true;
                }
            }
        }
        // Multiplied first: a share of 3 units of 4 is 3/4 of the population, not 0.
        return static_cast<int32_t>(matches * record.m_population / static_cast<int64_t>(own.size()));
    }
    if (record.IsOrder8())
        return 0;
    if (record.m_parent.isNull()) {
        AssertionFailed("CountrySpecificAdminPostProcessorFDNT", 110);
        return 0;
    }
    return PopulationShare(record.m_parent, units);
}
