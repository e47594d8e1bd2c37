/*
 * Works out which turns are possible at the supra nodes and stores the result in their records.
 * Build sends a node to the simple or the extended matrix, depending on whether it has internal
 * routing edges. The extended one works in stages that share member tables: it reads the
 * successors and predecessors of the internal edges, then takes least times forward from an
 * arriving edge and backward from a leaving one, and last lets FindPaths use these to pick the
 * path. The tables hold for one node, arriving edge or pair only, so the order of the stages
 * matters.
 */
#include "Projects/QVXCreator/Import/RoutingGuidanceFI/SupraConnectionMatrixBuilder.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/WkCommon/BinUtils/SecureCast.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"
#include "Projects/WkCommon/UtilProcs/Logger.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <queue>
#include <utility>

namespace {

const uint32_t kSupraConnectionMatrixBuilderGeneralCode = 0x10000001;
const uint32_t kMatrixErrorCode = 0x10002000;
// Serves both as the travel time of a direction with speed 0 and as the starting value in the
// search for a pair's least time.
const double kNoTime = 1e10;
const uint8_t kMinimumSpeed = 2;

} // namespace

SupraConnectionMatrixBuilder::SupraConnectionMatrixBuilder() = default;

SupraConnectionMatrixBuilder::~SupraConnectionMatrixBuilder() = default;

void SupraConnectionMatrixBuilder::Build()
{
    m_maxPathEdges = 0;
    m_maxConnections = 0;
    dbCursor<DbSupraRoutingNode> nodes(dbCursorForUpdate);
    for (DbSupraRoutingNode* node = nodes.select() ? nodes.get() : nullptr; node != nullptr; node = nodes.next()) {
        if (node->m_outside)
            continue;
        // Sorting comes first because both matrices name supra edges by their position in
        // m_meetingSupraEdges; a later reordering would make the stored indices point at other
        // edges.
        node->SortMeetingSupraEdges();
        if (node->m_internalRoutingEdges.empty())
            BuildSimpleMatrix(*node, nodes.currentId());
        else
            BuildExtendedMatrix(*node, nodes.currentId());
        nodes.update();
    }
    GetLogger()->Print(
        kSupraConnectionMatrixBuilderGeneralCode, "Max. number of complex connection in node = %u", m_maxConnections);
    GetLogger()->Print(kSupraConnectionMatrixBuilderGeneralCode, "Max. number of edges in path = %u", m_maxPathEdges);
}

// Writes only prohibitions, so a pair that is not prohibited keeps the state InitConnectionMatrix
// gave it. Index i is the supra edge on which traffic arrives, j the one by which it leaves.
void SupraConnectionMatrixBuilder::BuildSimpleMatrix(
    DbSupraRoutingNode& node, dbReference<DbSupraRoutingNode> reference)
{
    node.InitConnectionMatrix();
    const int32_t count = static_cast<int32_t>(node.m_meetingSupraEdges.size());
    if (node.m_borderNode) {
        for (int32_t i = 0; i < count; i++)
            node.ProhibitTurn(i, i);
        return;
    }
    if (count == 0)
        return;
    dbCursor<DbSupraRoutingEdge> supraEdges;
    const DbSupraRoutingEdge* first = supraEdges.at(node.m_meetingSupraEdges[0]);
    if (first->m_routingEdges.empty()) {
        WK_ASSERTION_FAILED();
        return;
    }
    // The one routing node whose turn rules serve all pairs is read off the first supra edge: its
    // first routing edge starts there if its A end is here, otherwise its last routing edge ends
    // there.
    const dbReference<DbRoutingNode> routingNode = first->m_supraRoutingNodeA == reference
        ? first->m_routingEdges[0].GetStartNode()
        : first->m_routingEdges[first->m_routingEdges.size() - 1].GetEndNode();
    std::vector<DirectedRoutingEdge> arriving(static_cast<size_t>(count));
    std::vector<DirectedRoutingEdge> leaving(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; i++) {
        const DbSupraRoutingEdge* supraEdge = supraEdges.at(node.m_meetingSupraEdges[static_cast<size_t>(i)]);
        arriving[static_cast<size_t>(i)] = supraEdge->GetArrivingEdge(reference);
        leaving[static_cast<size_t>(i)] = supraEdge->GetLeavingEdge(reference);
    }
    for (int32_t i = 0; i < count; i++) {
        for (int32_t j = 0; j < count; j++) {
            if (!DbRoutingNode::IsTurnAllowed(
                    routingNode, arriving[static_cast<size_t>(i)].m_edge, leaving[static_cast<size_t>(j)].m_edge))
                node.ProhibitTurn(i, j);
        }
    }
}

