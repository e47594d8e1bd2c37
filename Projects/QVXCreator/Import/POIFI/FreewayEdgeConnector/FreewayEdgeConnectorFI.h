#pragma once

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DirectedRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbTypes.h"

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

class DbPOI;
class DbRoutingEdge;
class DbRoutingNode;

// A motorway exit: the edge that leaves the motorway node, and the motorway edges from which one may
// turn into it.
class FreewayExit {
public:
    virtual ~FreewayExit() { }

    DirectedRoutingEdge m_exit;
    std::vector<dbReference<DbRoutingEdge>> m_approachEdges;
};

// Links POIs to the motorway: from every exit it walks the road network up to 2000 m of driving
// distance and records in each POI reached the approach edges of the exit with the distance
// (m_nearFreeWayEdges). Candidate POIs come from the POI clusters within 2000 m (in map units at the
// exit's latitude, both for the clusters' square and the straight-line test). Error channel: none of
// its own; a missing configuration record goes to the assertion handler.
class FreewayEdgeConnectorFI {
public:
    static constexpr uint32_t kSearchLimit = 2000;

    FreewayEdgeConnectorFI() = default;
    virtual ~FreewayEdgeConnectorFI() { }

    void ConnectFreewayPOIs();
    void CollectExits(std::vector<FreewayExit>& exits);
    void CollectNodeExits(dbReference<DbRoutingNode> node, std::vector<FreewayExit>& exits);
    void ConnectExit(const DirectedRoutingEdge& exit, const std::vector<dbReference<DbRoutingEdge>>& approachEdges);

    // Adds the motorway edges lying wholly inside the edge rectangle to the freeway extension of the
    // first POI of the type inside the POI rectangle (rectangles: left, top, right, bottom; top the
    // larger y). True when an edge was added.
    static bool CorrectFreewayIntersection(const int32_t poiRect[4], const int32_t edgeRect[4], uint16_t type);

    // Metres from the start of the directed edge to the foot point of the position on it.
    static uint32_t DistanceAlongEdge(const DirectedRoutingEdge& edge, int32_t x, int32_t y);

private:
    typedef std::pair<oid_t, bool> DirectedKey;
    typedef std::map<oid_t, std::vector<std::pair<dbReference<DbPOI>, std::pair<int32_t, int32_t>>>> POIsByEdge;

    void Walk(const DirectedRoutingEdge& edge, std::map<DirectedKey, uint32_t>& visited, const POIsByEdge& pois,
        uint32_t distance, std::map<oid_t, uint32_t>& result);
};
