#pragma once

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLTable.h"
#include "Projects/PermanentStorage/PermStorInterface/Border/PSTBorderPoint.h"
#include "Projects/WkCommon/WkContainer/WkArrayExtL.h"

#include <cstdint>

class MySQLExportZones;

// Table TBorderPoints: each border point names its two border nodes and its border edge; the
// supra-level row of a border point has the same bpId.
class MySQLBorderPoints : public MySQLTable {
public:
    // One row; identifiers 0xFFFFFFFF mean none.
    struct Point {
        uint32_t m_bpId = 0xFFFFFFFF;
        uint32_t m_nodeId1 = 0xFFFFFFFF;
        uint32_t m_nodeId2 = 0xFFFFFFFF;
        uint32_t m_edgeId = 0xFFFFFFFF;
        bool m_isSupra = false;
    };

    using MySQLTable::MySQLTable;

    // Inserts a point under the row count + 1 and returns that identifier.
    uint32_t InsertPoint(uint32_t nodeId1, uint32_t nodeId2, uint32_t edgeId, bool isSupra);
    // The supra-level row of the normal border point bpId.
    void InsertSupraPoint(uint32_t bpId, uint32_t nodeId1, uint32_t nodeId2, uint32_t edgeId);
    // A normal-level border point with a position inside x +- dx, y +- dy (bounds included) on
    // level z; of several, the first the server returns.
    bool FindByPosition(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t z, Point& point);
    // The border point of the level that has nodeId as node 1 or else as node 2; otherNodeId is
    // its other node, and nodeIsNode1 tells on which side nodeId was found.
    bool FindByNode(
        uint32_t nodeId, bool isSupra, uint32_t& bpId, uint32_t& otherNodeId, uint32_t& edgeId, bool& nodeIsNode1);
    bool ReadPoint(uint32_t bpId, bool isSupra, Point& point);

    // Appends the normal-level border points that have a border node in zone (with all their
    // parts), as new objects that the caller owns. A border point whose node, edge or positions
    // are missing throws DatabaseInconsistence.
    void GetBorderPointsOfZone(uint32_t zone, WkArrayExtL<PSTBorderPoint*>& points, MySQLExportZones& tables);

private:
    PSTBorderPoint* FindBorderPoint(int side, uint32_t zone, const Point& row, uint8_t nodeNumber,
        uint32_t clusterNumber, MySQLExportZones& tables);
};
