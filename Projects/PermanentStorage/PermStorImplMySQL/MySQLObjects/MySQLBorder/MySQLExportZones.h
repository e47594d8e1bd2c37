#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"

#include <cstdint>
#include <memory>

class MySQLBorderEdges;
class MySQLBorderNodes;
class MySQLBorderPoints;
class MySQLNames;
class MySQLPositions;

// Table TExportZones: the border clusters of each export zone and the next node and edge numbers
// in them, on the normal and on the supra level. Also holds the other border tables.
class MySQLExportZones : public MySQLTable {
public:
    // One row of TExportZones.
    struct Counters {
        uint32_t m_nextClusterNumber = 0;
        uint32_t m_nextSupraClusterNumber = 0;
        uint8_t m_nextEdgeNumber = 0;
        uint8_t m_nextSupraEdgeNumber = 0;
        uint8_t m_nextNodeNumber = 0;
        uint8_t m_nextSupraNodeNumber = 0;
    };

    // Every table a border operation touches, the chunk table included: the chunk operations that
    // run inside keep to this lock set.
    static constexpr const char* kBorderLocks
        = "TRoutingCluster WRITE, TExportZones WRITE, TBorderPoints WRITE, "
          "TBorderNodes WRITE, TBorderEdges WRITE, TPositions WRITE, TNames WRITE";
    // The last node or edge number of a border cluster: after it, the level's numbering restarts in
    // the next cluster.
    static constexpr uint8_t kLastNumberInCluster = 254;

    explicit MySQLExportZones(MySQLDatabase* database);
    ~MySQLExportZones() override;

    void WriteZone(uint32_t zone, const Counters& counters);
    // False without a row: next cluster number 0xFFFFFFFF, next edge and node numbers 255, the
    // supra counters untouched.
    bool ReadZone(uint32_t zone, Counters& counters);

    MySQLBorderPoints* GetBorderPoints() const { return m_borderPoints.get(); }
    MySQLPositions* GetPositions() const { return m_positions.get(); }
    MySQLBorderNodes* GetBorderNodes() const { return m_borderNodes.get(); }
    MySQLBorderEdges* GetBorderEdges() const { return m_borderEdges.get(); }
    MySQLNames* GetNames() const { return m_names.get(); }

private:
    std::unique_ptr<MySQLBorderPoints> m_borderPoints;
    std::unique_ptr<MySQLPositions> m_positions;
    std::unique_ptr<MySQLBorderNodes> m_borderNodes;
    std::unique_ptr<MySQLBorderEdges> m_borderEdges;
    std::unique_ptr<MySQLNames> m_names;
};
