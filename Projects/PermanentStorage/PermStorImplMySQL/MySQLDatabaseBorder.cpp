// The compound border-point operations of MySQLDatabase: creating or matching a border point, and
// listing the border points of export zones.
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLDatabase.h"

#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLLockSet.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLBorderEdges.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLBorderNodes.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLBorderPoints.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLExportZones.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLNames.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLBorder/MySQLPositions.h"
#include "Projects/PermanentStorage/PermStorImplMySQL/MySQLObjects/MySQLCluster/MySQLRoutingCluster.h"
#include "Projects/PermanentStorage/PermStorInterface/Cluster/PSTClusterAgent.h"
#include "Projects/PermanentStorage/PermStorInterface/PSTException.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <memory>

namespace {

// While LOCK TABLES is in force the server rejects access to tables outside the list, so this has
// to name each table the listing reads. A table added to that reading code must be added here too.
const char* const kBorderReadLocks = "TBorderPoints READ, TBorderNodes READ, TBorderEdges READ, TPositions READ, "
                                     "TNames READ";

const uint32_t kCornerMessageCode = 0x30000080;

// The places where three states meet: a crossing there may match a border point of other zones.
struct StateCorner {
    // The lower corner of a small square, not its centre; FindStateCorner extends it by 20 units
    // upwards on both axes.
    int32_t m_x;
    int32_t m_y;
    const char16_t* m_states;
};
const StateCorner kStateCorners[] = {
    { -11346589, 4433167, u"Oklahoma, Colorado and Kansas" },
    { -10725124, 5382410, u"South Dakota, Minnesota and Iowa" },
    { -9430003, 5109829, u"Indiana, Ohio and Michigan" },
};

// Returns the table entry whose square contains the point, edges included, or null. For the first
// entry, x = -11346580 gives dx = 9 and can match, while x = -11346590 gives -1 and cannot. The
// differences are taken in 64 bits because a large positive x minus a negative corner would
// overflow 32.
const StateCorner* FindStateCorner(int32_t x, int32_t y)
{
    for (const StateCorner& corner : kStateCorners) {
        const int64_t dx = int64_t(x) - corner.m_x;
        const int64_t dy = int64_t(y) - corner.m_y;
        if (dx >= 0 && dx <= 20 && dy >= 0 && dy <= 20)
            return &corner;
    }
    return nullptr;
}

ZtString Number(uint32_t value)
{
    return ZtString::FromNumber(value);
}

[[noreturn]] void ThrowInconsistence(const ZtString& message)
{
    throw PSTException(PSTException::DatabaseInconsistence, message);
}

} // namespace

