#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;
class DbRoutingNode;
template<class T> class dbCursor;

// A routing cluster: the routing edges and nodes of one area and layer. Indexes made at run time:
// m_layer, m_rect, m_clusterNumber, m_exportZone.
class DbRoutingCluster {
public:
    DbRoutingCluster() = default;
    // The arrays start empty; m_rect is left as the default constructor sets it.
    DbRoutingCluster(
        uint8_t layer, uint32_t clusterNumber, uint8_t countryCode, bool drivingSideLeft, uint32_t exportZone)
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

    // Membership. Each adder takes the record that the cursor stands on and changes this record in
    // memory; the caller writes the cluster back. A list holds at most 255 members (positions 0 to
    // 254), the most that the output ids can number: adding to a full list, or storing at an index
    // above 254, is reported to the assertion handler and done all the same. A negative index is
    // reported and stores nothing.

    // Appends the edge; m_rect becomes the edge's m_rect for the first edge, else grows by it.
    void AddRoutingEdge(dbCursor<DbRoutingEdge>& edge);
    // Stores the edge at index, growing m_routingEdges to index + 1 when needed; m_rect as above.
    void SetRoutingEdge(dbCursor<DbRoutingEdge>& edge, int32_t index);
    // Appends the node; m_rect is not touched.
    void AddRoutingNode(dbCursor<DbRoutingNode>& node);
    // Stores the node at index, growing m_routingNodes to index + 1 when needed; m_rect becomes the
    // node's point when both lists are empty, else grows to hold it.
    void SetRoutingNode(dbCursor<DbRoutingNode>& node, int32_t index);
    // Position of the reference in m_routingEdges or m_routingNodes (first match), -1 when absent.
    int32_t IndexOfRoutingEdge(dbReference<DbRoutingEdge> edge) const;
    int32_t IndexOfRoutingNode(dbReference<DbRoutingNode> node) const;

    // Creates the run-time indexes on m_layer, m_rect, m_clusterNumber and m_exportZone, in this
    // order; true only when this call created all four.
    static bool CreateIndexes();

    DB_RECORD_CLASS();
};
