// The content tests of an add-on sub-file against the cluster database.
#include "Projects/QVXCreator/Export/SingleExporter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbTrafficPattern.h"
#include "Projects/Database/ObjectDb/dbCursor.h"

#include <string>

bool SingleExporter::HasTrafficPatternsOf(uint32_t supplier)
{
    dbCursor<DbTrafficPattern> patterns;
    const std::string condition = "m_supplier=" + std::to_string(supplier);
    return patterns.select(condition.c_str()) > 0;
}

bool SingleExporter::HasPOIClusters()
{
    return true;
}

bool SingleExporter::HasStreetAdministratives()
{
    return true;
}

bool SingleExporter::HasExtendedPostalCodesUK()
{
    if (m_zones == nullptr || m_zones->GetSize() == 0)
        return true;
    for (int32_t i = 0; i < m_zones->GetSize(); i++) {
        const uint32_t zone = m_zones->GetAt(i).m_zone;
        if (zone == 24 || zone == 25 || zone == 124 || zone == 125)
            return true;
    }
    return false;
}
