/*
 * Links a ferry to the road network by extending its cluster's clusters for routing. ConnectFerry
 * sets the export zone that the other checks compare against, then searches from each port by
 * building a FerryPortGraph from the roads nearby. If neither port yields a route, the clusters of
 * the roads touching the ferry's ends are linked directly.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/FerryPortConnectorFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/EdgeMemberships.h"
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/FerryPortGraph.h"
#include "Projects/WkCommon/Geometry/CosOfLatitude.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

namespace {

const uint32_t kFerryCode = 0x10000004;

// Returns a copy of the list, so callers can loop over it after the cursor here is gone.
dbArray<dbReference<DbRoutingEdge>> MeetingEdgesOf(uint32_t node)
{
    dbCursor<DbRoutingNode> nodes;
    return nodes.at(dbReference<DbRoutingNode>(node))->m_meetingEdges;
}

} // namespace

uint32_t FerryPortConnectorFI::s_routeCalculations = 0;

// Index i belongs to layer 4 - i: the first distance, 20000, serves layer 4 and the last, 200000,
// layer 0.
FerryPortConnectorFI::FerryPortConnectorFI()
    : m_searchDistances { 20000, 35000, 45000, 180000, 200000 }
{
}

FerryPortConnectorFI::~FerryPortConnectorFI() = default;

// The node ids are copied out of the ferry record first, because the searches below read and write
// through cursors of their own.
bool FerryPortConnectorFI::ConnectFerry(dbReference<DbRoutingEdge> ferryEdge)
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* ferry = edges.at(ferryEdge);
    WK_ASSERT(ferry->m_ferry);
    const uint32_t nodeA = ferry->m_nodeA.getOid();
    const uint32_t nodeB = ferry->m_nodeB.getOid();
    const dbReference<DbRoutingCluster> own = EdgeMemberships::ClusterOf(ferryEdge.getOid(), ferry->m_cluster);
    // Clusters are added to the ferry's own: a ferry that no cluster holds has nothing to add them to.
    if (own.isNull()) {
        WK_ASSERTION_FAILED();
        return false;
    }
    dbCursor<DbRoutingCluster> clusters;
    // Must be set before HasZoneRoad and LinkNeighbourClusters run, since both compare edges
    // against this member.
    m_exportZone = clusters.at(own)->m_exportZone;
    // Both ports are searched in statements of their own, so a route from the first does not skip
    // the second. The fallback in the return runs only if both results are false.
    const bool a = HasZoneRoad(nodeA) && FindRouteFromPort(nodeA, ferryEdge);
    const bool b = HasZoneRoad(nodeB) && FindRouteFromPort(nodeB, ferryEdge);
    return a || b || LinkNeighbourClusters(ferryEdge);
}

bool FerryPortConnectorFI::HasZoneRoad(uint32_t node)
{
    dbCursor<DbRoutingEdge> edges;
    for (const dbReference<DbRoutingEdge>& reference : MeetingEdgesOf(node)) {
        const DbRoutingEdge* edge = edges.at(reference);
        // A ferry of 99 still counts as a road here and one of 100 does not, the same limit that
        // FerryPortGraph applies.
        if (edge->m_exportZone == m_exportZone && !(edge->m_ferry && edge->m_length > 99))
            return true;
    }
    return false;
}

bool FerryPortConnectorFI::FindRouteFromPort(uint32_t portNode, dbReference<DbRoutingEdge> ferryEdge)
{
    // Counts each call, including those that leave early because the node is no port node.
    s_routeCalculations++;
    GetLogger()->Print(kFerryCode, "\nBuildFerryPortGraph with node %d from edge %d.", static_cast<int>(portNode),
        static_cast<int>(ferryEdge.getOid()));
    dbCursor<DbRoutingNode> nodes;
    const DbCoord port = nodes.at(dbReference<DbRoutingNode>(portNode))->m_coord;
    dbArray<dbReference<DbRoutingEdge>> candidates;
    // Collects the lower layers close to the port and the higher ones further out: i = 1 takes
    // layer 3 within 35000, i = 3 layer 1 within 180000.
    for (int32_t i = 0; i < 5; i++) {
        const int32_t layer = 4 - i;
        dbArray<dbReference<DbRoutingEdge>> found;
        DbRoutingEdge::FindInBox(found, port.m_x, port.m_y, CosOfLatitude(m_searchDistances[i], port.m_y), layer);
        for (const dbReference<DbRoutingEdge>& edge : found)
            candidates.append(edge);
    }

    dbCursor<DbRoutingEdge> edges;
    const dbReference<DbRoutingCluster> baseCluster
        = EdgeMemberships::ClusterOf(ferryEdge.getOid(), edges.at(ferryEdge)->m_cluster);
    // The zone is taken from the ferry's cluster again, not from m_exportZone, so this method does
    // not depend on ConnectFerry having run. Without a cluster it stays 0.
    uint32_t zone = 0;
    if (!baseCluster.isNull()) {
        dbCursor<DbRoutingCluster> clusters;
        zone = clusters.at(baseCluster)->m_exportZone;
    }
    FerryPortGraph graph(baseCluster.getOid(), zone);
    graph.Reserve(static_cast<uint32_t>(candidates.size()));
    // This call also sets the graph's start node. It has to come before AddEdge, which queues only
    // arcs that leave the start node; with no start node set, the search would have nothing to
    // expand.
    if (!graph.IsPortNode(portNode)) {
        GetLogger()->Print(kFerryCode, "Not a port node, so exit route calculation.");
        return false;
    }
    GetLogger()->Print(kFerryCode, "Begin building RoutingGraph with %d edges.", static_cast<int>(candidates.size()));
    for (const dbReference<DbRoutingEdge>& edge : candidates)
        graph.AddEdge(edge);
    graph.ComputeLabels();
    GetLogger()->Print(kFerryCode, "End building RoutingGraph.");
    bool found = false;
    // Clusters are written only after a complete walk back, because a walk that breaks off may
    // already have listed some of them.
    if (graph.FindShortestRoute()) {
        GetLogger()->Print(kFerryCode, "Found a route.");
        graph.UpdateCluster();
        found = true;
    }
    GetLogger()->Print(kFerryCode, "After FindShortestRoute and update cluster.");
    return found;
}

bool FerryPortConnectorFI::LinkNeighbourClusters(dbReference<DbRoutingEdge> ferryEdge)
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* ferry = edges.at(ferryEdge);
    const uint32_t nodeA = ferry->m_nodeA.getOid();
    const uint32_t nodeB = ferry->m_nodeB.getOid();
    const uint32_t base = EdgeMemberships::ClusterOf(ferryEdge.getOid(), ferry->m_cluster).getOid();
    // Both ends are linked before the results are combined, so a success at the first node does
    // not skip the second.
    const bool a = LinkClustersAtNode(nodeA, base);
    const bool b = LinkClustersAtNode(nodeB, base);
    return a || b;
}

bool FerryPortConnectorFI::LinkClustersAtNode(uint32_t node, uint32_t baseCluster)
{
    bool added = false;
    dbCursor<DbRoutingEdge> edges;
    for (const dbReference<DbRoutingEdge>& reference : MeetingEdgesOf(node)) {
        const DbRoutingEdge* edge = edges.at(reference);
        const dbReference<DbRoutingCluster> cluster = EdgeMemberships::ClusterOf(reference.getOid(), edge->m_cluster);
        // Ferries of any length are passed over here, whereas HasZoneRoad lets short ones count.
        if (edge->m_ferry || edge->m_exportZone != m_exportZone || cluster.isNull())
            continue;
        if (AddAdditionalCluster(baseCluster, cluster.getOid()))
            added = true;
    }
    return added;
}

bool FerryPortConnectorFI::AddAdditionalCluster(uint32_t baseCluster, uint32_t otherCluster)
{
    if (otherCluster == baseCluster || baseCluster == 0)
        return false;
    dbCursor<DbRoutingCluster> clusters(dbCursorForUpdate);
    // A second cursor reads the other cluster for the log, so that the update cursor stays on the
    // base record until update.
    dbCursor<DbRoutingCluster> others;
    DbRoutingCluster* base = clusters.at(dbReference<DbRoutingCluster>(baseCluster));
    const dbReference<DbRoutingCluster> other(otherCluster);
    if (dbArrayIndexOf(base->m_additionalClustersForRouting, other) >= 0)
        return false;
    base->m_additionalClustersForRouting.append(other);
    GetLogger()->Print(kFerryCode, "Add additional cluster %d to base cluster %d.",
        static_cast<int>(others.at(other)->m_clusterNumber), static_cast<int>(base->m_clusterNumber));
    clusters.update();
    return true;
}
