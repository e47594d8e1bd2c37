#pragma once

#include "Projects/Database/ObjectDb/dbArray.h"
#include "Projects/Database/ObjectDb/dbFieldDescriptor.h"
#include "Projects/Database/ObjectDb/dbTableDescriptor.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbSupraRoutingEdge;
class DbSupraRoutingNode;
template<class T> class dbCursor;

// A supra routing cluster.
class DbSupraRoutingCluster {
public:
    DbSupraRoutingCluster() = default;
    // The arrays start empty; m_rect is left as the default constructor sets it.
    DbSupraRoutingCluster(uint32_t clusterNumber, uint32_t exportZone)
        : m_clusterNumber(clusterNumber)
        , m_exportZone(exportZone)
    {
    }

    dbArray<dbReference<DbSupraRoutingEdge>> m_supraEdges; // its supra routing edges
    dbArray<dbReference<DbSupraRoutingNode>> m_supraNodes; // its supra routing nodes
    dbRectangle m_rect; // area of the cluster
    uint32_t m_clusterNumber = 0; // number of the cluster
    uint32_t m_exportZone = 0; // export zone number

    // Membership, as for routing clusters (DbRoutingCluster): at most 255 members per list, more is
    // reported and done all the same; a negative index is reported and stores nothing. The caller
    // writes the cluster back.

    // Appends the supra edge; m_rect becomes its m_rect for the first one, else grows by it.
    void AddSupraEdge(dbCursor<DbSupraRoutingEdge>& supraEdge);
    // Stores the supra edge at index, growing m_supraEdges to index + 1 when needed; m_rect as above.
    void SetSupraEdge(dbCursor<DbSupraRoutingEdge>& supraEdge, int32_t index);
    // Appends the supra node; m_rect is not touched.
    void AddSupraNode(dbCursor<DbSupraRoutingNode>& supraNode);
    // Stores the supra node at index, growing m_supraNodes to index + 1 when needed. A supra node
    // has no position of its own, so the caller passes it: m_rect becomes that point when both lists
    // are empty, else grows to hold it.
    void SetSupraNode(dbCursor<DbSupraRoutingNode>& supraNode, int32_t index, int32_t x, int32_t y);

    DB_RECORD_CLASS();
};
