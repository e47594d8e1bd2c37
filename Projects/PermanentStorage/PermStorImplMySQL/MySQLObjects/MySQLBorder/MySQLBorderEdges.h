#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"

#include <cstdint>

// Table TBorderEdges: the border edges of the border clusters, normal and supra level.
class MySQLBorderEdges : public MySQLTable {
public:
    struct Edge {
        uint32_t m_zone = 0xFFFFFFFF;
        uint8_t m_edgeNumber = 255;
        uint32_t m_clusterNumber = 0xFFFFFFFF;
    };

    using MySQLTable::MySQLTable;

    // Inserts an edge under the row count + 1 and returns that identifier.
    uint32_t InsertEdge(uint32_t zone, uint8_t edgeNumber, uint32_t clusterNumber, bool isSupra);
    // False without a row (edge keeps the values "none": 0xFFFFFFFF, 255, 0xFFFFFFFF).
    bool ReadEdge(uint32_t edgeId, Edge& edge);
};