// Looks for a stored point near the position first. If there is one, its rows are read, checked
// against the given zones and returned; otherwise two nodes, an edge, a point, a position and the
// names are inserted with numbers from the zone counters. The caller owns the returned object.
// When something throws, created may already have been written.
PSTBorderPoint* MySQLDatabase::MySQLCreateBorderPoint(int32_t x, int32_t dx, int32_t y, int32_t dy, int32_t z,
    int32_t worldRegion, uint32_t exportZone1, uint32_t exportZone2, const ZtStringArray& names1,
    const ZtStringArray& names2, const ZtString& source, bool* created)
{
    std::unique_ptr<PSTBorderPoint> result(new PSTBorderPoint());
    // Checked before any lock is taken, so a store that never opened fails without sending a
    // statement.
    PSTClusterAgent& clusterAgent = RequireClusterAgent();
    MySQLExportZones& zones = *m_exportZones;
    MySQLBorderNodes& nodes = *zones.GetBorderNodes();
    MySQLBorderEdges& edges = *zones.GetBorderEdges();
    MySQLBorderPoints& points = *zones.GetBorderPoints();
    MySQLNames& names = *zones.GetNames();

    // Held from the lookup to the commit: without that, two clients could both find nothing at a
    // position and both insert a point there, or draw the same numbers from a zone's counters.
    MySQLLockSet locks(*this, MySQLExportZones::kBorderLocks);
    // Narrowed once, so the lookup, the stored row and the returned position all use the same
    // level.
    const int8_t level = SecureCast<int8_t>(z);
    MySQLBorderPoints::Point found;
    if (points.FindByPosition(x, dx, y, dy, level, found)) {
        if (created != nullptr)
            *created = false;
        const ZtString prefix
            = ZtString("Error in MySQLDatabase::MySQLCreateBorderPoint: for borderPoint ") + Number(found.m_bpId);
        MySQLBorderNodes::Node node1;
        if (!nodes.ReadNode(found.m_nodeId1, node1))
            ThrowInconsistence(prefix + " and export zone " + Number(exportZone1) + " no borderNode "
                + Number(found.m_nodeId1) + " exists!");
        MySQLBorderNodes::Node node2;
        if (!nodes.ReadNode(found.m_nodeId2, node2))
            ThrowInconsistence(prefix + " and export zone " + Number(exportZone2) + " no borderNode "
                + Number(found.m_nodeId2) + " exists!");
        MySQLBorderEdges::Edge edge;
        if (!edges.ReadEdge(found.m_edgeId, edge))
            ThrowInconsistence(prefix + " and export zone " + Number(exportZone1) + " no borderEdge "
                + Number(found.m_edgeId) + " exists!");

        // The exception for corners applies to level 0 only; on other levels the zones are checked
        // at these places too.
        const StateCorner* corner = level == 0 ? FindStateCorner(x, y) : nullptr;
        if (corner != nullptr) {
            GetLogger()->PrintW(kCornerMessageCode,
                u"ERROR: the border point at (%d, %d) lies where %s meet; its export zones are not checked!", x, y,
                corner->m_states);
        } else {
            struct Check {
                uint32_t m_zone;
                const char* m_part;
                uint32_t m_id;
            };
            // Each stored zone must be one of the two given, in either order. A point stored with
            // zones 5 and 9 matches a call with 9 and 5; a call with 5 and 7 throws at the part
            // that lies in zone 9.
            const Check checks[] = { { node1.m_zone, " in border node ", found.m_nodeId1 },
                { node2.m_zone, " in border node ", found.m_nodeId2 },
                { edge.m_zone, " in border edge ", found.m_edgeId } };
            for (const Check& check : checks) {
                if (check.m_zone != exportZone1 && check.m_zone != exportZone2)
                    ThrowInconsistence(prefix + "the found export zone " + Number(check.m_zone)
                        + " doesn't match given export zone1 " + Number(exportZone1) + " or given export zone2 "
                        + Number(exportZone2) + check.m_part + Number(check.m_id));
            }
        }

        // The sides are returned as stored, not as asked: if the point was created with zones 5
        // and 9 and is now requested with 9 and 5, m_node1 still describes zone 5.
        result->m_node1.m_exportZone = node1.m_zone;
        result->m_node1.m_clusterNumber = node1.m_clusterNumber;
        result->m_node1.m_nodeNumber = node1.m_nodeNumber;
        result->m_node2.m_exportZone = node2.m_zone;
        result->m_node2.m_clusterNumber = node2.m_clusterNumber;
        result->m_node2.m_nodeNumber = node2.m_nodeNumber;
        result->m_edge.m_exportZone = node1.m_zone;
        result->m_edge.m_clusterNumber = edge.m_clusterNumber;
        result->m_edge.m_edgeNumber = edge.m_edgeNumber;
        // The names come from the store; names1, names2 and source of this call are neither
        // compared nor added to a point that already exists.
        names.ReadSide1Names(found.m_bpId, result->m_node1.m_names);
        names.ReadSide2Names(found.m_bpId, result->m_node2.m_names);
        if (!zones.GetPositions()->ReadPositions(found.m_bpId, result->m_positions))
            ThrowInconsistence(prefix + " no positions found in TPositions!");
        locks.Commit();
        return result.release();
    }

    if (created != nullptr)
        *created = true;

    // The counters of a zone, started from its first chunk when it has no border point yet.
    auto readZone = [&](uint32_t zone, MySQLExportZones::Counters& counters) {
        if (zones.ReadZone(zone, counters))
            return;
        // With a first cluster number of 7000 and the supra offset of 500 from
        // PSTClusterAgentImpl, the supra clusters start at 7500. Nothing is stored yet; WriteZone
        // does that after the numbers are used.
        counters.m_nextClusterNumber = m_routingCluster->GetFirstClusterNumber(worldRegion, zone);
        counters.m_nextSupraClusterNumber = counters.m_nextClusterNumber + clusterAgent.GetSupraClusterOffset();
        counters.m_nextEdgeNumber = counters.m_nextSupraEdgeNumber = 0;
        counters.m_nextNodeNumber = counters.m_nextSupraNodeNumber = 0;
    };
    // After the last number of a border cluster both counters of the level restart in the next
    // cluster, which may lie in a new chunk of the zone.
    auto advance = [&](uint32_t zone, MySQLExportZones::Counters& counters, uint8_t& number) {
        // number refers to a field of counters, the node or the edge number, so the reset further
        // down also sets it back to 0.
        if (number < MySQLExportZones::kLastNumberInCluster) {
            number++;
            return;
        }
        counters.m_nextClusterNumber++;
        counters.m_nextNodeNumber = counters.m_nextEdgeNumber = 0;
        uint32_t lastChunkIndex = 0;
        // Past the zone's last cluster the count continues at the start of the next chunk: a chunk
        // offset of 12 with a chunk size of 1000 gives cluster 12000.
        const uint32_t last = m_routingCluster->GetLastClusterNumber(worldRegion, zone, lastChunkIndex);
        if (counters.m_nextClusterNumber > last)
            counters.m_nextClusterNumber
                = m_routingCluster->GetChunkOffset(worldRegion, zone, lastChunkIndex + 1) * clusterAgent.GetChunkSize();
    };

    MySQLExportZones::Counters zone1;
    readZone(exportZone1, zone1);
    const uint32_t nodeId1 = nodes.InsertNode(exportZone1, zone1.m_nextNodeNumber, zone1.m_nextClusterNumber, false);
    result->m_node1.m_exportZone = exportZone1;
    result->m_node1.m_clusterNumber = zone1.m_nextClusterNumber;
    result->m_node1.m_nodeNumber = zone1.m_nextNodeNumber;
    // Advances only after the row and the result have taken the current values. If the node got
    // the last number of cluster 7000, the edge below goes into cluster 7001 with number 0, so
    // node and edge of one point may lie in different clusters.
    advance(exportZone1, zone1, zone1.m_nextNodeNumber);
    const uint32_t edgeId = edges.InsertEdge(exportZone1, zone1.m_nextEdgeNumber, zone1.m_nextClusterNumber, false);
    result->m_edge.m_exportZone = exportZone1;
    result->m_edge.m_clusterNumber = zone1.m_nextClusterNumber;
    result->m_edge.m_edgeNumber = zone1.m_nextEdgeNumber;
    advance(exportZone1, zone1, zone1.m_nextEdgeNumber);
    zones.WriteZone(exportZone1, zone1);

    // Read only after zone 1 has been written: if both zones are the same, this sees the advanced
    // counters and the second node gets a number of its own.
    MySQLExportZones::Counters zone2;
    readZone(exportZone2, zone2);
    const uint32_t nodeId2 = nodes.InsertNode(exportZone2, zone2.m_nextNodeNumber, zone2.m_nextClusterNumber, false);
    result->m_node2.m_exportZone = exportZone2;
    result->m_node2.m_clusterNumber = zone2.m_nextClusterNumber;
    result->m_node2.m_nodeNumber = zone2.m_nextNodeNumber;
    advance(exportZone2, zone2, zone2.m_nextNodeNumber);
    zones.WriteZone(exportZone2, zone2);

    // The point row needs the ids of both nodes and the edge, and the position and name rows need
    // bpId, which fixes the order of the inserts.
    const uint32_t bpId = points.InsertPoint(nodeId1, nodeId2, edgeId, false);
    zones.GetPositions()->InsertPosition(bpId, x, y, level);
    PSTPosition position;
    position.m_x = x;
    position.m_y = y;
    position.m_z = level;
    result->m_positions.Add(position);
    for (int32_t i = 0; i < names1.GetSize(); i++) {
        names.InsertName(bpId, '1', names1.GetAt(i));
        result->m_node1.m_names.Add(names1.GetAt(i));
    }
    for (int32_t i = 0; i < names2.GetSize(); i++) {
        names.InsertName(bpId, '2', names2.GetAt(i));
        result->m_node2.m_names.Add(names2.GetAt(i));
    }
    // The source is stored with the point under its own type but is not part of the returned
    // object.
    names.InsertName(bpId, 'S', source);
    // The result is released only after the commit; if that throws, the unique_ptr frees the
    // object.
    locks.Commit();
    return result.release();
}

