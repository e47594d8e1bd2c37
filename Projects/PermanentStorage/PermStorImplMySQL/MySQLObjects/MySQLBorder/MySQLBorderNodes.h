#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"

#include <cstdint>

// Table TBorderNodes: the border nodes of the border clusters, normal and supra level.
class MySQLBorderNodes : public MySQLTable {
public:
    struct Node {
        uint32_t m_zone = 0xFFFFFFFF;
        uint8_t m_nodeNumber = 255;
        uint32_t m_clusterNumber = 0xFFFFFFFF;
    };

    using MySQLTable::MySQLTable;

    // Inserts a node under the row count + 1 and returns that identifier.
    uint32_t InsertNode(uint32_t zone, uint8_t nodeNumber, uint32_t clusterNumber, bool isSupra);
    // False without a row (node keeps the values "none": 0xFFFFFFFF, 255, 0xFFFFFFFF).
    bool ReadNode(uint32_t nodeId, Node& node);
    bool FindNode(uint8_t nodeNumber, uint32_t clusterNumber, uint32_t zone, bool isSupra, uint32_t& nodeId);
};
