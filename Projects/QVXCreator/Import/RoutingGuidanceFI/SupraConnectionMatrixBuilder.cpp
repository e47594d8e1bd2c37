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

namespace {

const uint32_t kGeneralCode = 0x10000001;
const uint32_t kMatrixErrorCode = 0x10002000;
const double kNoTime = 1e10;
const uint8_t kMinimumSpeed = 2;

} // namespace

SupraConnectionMatrixBuilder::SupraConnectionMatrixBuilder() = default;

SupraConnectionMatrixBuilder::~SupraConnectionMatrixBuilder() = default;

void SupraConnectionMatrixBuilder::Build()
{
    m_maxPathEdges = 0;
    m_maxConnections = 0;
    m_steps = 0;
    dbCursor<DbSupraRoutingNode> nodes(dbCursorForUpdate);
    for (DbSupraRoutingNode* node = nodes.select() ? nodes.get() : nullptr; node != nullptr; node = nodes.next()) {
        if (node->m_outside)
            continue;
        node->SortMeetingSupraEdges();
        if (node->m_internalRoutingEdges.empty())
            BuildSimpleMatrix(*node, nodes.currentId());
        else
            BuildExtendedMatrix(*node, nodes.currentId());
        nodes.update();
    }
    GetLogger()->Print(kGeneralCode, "Max. number of complex connection in node = %u", m_maxConnections);
    GetLogger()->Print(kGeneralCode, "Max. number of edges in path = %u", m_maxPathEdges);
}

void SupraConnectionMatrixBuilder::BuildSimpleMatrix(DbSupraRoutingNode& node, dbReference<DbSupraRoutingNode> reference)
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
            if (!DbRoutingNode::IsTurnAllowed(routingNode, arriving[static_cast<size_t>(i)].m_edge,
                    leaving[static_cast<size_t>(j)].m_edge))
                node.ProhibitTurn(i, j);
        }
    }
}

double SupraConnectionMatrixBuilder::TravelTime(const DirectedRoutingEdge& edge)
{
    dbCursor<DbRoutingEdge> edges;
    const DbRoutingEdge* record = edges.at(edge.m_edge);
    const uint8_t speed = edge.m_directionAB ? record->m_avgSpeedAtoB : record->m_avgSpeedBtoA;
    if (speed == 0)
        return kNoTime;
    return record->m_length * 3.6 / speed;
}

void SupraConnectionMatrixBuilder::BuildExtendedMatrix(DbSupraRoutingNode& node, dbReference<DbSupraRoutingNode> reference)
{
    WK_ASSERT(!node.m_borderNode);
    m_internalEdges.clear();
    m_internalEdges.reserve(node.m_internalRoutingEdges.size() + 1001);
    for (const dbReference<DbRoutingEdge>& edge : node.m_internalRoutingEdges)
        m_internalEdges.insert(edge.getOid());
    node.m_extendedConnectionMatrix.clear();
    dbCursor<DbSupraRoutingEdge> supraEdges;
    dbCursor<DbRoutingEdge> edges;
    const size_t count = node.m_meetingSupraEdges.size();
    for (size_t i = 0; i < count; i++) {
        const DbSupraRoutingEdge from = *supraEdges.at(node.m_meetingSupraEdges[i]);
        const bool atA = from.m_supraRoutingNodeA == reference;
        const bool atB = from.m_supraRoutingNodeB == reference;
        const bool arrives = (!atA || from.m_avgSpeedBtoA != 0) && (!atB || from.m_avgSpeedAtoB != 0);
        if (!arrives)
            continue;
        const DirectedRoutingEdge a = from.GetArrivingEdge(reference);
        for (size_t j = 0; j < count; j++) {
            const DirectedRoutingEdge b = supraEdges.at(node.m_meetingSupraEdges[j])->GetLeavingEdge(reference);
            m_path.clear();
            m_bestPath.clear();
            m_bestTime = kNoTime;
            m_found = false;
            FindPaths(a, b, 0.0);
            if (!m_found)
                continue;
            uint64_t length = 0;
            for (const DirectedRoutingEdge& step : m_bestPath)
                length += edges.at(step.m_edge)->m_length;
            int32_t speed = kMinimumSpeed;
            if (m_bestTime > 1e-6 && length != 0)
                speed = static_cast<int32_t>(std::lround(static_cast<double>(length) / m_bestTime * 3.6));
            speed = std::max<int32_t>(speed, kMinimumSpeed);
            DbExtendedConnection connection;
            connection.m_fromEdgeIndex = static_cast<uint32_t>(i);
            connection.m_toEdgeIndex = static_cast<uint32_t>(j);
            connection.m_avgSpeed = SecureCast<uint8_t>(speed);
            connection.m_length = static_cast<uint32_t>(length);
            connection.m_path.assign(m_bestPath.data(), m_bestPath.size());
            node.m_extendedConnectionMatrix.append(connection);
            m_maxPathEdges = std::max(m_maxPathEdges, static_cast<uint32_t>(m_bestPath.size()));
        }
    }
    if (node.m_extendedConnectionMatrix.empty()) {
        const dbRectangle rect = edges.at(node.m_internalRoutingEdges[0])->m_rect;
        GetLogger()->Print(kMatrixErrorCode, "Cannot find a way through the supra routing node @ x1=%d, y1=%d, x2=%d, y2=%d",
            rect.boundary[0], rect.boundary[1], rect.boundary[2], rect.boundary[3]);
        WK_ASSERTION_FAILED();
    }
    m_maxConnections = std::max(m_maxConnections, static_cast<uint32_t>(node.m_extendedConnectionMatrix.size()));
}

void SupraConnectionMatrixBuilder::FindPaths(const DirectedRoutingEdge& current, const DirectedRoutingEdge& target, double time)
{
    dbArray<DirectedRoutingEdge> successors;
    current.GetSuccessors(successors, false, false);
    for (const DirectedRoutingEdge& successor : successors) {
        if (successor == target) {
            // Depth first finds paths in the exhaustive order: only a strictly faster one replaces.
            if (!m_found || time < m_bestTime) {
                m_found = true;
                m_bestTime = time;
                m_bestPath = m_path;
            }
            continue;
        }
        if (m_internalEdges.count(successor.m_edge.getOid()) == 0
            || std::find(m_path.begin(), m_path.end(), successor) != m_path.end())
            continue;
        const double extended = time + TravelTime(successor);
        // No extension of a path that is already no faster than the best can be chosen.
        if (m_found && extended >= m_bestTime)
            continue;
        m_steps++;
        m_path.push_back(successor);
        FindPaths(successor, target, extended);
        m_path.pop_back();
    }
}
