/*
 * Links points of interest to the motorway edges from which a driver can leave to reach them.
 * ConnectFreewayPOIs first gathers the exits at the end nodes of motorway edges, then ConnectExit
 * walks the road network from each exit and stores the travelled distance in the POIs it reaches.
 * Walk fills two maps shared by the whole recursion, one of visited directed edges and one of the
 * shortest distance per POI. CorrectFreewayIntersection stands apart from this run: it adds
 * motorway edges inside a rectangle to the freeway extension of one POI.
 */
#include "Projects/QVXCreator/Import/POIFI/FreewayEdgeConnector/FreewayEdgeConnectorFI.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOI.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOICluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/POI/DbPOIExtensionFreeway.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbClusterConfig.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbGuidanceEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBGeoCoder/OnBGeoFramework/OnBGeoWGSPositionCalculator.h"
#include "Projects/WkCommon/Geometry/MercatorPosition.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

namespace {

bool Holds(const dbArray<dbReference<DbRoutingEdge>>& list, dbReference<DbRoutingEdge> edge)
{
    for (size_t i = 0; i < list.size(); i++)
        if (list[i] == edge)
            return true;
    return false;
}

} // namespace

void FreewayEdgeConnectorFI::ConnectFreewayPOIs()
{
    std::vector<FreewayExit> exits;
    CollectExits(exits);
    for (const FreewayExit& exit : exits)
        ConnectExit(exit.m_exit, exit.m_approachEdges);
    // Exactly one configuration record is expected. With none, the assertion handler is told and
    // nothing is stored; with several, it is told too, but the first selected record still gets
    // the limit.
    dbCursor<DbClusterConfig> configs(dbCursorForUpdate);
    const int count = configs.select();
    if (count != 1)
        WK_ASSERTION_FAILED();
    if (count > 0) {
        configs->m_maxPOIFreewayEdgeDistance = static_cast<int32_t>(kSearchLimit);
        configs.update();
    }
}

void FreewayEdgeConnectorFI::CollectExits(std::vector<FreewayExit>& exits)
{
    // The node pairs are copied out so that the edge cursor is closed before CollectNodeExits
    // opens cursors of its own.
    std::vector<std::pair<dbReference<DbRoutingNode>, dbReference<DbRoutingNode>>> ends;
    {
        dbCursor<DbRoutingEdge> edges;
        edges.setFields("m_nodeA,m_nodeB");
        if (edges.select("m_motorway=true") > 0) {
            do
                ends.emplace_back(edges->m_nodeA, edges->m_nodeB);
            while (edges.next() != nullptr);
        }
    }
    // Neighbouring motorway edges share a node, so each node is taken once by its object id;
    // without this the same exits would be collected again for every motorway edge that meets
    // there.
    std::set<oid_t> handled;
    for (const auto& end : ends) {
        for (const dbReference<DbRoutingNode>& node : { end.first, end.second }) {
            if (node.isNull() || !handled.insert(node.getOid()).second)
                continue;
            CollectNodeExits(node, exits);
        }
    }
}