// Packs the direction into the lowest bit: object id 5 gives 11 for A to B and 10 for B to A.
// EdgeOfKey undoes this, so the two must change together.
SupraConnectionMatrixBuilder::Key SupraConnectionMatrixBuilder::KeyOf(const DirectedRoutingEdge& edge)
{
    return (static_cast<Key>(edge.m_edge.getOid()) << 1) | (edge.m_directionAB ? 1 : 0);
}

bool SupraConnectionMatrixBuilder::IsInternal(const DirectedRoutingEdge& edge) const
{
    return m_internalEdges.count(edge.m_edge.getOid()) != 0;
}

// The returned reference stays valid while further entries are added, since an unordered_map does
// not move its elements on rehashing; it ends when BuildExtendedMatrix clears the table for the
// next node.
const std::vector<DirectedRoutingEdge>& SupraConnectionMatrixBuilder::Successors(const DirectedRoutingEdge& edge)
{
    const Key key = KeyOf(edge);
    auto found = m_successors.find(key);
    if (found != m_successors.end())
        return found->second;
    dbArray<DirectedRoutingEdge> successors;
    edge.GetSuccessors(successors, false, false);
    return m_successors.emplace(key, std::vector<DirectedRoutingEdge>(successors.begin(), successors.end()))
        .first->second;
}

double SupraConnectionMatrixBuilder::TravelTime(const DirectedRoutingEdge& edge)
{
    const Key key = KeyOf(edge);
    auto found = m_travelTimes.find(key);
    if (found != m_travelTimes.end())
        return found->second;
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* record = edges.at(edge.m_edge);
    const uint8_t speed = edge.m_directionAB ? record->m_avgSpeedAtoB : record->m_avgSpeedBtoA;
    // The factor 3.6 converts from km/h to m/s: a length of 100 at speed 50 takes 7.2 seconds.
    // Speed 0 is caught first, as it would divide by zero.
    const double time = speed == 0 ? kNoTime : record->m_length * 3.6 / speed;
    m_travelTimes.emplace(key, time);
    return time;
}

DirectedRoutingEdge SupraConnectionMatrixBuilder::EdgeOfKey(Key key)
{
    return DirectedRoutingEdge(dbReference<DbRoutingEdge>(static_cast<oid_t>(key >> 1)), static_cast<int>(key & 1));
}

template<class Neighbours, class Cost>
void SupraConnectionMatrixBuilder::LeastTimes(const std::vector<DirectedRoutingEdge>& seeds, bool seedsTimed,
    Neighbours neighbours, Cost cost, std::unordered_map<Key, double>& times)
{
    // Dijkstra. The times add up edge by edge in the order given, as the walk adds them, so a least
    // time found from the arriving edge is the walk's to the last bit.
    typedef std::pair<double, DirectedRoutingEdge> Entry;
    auto later = [](const Entry& a, const Entry& b) { return a.first > b.first; };
    std::priority_queue<Entry, std::vector<Entry>, decltype(later)> open(later);
    times.clear();
    for (const DirectedRoutingEdge& seed : seeds) {
        if (seedsTimed)
            times[KeyOf(seed)] = 0.0;
        open.push(Entry(0.0, seed));
    }
    std::unordered_set<Key> done;
    while (!open.empty()) {
        const Entry entry = open.top();
        open.pop();
        // An edge is queued again when a shorter time turns up; the first removal carries its
        // least time, and the remaining entries for it are dropped here.
        if (!done.insert(KeyOf(entry.second)).second)
            continue;
        for (const DirectedRoutingEdge& next : neighbours(entry.second)) {
            const double time = entry.first + cost(entry.second, next);
            auto known = times.find(KeyOf(next));
            if (known == times.end() || time < known->second) {
                times[KeyOf(next)] = time;
                open.push(Entry(time, next));
            }
        }
    }
}

