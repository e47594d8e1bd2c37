#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbSupraRoutingEdge;
class DbSupraRoutingNode;

// A supra routing cluster.
class DbSupraRoutingCluster {
public:
    DbSupraRoutingCluster() = default;
    // The arrays start empty; m_rect is left as the default constructor sets it.
    DbSupraRoutingCluster(uint32_t clusterNumber, uint32_t exportZone)
        : m_clusterNumber(clusterNumber), m_exportZone(exportZone)
    {
    }

    dbArray<dbReference<DbSupraRoutingEdge>> m_supraEdges; // its supra routing edges
    dbArray<dbReference<DbSupraRoutingNode>> m_supraNodes; // its supra routing nodes
    dbRectangle m_rect; // area of the cluster
    uint32_t m_clusterNumber = 0; // number of the cluster
    uint32_t m_exportZone = 0; // export zone number

    DB_RECORD_CLASS();
};