// An exit is an edge that can be driven away from the node, is a ramp or no motorway, and has at
// least one motorway edge that is not a ramp leading into it.
void FreewayEdgeConnectorFI::CollectNodeExits(dbReference<DbRoutingNode> node, std::vector<FreewayExit>& exits)
{
    dbArray<dbReference<DbRoutingEdge>> meeting;
    {
        dbCursor<DbRoutingNode> nodes;
        meeting = nodes.at(node)->m_meetingEdges;
    }
    std::vector<DirectedRoutingEdge> candidates;
    bool anyNonRamp = false;
    dbCursor<DbRoutingEdge> edges;
    for (size_t i = 0; i < meeting.size(); i++) {
        const DbRoutingEdge* edge = edges.at(meeting[i]);
        const bool ramp = edge->IsRamp();
        anyNonRamp = anyNonRamp || !ramp;
        // The motorway's own continuation is no exit. A ramp stays a candidate even when it
        // carries the motorway flag.
        if (!ramp && edge->m_motorway)
            continue;
        // The direction is the one leaving the node, and a speed of 0 that way rules the edge out.
        // An edge with both ends at this node is only considered from A to B.
        const bool fromA = edge->m_nodeA == node;
        if ((fromA && edge->m_avgSpeedAtoB > 0) || (!fromA && edge->m_nodeB == node && edge->m_avgSpeedBtoA > 0))
            candidates.emplace_back(meeting[i], fromA);
    }
    // Where only ramps meet, such as a fork within a junction, there is no motorway to leave.
    if (!anyNonRamp)
        return;
    for (const DirectedRoutingEdge& candidate : candidates) {
        dbArray<DirectedRoutingEdge> predecessors;
        candidate.GetPredecessors(predecessors, true, false);
        FreewayExit exit;
        exit.m_exit = candidate;
        for (size_t i = 0; i < predecessors.size(); i++) {
            const DbRoutingEdge* edge = edges.at(predecessors[i].m_edge);
            if (edge->m_motorway && !edge->IsRamp())
                exit.m_approachEdges.push_back(predecessors[i].m_edge);
        }
        // A candidate reached only from ramps or ordinary roads has no approach edge and is
        // dropped, so ConnectExit always gets a list with entries.
        if (!exit.m_approachEdges.empty())
            exits.push_back(exit);
    }
}

void FreewayEdgeConnectorFI::ConnectExit(
    const DirectedRoutingEdge& exit, const std::vector<dbReference<DbRoutingEdge>>& approachEdges)
{
    DbCoord start;
    {
        dbCursor<DbRoutingNode> nodes;
        start = nodes.at(exit.GetStartNode())->m_coord;
    }
    // One radius for the clusters' square and the straight-line test: 2000 m in map units here.
    const int64_t radius = MercatorPosition::MetresToUnits(start.m_y, kSearchLimit);
    POIsByEdge pois;
    {
        // The bounds are computed in 64 bits and clamped, since a start near the edge of the
        // coordinate range would overflow: 2147483000 + 5000 becomes 2147483647 instead of
        // wrapping to a negative number.
        const dbRectangle square(int32_t(std::max<int64_t>(INT32_MIN, start.m_x - radius)),
            int32_t(std::max<int64_t>(INT32_MIN, start.m_y - radius)),
            int32_t(std::min<int64_t>(INT32_MAX, start.m_x + radius)),
            int32_t(std::min<int64_t>(INT32_MAX, start.m_y + radius)));
        dbQuery query;
        query = "m_rect overlaps", square;
        dbCursor<DbPOICluster> clusters;
        dbCursor<DbPOI> poiRecords;
        poiRecords.setFields("m_position,m_edge");
        if (clusters.select(query) > 0) {
            do {
                const dbArray<dbReference<DbPOI>> list = clusters->m_poiList;
                for (size_t i = 0; i < list.size(); i++) {
                    const DbPOI* poi = poiRecords.at(list[i]);
                    const int64_t dx = int64_t(poi->m_position.m_x) - start.m_x;
                    const int64_t dy = int64_t(poi->m_position.m_y) - start.m_y;
                    // An overlapping cluster can hold POIs far outside the square, so each one is
                    // tested by itself. A POI without an edge is left out because Walk finds POIs
                    // only through their edge.
                    if (dx * dx + dy * dy >= radius * radius || poi->m_edge.isNull())
                        continue;
                    pois[poi->m_edge.getOid()].emplace_back(
                        list[i], std::make_pair(poi->m_position.m_x, poi->m_position.m_y));
                }
            } while (clusters.next() != nullptr);
        }
    }
    std::map<DirectedKey, uint32_t> visited;
    std::map<oid_t, uint32_t> result;
    Walk(exit, visited, pois, 0, result);

    dbCursor<DbPOI> updates(dbCursorForUpdate);
    for (const auto& entry : result) {
        DbPOI* poi = updates.at(dbReference<DbPOI>(entry.first));
        for (const dbReference<DbRoutingEdge>& approach : approachEdges) {
            bool present = false;
            for (size_t i = 0; i < poi->m_nearFreeWayEdges.size(); i++)
                present = present || poi->m_nearFreeWayEdges[i].m_edge == approach;
            if (present)
                break;
            DbNearFreeWayEdge near;
            near.m_edge = approach;
            // The distance counts from the start node of the exit, so it is the same for all its
            // approach edges.
            near.m_distance = static_cast<int32_t>(entry.second);
            poi->m_nearFreeWayEdges.append(near);
        }
        updates.update();
    }
}