void SupraConnectionMatrixBuilder::TimesFrom(
    const DirectedRoutingEdge& arriving, std::unordered_map<Key, double>& times)
{
    LeastTimes(
        { arriving }, false,
        [this](const DirectedRoutingEdge& edge) {
            // Only internal edges are passed on, so the search stays inside the supra node; the
            // step to a leaving edge costs nothing and is looked up later by BuildExtendedMatrix.
            std::vector<DirectedRoutingEdge> internal;
            for (const DirectedRoutingEdge& next : Successors(edge)) {
                if (IsInternal(next))
                    internal.push_back(next);
            }
            return internal;
        },
        [this](const DirectedRoutingEdge&, const DirectedRoutingEdge& next) { return TravelTime(next); }, times);
}

// Runs the search backwards over m_predecessors, so that table and the successors of the internal
// edges must be filled beforehand. Stepping back from an edge costs that edge's own time: on a way
// e1, e2, target with e2 taking 7.2 seconds, e2 has 0 left and e1 has 7.2.
void SupraConnectionMatrixBuilder::TimesTo(const DirectedRoutingEdge& leaving, std::unordered_map<Key, double>& times)
{
    // The internal edges from which the leaving edge follows have nothing left to drive.
    std::vector<DirectedRoutingEdge> lasts;
    for (const auto& entry : m_successors) {
        const DirectedRoutingEdge last = EdgeOfKey(entry.first);
        if (IsInternal(last) && std::find(entry.second.begin(), entry.second.end(), leaving) != entry.second.end())
            lasts.push_back(last);
    }
    LeastTimes(
        lasts, true, [this](const DirectedRoutingEdge& edge) { return m_predecessors[KeyOf(edge)]; },
        [this](const DirectedRoutingEdge& edge, const DirectedRoutingEdge&) { return TravelTime(edge); }, times);
}

