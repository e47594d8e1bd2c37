// The compound supra-border operation of MySQLDatabase: the supra-level nodes and edge of a border
// point, created by the first call from either zone and found again by later ones.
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
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <memory>

namespace {

// Starts each message thrown by ThrowInconsistence, so an error names the operation in which it
// arose.
const char* const kPrefix = "Error in MySQLDatabase::MySQLCreateSupraBorder: ";

ZtString Number(uint32_t value)
{
    return ZtString::FromNumber(value);
}

// Does not return, so the code after a failed lookup can rely on the row having been read. The
// exception unwinds through the lock set in MySQLCreateSupraBorder, which also takes back rows
// already inserted in that call.
[[noreturn]] void ThrowInconsistence(const ZtString& message)
{
    throw PSTException(PSTException::DatabaseInconsistence, ZtString(kPrefix) + message);
}

// Copies the address only; the names of the target are filled at the end of
// MySQLCreateSupraBorder.
void SetNode(PSTBorderNode& target, const MySQLBorderNodes::Node& node)
{
    target.m_exportZone = node.m_zone;
    target.m_clusterNumber = node.m_clusterNumber;
    target.m_nodeNumber = node.m_nodeNumber;
}

} // namespace

// Works in three stages: resolve the normal border point from the given node, read or create the
// supra row under the same bpId, then add names, source and positions. In the result m_node1 is
// the side of exportZone and m_node2 the other one, whichever sides the tables use. The caller
// owns the returned object.
PSTBorderPoint* MySQLDatabase::MySQLCreateSupraBorder(int32_t worldRegion, uint32_t clusterNumber, uint32_t node,
    uint32_t exportZone, uint32_t otherClusterNumber, uint32_t otherNode)
{
    std::unique_ptr<PSTBorderPoint> result(new PSTBorderPoint());
    PSTClusterAgent& clusterAgent = RequireClusterAgent();
    MySQLExportZones& zones = *m_exportZones;
    MySQLBorderNodes& nodes = *zones.GetBorderNodes();
    MySQLBorderEdges& edges = *zones.GetBorderEdges();
    MySQLBorderPoints& points = *zones.GetBorderPoints();
    MySQLNames& names = *zones.GetNames();
    // Taken before the first lookup, so the test for an existing supra row and the inserts that
    // depend on it form one unit. Two zones asking at once could otherwise both find no row and
    // both create one.
    MySQLLockSet locks(*this, MySQLExportZones::kBorderLocks);

    // Only the low byte takes part in the search, as the tables hold node numbers of 8 bits:
    // 0x0105 looks for node 5.
    const uint8_t nodeNumber = static_cast<uint8_t>(node & 0xFF);
    const uint8_t otherNodeNumber = static_cast<uint8_t>(otherNode & 0xFF);
    uint32_t nodeId = 0;
    if (!nodes.FindNode(nodeNumber, clusterNumber, exportZone, false, nodeId))
        ThrowInconsistence("couldn't find normal node with nodeNumber " + Number(nodeNumber) + " and cluster number "
            + Number(clusterNumber) + " in TBorderNodes!");
    uint32_t bpId = 0;
    uint32_t otherNodeId = 0;
    uint32_t edgeId = 0;
    bool givenIsNode1 = true;
    // The given node may stand on either side of the normal row. givenIsNode1 keeps which one it
    // was, and is needed again when the names are assigned.
    if (!points.FindByNode(nodeId, false, bpId, otherNodeId, edgeId, givenIsNode1))
        ThrowInconsistence(
            "couldn't find border point with nodeId1 or nodeId2 = " + Number(nodeId) + " in TBorderPoints!");
    MySQLBorderNodes::Node other;
    if (!nodes.ReadNode(otherNodeId, other))
        ThrowInconsistence("couldn't find border node with nodeId = " + Number(otherNodeId) + " in TBorderNodes!");
    // The other node comes from the stored border point, and the caller's values only confirm it.
    // A mismatch means that caller and database disagree about the connection, so nothing is
    // created.
    if (other.m_nodeNumber != otherNodeNumber || other.m_clusterNumber != otherClusterNumber)
        ThrowInconsistence("the found border node in TBOrderNodes with nodeId = " + Number(otherNodeId)
            + " doesn't have nodeNumber = " + Number(otherNodeNumber)
            + " and clusterNumber = " + Number(otherClusterNumber));
    const uint32_t otherZone = other.m_zone;
    MySQLBorderEdges::Edge normalEdge;
    if (!edges.ReadEdge(edgeId, normalEdge))
        ThrowInconsistence("couldn't find border edge with edge " + Number(edgeId) + " in TBorderEdges!");

    MySQLBorderPoints::Point supra;
    // Normal and supra rows share the bpId and differ in isSupraPoint, so this lookup tells a
    // first call from a later one.
    if (points.ReadPoint(bpId, true, supra)) {
        // The supra row keeps the sides of the run that created it.
        bool swapped = false;
        MySQLBorderNodes::Node supraNode;
        if (!nodes.ReadNode(supra.m_nodeId1, supraNode))
            ThrowInconsistence("couldn't find node id  " + Number(supra.m_nodeId1) + " in TBorderNodes");
        // Sides are matched by zone. If zone 3 created the row with zone 5 opposite, node 1 lies
        // in zone 3; a later call from zone 5 finds 3 here, sets swapped and stores that node as
        // m_node2, and the second node then becomes m_node1.
        if (supraNode.m_zone == exportZone) {
            SetNode(result->m_node1, supraNode);
        } else {
            swapped = true;
            WK_ASSERT(supraNode.m_zone == otherZone);
            SetNode(result->m_node2, supraNode);
        }
        if (!nodes.ReadNode(supra.m_nodeId2, supraNode))
            ThrowInconsistence("couldn't find node id  " + Number(supra.m_nodeId2) + " in TBorderNodes");
        if (supraNode.m_zone == exportZone) {
            // The second node may be the caller's only if the first was not; otherwise m_node1
            // would be written twice and m_node2 left unset.
            WK_ASSERT(swapped);
            SetNode(result->m_node1, supraNode);
        } else {
            WK_ASSERT(!swapped);
            WK_ASSERT(supraNode.m_zone == otherZone);
            SetNode(result->m_node2, supraNode);
        }
        MySQLBorderEdges::Edge supraEdge;
        if (!edges.ReadEdge(supra.m_edgeId, supraEdge))
            ThrowInconsistence("couldn't find edge id  " + Number(supra.m_edgeId) + " in TBorderEdges");
        result->m_edge.m_exportZone = supraEdge.m_zone;
        result->m_edge.m_clusterNumber = supraEdge.m_clusterNumber;
        result->m_edge.m_edgeNumber = supraEdge.m_edgeNumber;
    } else {
        // Checked before anything is inserted: the loop below creates the supra edge in the pass
        // whose zone owns the normal edge. With a foreign zone neither pass would do so, and the
        // supra row would get edge id 0.
        if (normalEdge.m_zone != exportZone && normalEdge.m_zone != otherZone)
            ThrowInconsistence("the border edge " + Number(edgeId) + " belongs to neither export zone "
                + Number(exportZone) + " nor export zone " + Number(otherZone));
        // The supra border clusters of a zone stay in its first chunk, from its first number + the
        // supra offset upward.
        auto advance = [&](uint32_t zone, MySQLExportZones::Counters& counters, uint8_t& number) {
            // number refers to a field of counters, either the node or the edge number. Numbers up
            // to and including kLastNumberInCluster are handed out before a new cluster is begun.
            if (number < MySQLExportZones::kLastNumberInCluster) {
                number++;
                return;
            }
            // Nodes and edges share the cluster, so both numbers restart at 0 even if only one ran
            // out. With the last node number of cluster 40 used, the next node and the next edge
            // both go to cluster 41 as number 0.
            counters.m_nextSupraClusterNumber++;
            counters.m_nextSupraNodeNumber = counters.m_nextSupraEdgeNumber = 0;
            // Compares the distance from the zone's first cluster number with the chunk size, as
            // supra clusters must not run into the following chunk.
            WK_ASSERT(counters.m_nextSupraClusterNumber - m_routingCluster->GetFirstClusterNumber(worldRegion, zone)
                < clusterAgent.GetChunkSize());
        };
        uint32_t supraNodeIds[2] = { 0, 0 };
        uint32_t supraEdgeId = 0;
        const uint32_t sideZones[2] = { exportZone, otherZone };
        for (int side = 0; side < 2; side++) {
            const uint32_t zone = sideZones[side];
            // Read anew for each side, because each zone numbers its own supra clusters. The
            // counters hold the next free values, so they are used first and advanced afterwards.
            MySQLExportZones::Counters counters;
            if (!zones.ReadZone(zone, counters))
                ThrowInconsistence("couldn't find export zone  " + Number(zone) + " in TExportZones");
            PSTBorderNode& target = side == 0 ? result->m_node1 : result->m_node2;
            supraNodeIds[side]
                = nodes.InsertNode(zone, counters.m_nextSupraNodeNumber, counters.m_nextSupraClusterNumber, true);
            target.m_exportZone = zone;
            target.m_clusterNumber = counters.m_nextSupraClusterNumber;
            target.m_nodeNumber = counters.m_nextSupraNodeNumber;
            advance(zone, counters, counters.m_nextSupraNodeNumber);
            // The supra edge belongs to the same zone as the normal edge. It is numbered after the
            // node has advanced the counters, so it can land in the cluster after the node's.
            if (normalEdge.m_zone == zone) {
                supraEdgeId
                    = edges.InsertEdge(zone, counters.m_nextSupraEdgeNumber, counters.m_nextSupraClusterNumber, true);
                result->m_edge.m_exportZone = zone;
                result->m_edge.m_clusterNumber = counters.m_nextSupraClusterNumber;
                result->m_edge.m_edgeNumber = counters.m_nextSupraEdgeNumber;
                advance(zone, counters, counters.m_nextSupraEdgeNumber);
            }
            // Stores the advanced counters under the same locks as the inserts; without this the
            // next border point of the zone would receive the same numbers.
            zones.WriteZone(zone, counters);
        }
        // Node 1 is the side of the zone that made this first call, which fixes the order that
        // later calls have to match by zone.
        points.InsertSupraPoint(bpId, supraNodeIds[0], supraNodeIds[1], supraEdgeId);
    }

    // The names belong to the sides of the normal border point: '1' to its node 1.
    names.ReadSide1Names(bpId, givenIsNode1 ? result->m_node1.m_names : result->m_node2.m_names);
    // If the given node is node 2 of the normal point, the side 2 names go to m_node1 and the side
    // 1 names to m_node2.
    names.ReadSide2Names(bpId, givenIsNode1 ? result->m_node2.m_names : result->m_node1.m_names);
    if (!names.ReadSource(bpId, result->m_source))
        ThrowInconsistence("couldn't find source corresponding to border point bpid " + Number(bpId));
    if (!zones.GetPositions()->ReadPositions(bpId, result->m_positions))
        ThrowInconsistence("couldn't find position array corresponding to border point bpid " + Number(bpId));
    // Commits while result still owns the object, so a failing commit frees it and the caller gets
    // only the exception.
    locks.Commit();
    return result.release();
}