// Depth-first search along the driving direction; distance is the way from the exit's start node
// to the start of this edge. For example, an edge entered at 1900 m gives a POI 80 m along it 1980
// m, while one 150 m along it would be at 2050 m and is passed over.
void FreewayEdgeConnectorFI::Walk(const DirectedRoutingEdge& edge, std::map<DirectedKey, uint32_t>& visited,
    const POIsByEdge& pois, uint32_t distance, std::map<oid_t, uint32_t>& result)
{
    if (distance >= kSearchLimit)
        return;
    // Overwriting is right here: the caller enters a known edge again only with a smaller
    // distance, so the value can only fall. The direction is part of the key because both
    // directions of a road are separate ways.
    visited[DirectedKey(edge.m_edge.getOid(), edge.m_directionAB)] = distance;
    const auto filed = pois.find(edge.m_edge.getOid());
    if (filed != pois.end()) {
        for (const auto& poi : filed->second) {
            const uint32_t p = distance + DistanceAlongEdge(edge, poi.second.first, poi.second.second);
            if (p > kSearchLimit)
                continue;
            // A POI can be reached by several routes, and the shortest one is kept.
            const auto known = result.find(poi.first.getOid());
            if (known == result.end() || p < known->second)
                result[poi.first.getOid()] = p;
        }
    }
    // The cursor's scope ends before the recursion, so no cursor stays open for each level of the
    // search.
    uint32_t length = 0;
    {
        dbCursor<DbRoutingEdge> edges;
        length = edges.at(edge.m_edge)->GetGuidanceLength();
    }
    const uint32_t next = distance + length;
    if (next > kSearchLimit)
        return;
    dbArray<DirectedRoutingEdge> successors;
    edge.GetSuccessors(successors, true, false);
    for (size_t i = 0; i < successors.size(); i++) {
        const auto seen = visited.find(DirectedKey(successors[i].m_edge.getOid(), successors[i].m_directionAB));
        // Equal distances are skipped as well, which also ends loops made of edges with length 0.
        if (seen != visited.end() && seen->second <= next)
            continue;
        Walk(successors[i], visited, pois, next, result);
    }
}

// Projects the position onto the edge's line and scales the guidance length by the fraction found.
// This relies on the guidance edges being listed from node A to node B.
uint32_t FreewayEdgeConnectorFI::DistanceAlongEdge(const DirectedRoutingEdge& edge, int32_t x, int32_t y)
{
    std::vector<IntPoint> points;
    uint32_t length = 0;
    {
        dbCursor<DbRoutingEdge> edges;
        const DbRoutingEdge* record = edges.at(edge.m_edge);
        length = record->GetGuidanceLength();
        dbCursor<DbGuidanceEdge> guidance;
        for (size_t i = 0; i < record->m_guidanceEdges.size(); i++) {
            const dbArray<DbCoord>& coords = guidance.at(record->m_guidanceEdges[i])->m_coordList;
            // Consecutive guidance edges repeat their joint point; dropping equal neighbours
            // avoids segments of length 0.
            for (size_t k = 0; k < coords.size(); k++)
                if (points.empty() || points.back().x != coords[k].m_x || points.back().y != coords[k].m_y)
                    points.emplace_back(coords[k].m_x, coords[k].m_y);
        }
    }
    // The pointers are taken only once points is complete, as growing the vector would leave them
    // dangling.
    std::vector<const IntPoint*> polyline;
    for (const IntPoint& point : points)
        polyline.push_back(&point);
    float fraction = 0.0f;
    uint32_t offLine = 0;
    GeoPositionResult foot;
    OnBGeoWGSPositionCalculator::Calculate(polyline, IntPoint(x, y), true, &fraction, &offLine, &foot);
    // The fraction counts from the A end. With a length of 400 and a fraction of 0.25, the result
    // is 100 when driving from A to B and 300 from B to A.
    const double share = edge.m_directionAB ? fraction : 1.0 - fraction;
    return static_cast<uint32_t>(length * share);
}