// Needs at least one internal edge, since the error report at the end reads the first; Build calls
// it only then. A pair gets a record only if a path was found, so the matrix is a list of
// connections, not a full table.
void SupraConnectionMatrixBuilder::BuildExtendedMatrix(
    DbSupraRoutingNode& node, dbReference<DbSupraRoutingNode> reference)
{
    WK_ASSERT(!node.m_borderNode);
    m_internalEdges.clear();
    m_internalEdges.reserve(node.m_internalRoutingEdges.size() + 1001);
    m_successors.clear();
    m_predecessors.clear();
    m_travelTimes.clear();
    m_steps = 0;
    for (const dbReference<DbRoutingEdge>& edge : node.m_internalRoutingEdges)
        m_internalEdges.insert(edge.getOid());
    // Every turn between internal edges, both ways, read once.
    for (const dbReference<DbRoutingEdge>& edge : node.m_internalRoutingEdges) {
        for (int direction = 0; direction < 2; direction++) {
            const DirectedRoutingEdge from(edge, direction);
            for (const DirectedRoutingEdge& next : Successors(from)) {
                if (IsInternal(next))
                    m_predecessors[KeyOf(next)].push_back(from);
            }
        }
    }
    node.m_extendedConnectionMatrix.clear();
    dbCursor<DbSupraRoutingEdge> supraEdges;
    dbCursor<DbRoutingEdge> edges;
    const size_t count = node.m_meetingSupraEdges.size();
    std::vector<DirectedRoutingEdge> leaving(count);
    for (size_t j = 0; j < count; j++)
        leaving[j] = supraEdges.at(node.m_meetingSupraEdges[j])->GetLeavingEdge(reference);
    std::unordered_map<Key, double> timesFrom;
    for (size_t i = 0; i < count; i++) {
        const DbSupraRoutingEdge from = *supraEdges.at(node.m_meetingSupraEdges[i]);
        const bool atA = from.m_supraRoutingNodeA == reference;
        const bool atB = from.m_supraRoutingNodeB == reference;
        // Arriving at the A end means driving B to A, so that speed must not be 0; at the B end it
        // is the A to B speed. If both ends are here, both speeds are tested.
        const bool arrives = (!atA || from.m_avgSpeedBtoA != 0) && (!atB || from.m_avgSpeedAtoB != 0);
        if (!arrives)
            continue;
        const DirectedRoutingEdge a = from.GetArrivingEdge(reference);
        TimesFrom(a, timesFrom);
        for (size_t j = 0; j < count; j++) {
            const DirectedRoutingEdge& b = leaving[j];
            // The least time of the pair: straight from a, or after an internal edge b follows.
            m_leastTime = kNoTime;
            bool reachable = false;
            for (const DirectedRoutingEdge& next : Successors(a)) {
                if (next == b) {
                    m_leastTime = 0.0;
                    reachable = true;
                }
            }
            for (const auto& entry : timesFrom) {
                if (entry.second > m_leastTime)
                    continue;
                for (const DirectedRoutingEdge& next : Successors(EdgeOfKey(entry.first))) {
                    if (next == b) {
                        m_leastTime = entry.second;
                        reachable = true;
                    }
                }
            }
            if (!reachable)
                continue;
            TimesTo(b, m_timeLeft);
            // The time left is summed from the target backwards and can differ from the forward
            // sum in the last bits; without this margin the best path could be pruned. A least
            // time of 99 gives 1e-7.
            m_tolerance = 1e-9 * (1.0 + m_leastTime);
            m_path.clear();
            if (!FindPaths(a, b, 0.0)) {
                // The least time is always met; a path that is not found is a fault of the search.
                WK_ASSERTION_FAILED();
                continue;
            }
            uint64_t length = 0;
            for (const DirectedRoutingEdge& step : m_path)
                length += edges.at(step.m_edge)->m_length;
            int32_t speed = kMinimumSpeed;
            // A direct turn has time 0 and an empty path, so it is stored with length 0 and the
            // minimum speed. Otherwise a length of 500 in 30 seconds gives 60, and a result under
            // the minimum is raised to it below.
            if (m_leastTime > 1e-6 && length != 0)
                speed = static_cast<int32_t>(std::lround(static_cast<double>(length) / m_leastTime * 3.6));
            speed = std::max<int32_t>(speed, kMinimumSpeed);
            DbExtendedConnection connection;
            connection.m_fromEdgeIndex = static_cast<uint32_t>(i);
            connection.m_toEdgeIndex = static_cast<uint32_t>(j);
            connection.m_avgSpeed = SecureCast<uint8_t>(speed);
            connection.m_length = static_cast<uint32_t>(length);
            connection.m_path.assign(m_path.data(), m_path.size());
            node.m_extendedConnectionMatrix.append(connection);
            m_maxPathEdges = std::max(m_maxPathEdges, static_cast<uint32_t>(m_path.size()));
        }
    }
    if (node.m_extendedConnectionMatrix.empty()) {
        const dbRectangle rect = edges.at(node.m_internalRoutingEdges[0])->m_rect;
        GetLogger()->Print(kMatrixErrorCode,
            "Cannot find a way through the supra routing node @ x1=%d, y1=%d, x2=%d, y2=%d", rect.boundary[0],
            rect.boundary[1], rect.boundary[2], rect.boundary[3]);
        WK_ASSERTION_FAILED();
    }
    m_maxConnections = std::max(m_maxConnections, static_cast<uint32_t>(node.m_extendedConnectionMatrix.size()));
}

// Walks depth first with m_path as its stack; the caller must clear m_path and set m_leastTime,
// m_tolerance and m_timeLeft for the same target. On success the path stays in m_path for the
// caller, on failure m_path is as it was on entry.
bool SupraConnectionMatrixBuilder::FindPaths(
    const DirectedRoutingEdge& current, const DirectedRoutingEdge& target, double time)
{
    // A copy: the successors of deeper edges are read while these are walked.
    const std::vector<DirectedRoutingEdge> successors = Successors(current);
    for (const DirectedRoutingEdge& successor : successors) {
        if (successor == target) {
            // Every path before this one in the walk's order took longer: this is the one to keep.
            if (time == m_leastTime)
                return true;
            continue;
        }
        // An edge already on the path is refused, which keeps the walk free of loops and so
        // finite.
        if (!IsInternal(successor) || std::find(m_path.begin(), m_path.end(), successor) != m_path.end())
            continue;
        auto left = m_timeLeft.find(KeyOf(successor));
        if (left == m_timeLeft.end())
            continue; // the target cannot be reached from there
        const double extended = time + TravelTime(successor);
        // With a least time of 30, a partial path at 12 with 19 left would end at 31 and is
        // dropped; with 18 left it is followed.
        if (extended + left->second > m_leastTime + m_tolerance)
            continue;
        m_steps++;
        m_path.push_back(successor);
        if (FindPaths(successor, target, extended))
            return true;
        m_path.pop_back();
    }
    return false;
}
