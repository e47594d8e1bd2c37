#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbAdministrative;

// A cluster of administrative areas.
class DbAdministrativeCluster {
public:
    dbArray<dbReference<DbAdministrative>> m_administratives; // its areas
    uint32_t m_clusterId = 0; // id of the cluster
    bool m_containsOrder8 = false; // holds order-8 areas
    bool m_containsAlternativeAdministrative = false; // holds alternative areas

    DB_RECORD_CLASS();
};
