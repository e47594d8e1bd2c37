#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;
class DbRoutingNode;

// A routing cluster: the routing edges and nodes of one area and layer. Indexes made at run time:
// m_layer, m_rect, m_clusterNumber, m_exportZone.
class DbRoutingCluster {
public:
    DbRoutingCluster() = default;
    // The arrays start empty; m_rect is left as the default constructor sets it.
    DbRoutingCluster(uint8_t layer, uint32_t clusterNumber, uint8_t countryCode, bool drivingSideLeft,
        uint32_t exportZone)
        : m_layer(layer)
        , m_clusterNumber(clusterNumber)
        , m_countryCode(countryCode)
        , m_drivingSideLeft(drivingSideLeft)
        , m_exportZone(exportZone)
    {
    }

    dbArray<dbReference<DbRoutingEdge>> m_routingEdges; // its routing edges
    dbArray<dbReference<DbRoutingNode>> m_routingNodes; // its routing nodes
    dbRectangle m_rect; // area of the cluster
    uint8_t m_layer = 0; // routing layer
    uint32_t m_clusterNumber = 0; // number of the cluster
    uint8_t m_countryCode = 0; // internal country code
    bool m_drivingSideLeft = false; // traffic drives on the left
    uint32_t m_exportZone = 0; // export zone number
    dbArray<dbReference<DbRoutingCluster>> m_additionalClustersForRouting; // additional clusters for routing

    DB_RECORD_CLASS();
};
