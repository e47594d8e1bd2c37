#pragma once

#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>

class DbRoutingEdge;

// Ties a ferry edge to the top routing layer: searches the roads around each of the ferry's ports
// for the cheapest way onto a layer-0 edge and adds the routing clusters along it to the ferry
// cluster's clusters for routing; when neither port has such a way, the clusters of the roads that
// meet the ferry are added instead. The routing stage's supplier handler derives from it.
//
// Records are read and written through cursors of their own (dbException for references the
// database does not hold); the search is logged under 0x10000004.
class FerryPortConnectorFI {
public:
    FerryPortConnectorFI();
    virtual ~FerryPortConnectorFI();

    // True when some cluster was linked to the ferry's cluster. A non-ferry edge is reported.
    bool ConnectFerry(dbReference<DbRoutingEdge> ferryEdge);
    // A route from the port node through the roads of the zone within the search distances (layer 4
    // within 20 km up to layer 0 within 200 km) to the top layer; its clusters are added.
    bool FindRouteFromPort(uint32_t portNode, dbReference<DbRoutingEdge> ferryEdge);
    // Whether a meeting edge of the node lies in the connector's export zone and is no ferry longer
    // than 99 m.
    bool HasZoneRoad(uint32_t node);
    // The fallback: the clusters of the non-ferry roads of the zone at both ends of the ferry.
    bool LinkNeighbourClusters(dbReference<DbRoutingEdge> ferryEdge);
    bool LinkClustersAtNode(uint32_t node, uint32_t baseCluster);
    // Adds other to base's clusters for routing unless it is base or listed; true when added.
    bool AddAdditionalCluster(uint32_t baseCluster, uint32_t otherCluster);

    // The number of port searches, for all connectors of the process.
    static uint32_t GetRouteCalculationCount() { return s_routeCalculations; }
    static void ResetRouteCalculationCount() { s_routeCalculations = 0; }

    uint32_t m_searchDistances[5]; // metres, for the layers 4, 3, 2, 1 and 0
    uint32_t m_exportZone = 0; // of the ferry edge's cluster, set per ferry edge

private:
    static uint32_t s_routeCalculations;
};
