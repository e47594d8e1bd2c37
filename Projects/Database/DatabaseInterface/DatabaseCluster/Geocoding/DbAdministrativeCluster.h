#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbAdministrative;
class DbSmallestUnit;

// A cluster of administrative areas.
class DbAdministrativeCluster {
public:
    dbArray<dbReference<DbAdministrative>> m_administratives; // its areas
    uint32_t m_clusterId = 0; // id of the cluster
    bool m_containsOrder8 = false; // holds order-8 areas
    bool m_containsAlternativeAdministrative = false; // holds alternative areas

    // For a cluster of order-8 areas: the smallest units of its first area and that area's
    // descendants (DbAdministrative::CollectSmallestUnits), appended. Nothing for other clusters.
    void CollectSmallestUnits(dbArray<dbReference<DbSmallestUnit>>& units) const;

    DB_RECORD_CLASS();
};
