/*
 * Folds a chain of routing edges into one supra edge record, one edge after another. Start
 * overwrites the record with the first edge's values and AddRoutingEdge merges a further edge into
 * it, so Start has to come first. Both look at which end the edge is entered, to turn its own A/B
 * direction into that of the chain. The mean speeds run on as doubles beside the rounded bytes in
 * the record, and the next merge starts from the doubles, so rounding does not add up along a
 * chain.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraRoutingEdgeProxy.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <cmath>

namespace {

dbRectangle Union(const dbRectangle& a, const dbRectangle& b)
{
    // The minimum of elements 0 and 1 and the maximum of 2 and 3 give the union only when the
    // corners are in order, hence the normalizing first.
    const dbRectangle p = a.normalized();
    const dbRectangle q = b.normalized();
    return dbRectangle(std::min(p.boundary[0], q.boundary[0]), std::min(p.boundary[1], q.boundary[1]),
        std::max(p.boundary[2], q.boundary[2]), std::max(p.boundary[3], q.boundary[3]));
}

// The time-weighted mean of the chain (length L at mean s) and the edge (length d at b), lengths in
// metres; the edge's speed when the chain has no length yet, the chain's when the edge has no length
// or is closed in that direction.
double Combine(double s, uint32_t chainLength, uint8_t b, uint32_t edgeLength)
{
    if (chainLength == 0)
        return b;
    if (edgeLength == 0 || b == 0)
        return s;
    WK_ASSERT(s > 0.1);
    const double l = chainLength / 1000.0;
    const double d = edgeLength / 1000.0;
    // Total length over total time: 1 km at 50 and 1 km at 100 give 2 / (0.01 + 0.02) = 66.7, not
    // 75.
    return (d + l) / (d / b + l / s);
}

uint8_t Stored(double speed)
{
    return SecureCast<uint8_t>(static_cast<int32_t>(std::lround(speed)));
}

} // namespace

void SupraRoutingEdgeProxy::Start(dbReference<DbRoutingEdge> edge, dbReference<DbRoutingNode> node)
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* e = edges.at(edge);
    // An edge entered at its B end runs against the chain, so its speeds swap: stored 30 from A to
    // B and 50 back become 50 and 30. An edge with the same node at both ends counts as entered at
    // A.
    const bool atA = e->m_nodeA == node;
    WK_ASSERT(atA || e->m_nodeB == node);
    m_record = DbSupraRoutingEdge();
    m_record.m_avgSpeedAtoB = atA ? e->m_avgSpeedAtoB : e->m_avgSpeedBtoA;
    m_record.m_avgSpeedBtoA = atA ? e->m_avgSpeedBtoA : e->m_avgSpeedAtoB;
    m_speedAtoB = m_record.m_avgSpeedAtoB;
    m_speedBtoA = m_record.m_avgSpeedBtoA;
    m_record.m_length = e->m_length;
    m_record.m_ferry = e->m_ferry;
    m_record.m_train = e->m_train;
    m_record.m_tollRoad = e->m_tollRoad;
    m_record.m_specialCharge = e->m_specialCharge;
    m_record.m_tunnel = e->m_tunnel;
    m_record.m_throughTraffic = e->m_throughTraffic;
    m_record.m_motorway = e->m_motorway;
    m_record.m_pedestrians = e->m_pedestrians;
    m_record.m_timeRestricted = e->m_timeRestricted;
    m_record.m_seasonRestricted = e->m_seasonRestricted;
    m_record.m_paved = e->m_paved;
    m_record.m_fullyDigitized = e->m_fullyDigitized;
    m_record.m_exportZone = e->m_exportZone;
    m_record.m_rect = e->m_rect;
    // 1 means that the chain runs through the edge from its A to its B, 0 the other way.
    m_record.m_routingEdges.append(DirectedRoutingEdge(edge, atA ? 1 : 0));
}

void SupraRoutingEdgeProxy::AddRoutingEdge(dbReference<DbRoutingEdge> edge, dbReference<DbRoutingNode> node)
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* e = edges.at(edge);
    const bool atA = e->m_nodeA == node;
    WK_ASSERT(atA || e->m_nodeB == node);
    const uint8_t outwards = atA ? e->m_avgSpeedAtoB : e->m_avgSpeedBtoA;
    const uint8_t inwards = atA ? e->m_avgSpeedBtoA : e->m_avgSpeedAtoB;
    // Both means have to be taken before m_length grows below, because Combine weighs the old mean
    // with the length of the chain without this edge.
    m_speedAtoB = Combine(m_speedAtoB, m_record.m_length, outwards, e->m_length);
    m_speedBtoA = Combine(m_speedBtoA, m_record.m_length, inwards, e->m_length);
    m_record.m_avgSpeedAtoB = Stored(m_speedAtoB);
    m_record.m_avgSpeedBtoA = Stored(m_speedBtoA);
    m_record.m_length += e->m_length;
    m_record.m_ferry = m_record.m_ferry || e->m_ferry;
    m_record.m_train = m_record.m_train || e->m_train;
    m_record.m_tollRoad = m_record.m_tollRoad || e->m_tollRoad;
    m_record.m_specialCharge = m_record.m_specialCharge || e->m_specialCharge;
    m_record.m_tunnel = m_record.m_tunnel || e->m_tunnel;
    m_record.m_throughTraffic = m_record.m_throughTraffic || e->m_throughTraffic;
    m_record.m_motorway = m_record.m_motorway || e->m_motorway;
    m_record.m_timeRestricted = m_record.m_timeRestricted || e->m_timeRestricted;
    m_record.m_seasonRestricted = m_record.m_seasonRestricted || e->m_seasonRestricted;
    // These three describe the whole chain, so one edge without the property clears them for good.
    m_record.m_pedestrians = m_record.m_pedestrians && e->m_pedestrians;
    m_record.m_paved = m_record.m_paved && e->m_paved;
    m_record.m_fullyDigitized = m_record.m_fullyDigitized && e->m_fullyDigitized;
    m_record.m_rect = Union(m_record.m_rect, e->m_rect);
    WK_ASSERT(m_record.m_exportZone == e->m_exportZone);
    m_record.m_routingEdges.append(DirectedRoutingEdge(edge, atA ? 1 : 0));
}