void MySQLDatabase::MySQLGetBorderPoints(const WkArrayExtL<uint32_t>& exportZones, WkArrayExtL<PSTBorderPoint*>& points)
{
    // Owns the listed border points until they are handed over or dropped.
    struct Listing {
        ~Listing()
        {
            // Slots already handed over are null, and deleting null does nothing.
            for (int32_t i = 0; i < m_points.GetSize(); i++)
                delete m_points[i];
        }
        WkArrayExtL<PSTBorderPoint*> m_points;
    } listing;

    MySQLLockSet locks(*this, kBorderReadLocks);
    for (int32_t i = 0; i < exportZones.GetSize(); i++)
        m_exportZones->GetBorderPoints()->GetBorderPointsOfZone(exportZones.GetAt(i), listing.m_points, *m_exportZones);
    // The merge below works in memory only, so the locks end here.
    locks.Commit();

    for (int32_t i = 0; i < listing.m_points.GetSize(); i++) {
        // Ownership leaves the listing here; the slot is set to null so its destructor does not
        // delete the point again.
        std::unique_ptr<PSTBorderPoint> point(listing.m_points[i]);
        listing.m_points[i] = nullptr;
        bool known = false;
        // Compares by value with everything in points, including entries the caller had there
        // before, and skips null entries. A point listed for two requested zones is therefore
        // added once, and the duplicate is freed at the end of the pass.
        for (int32_t j = 0; j < points.GetSize() && !known; j++)
            known = points[j] != nullptr && *points[j] == *point;
        if (!known)
            points.Add(point.release());
    }
}