// Both rectangles are given as left, top, right, bottom, with top the larger y. The result is true
// only if at least one edge was added; a missing POI, extension or edge gives false.
bool FreewayEdgeConnectorFI::CorrectFreewayIntersection(
    const int32_t poiRect[4], const int32_t edgeRect[4], uint16_t type)
{
    const int32_t left = poiRect[0], top = poiRect[1], right = poiRect[2], bottom = poiRect[3];
    dbReference<DbPOI> target;
    {
        dbQuery query;
        query = "m_rect overlaps", dbRectangle(left, bottom, right, top);
        dbCursor<DbPOICluster> clusters;
        dbCursor<DbPOI> pois;
        if (clusters.select(query) > 0) {
            do {
                const dbArray<dbReference<DbPOI>> list = clusters->m_poiList;
                // The first POI of the type inside the rectangle, borders included, is taken, and
                // both loops stop there.
                for (size_t i = 0; i < list.size() && target.isNull(); i++) {
                    const DbPOI* poi = pois.at(list[i]);
                    const int32_t x = poi->m_position.m_x;
                    const int32_t y = poi->m_position.m_y;
                    if (poi->m_type == type && left <= x && x <= right && bottom <= y && y <= top)
                        target = list[i];
                }
            } while (target.isNull() && clusters.next() != nullptr);
        }
    }
    if (target.isNull())
        return false;
    dbReference<DbPOIExtensionFreeway> extension;
    {
        dbCursor<DbPOI> pois;
        extension = pois.at(target)->m_freewayExtension;
    }
    // Reordered to minimum x, minimum y, maximum x, maximum y: {100, 500, 300, 200} becomes (100,
    // 200, 300, 500).
    const dbRectangle area(edgeRect[0], edgeRect[3], edgeRect[2], edgeRect[1]);
    dbQuery query;
    query = "m_rect overlaps", area;
    dbCursor<DbRoutingEdge> edges;
    edges.setFields("m_rect,m_motorway");
    if (edges.select(query) == 0 || extension.isNull())
        return false;
    dbCursor<DbPOIExtensionFreeway> extensions(dbCursorForUpdate);
    DbPOIExtensionFreeway* freeway = extensions.at(extension);
    bool added = false;
    do {
        const int32_t* box = edges->m_rect.boundary;
        // The query also finds edges that merely touch the area; only those whose box lies wholly
        // within it count.
        const bool inside = box[dbRectangle::minX] >= edgeRect[0] && box[dbRectangle::maxX] <= edgeRect[2]
            && box[dbRectangle::minY] >= edgeRect[3] && box[dbRectangle::maxY] <= edgeRect[1];
        // Edges already related are skipped, so a repeated call adds nothing and returns false. In
        // this do-while loop, continue still runs edges.next(), so the cursor moves on.
        if (!edges->m_motorway || !inside || Holds(freeway->m_relatedRoutingEdges, edges.currentId()))
            continue;
        freeway->m_relatedRoutingEdges.append(edges.currentId());
        added = true;
    } while (edges.next() != nullptr);
    if (added)
        extensions.update();
    return added;
}
