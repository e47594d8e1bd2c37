// The read-back of a routing cluster image against the cluster database.
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingClusterConverter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/ConversionCheck.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/EdgeSummary.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingTargetIds.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingEdge.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBRoutingNode.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>

namespace {

const char* const kRoutingClusterConverterVerifySource = "RoutingClusterConverter";
// Bits 27 and 28 (mask 0x18000000). They are cleared on both sides when supra edge ids are
// compared, so a difference in these two bits alone is not reported.
const uint32_t kFlagBits = 3u << 27;

// The length the image must give for a database length.
uint32_t ExpectedLength(uint32_t length)
{
    // Short lengths must come back unchanged; the bound is inclusive.
    if (length <= OnBRoutingEdge::kLongestExactLength)
        return length;
    // Above the exact range the expected length is rounded down to a multiple of 16, so up to 15
    // are lost: 2097135 is expected as 2097120.
    if (length <= RoutingClusterConverter::kLongestEdge)
        return length & ~15u;
    // A longer edge is expected at the cap, so an edge truncated to kLongestEdge while writing
    // does not fail the read-back.
    return RoutingClusterConverter::kLongestEdge;
}

// Keeps the lowest bits of value: with bits = 3 the mask is 7, and with bits = 0 the result is 0.
uint32_t LowBits(uint32_t value, size_t bits)
{
    // Shifting a 32-bit value by 32 or more is undefined in C++, so such widths return the value
    // whole.
    return bits >= 32 ? value : value & ((1u << bits) - 1);
}

} // namespace

bool RoutingClusterConverter::Verify(const DbRoutingCluster& cluster, const uint8_t* buffer)
{
    // A fresh Records has no edge or node table, so here the records are read by their ids. A
    // caller that already holds them saves these reads with the other overload.
    Records records;
    Read(cluster, records);
    return Verify(cluster, records, buffer);
}

// Walks the image in the order header, layers, edges, nodes, summary bits, and compares each part
// with the database. A failed comparison does not end the walk, so one call can report several
// differences; the counts are therefore checked first and later loops are bounded by both sides.
// The format config must have been set before, as the image getters need it.
bool RoutingClusterConverter::Verify(const DbRoutingCluster& cluster, const Records& records, const uint8_t* buffer)
{
    const OnBFormatConfigRouting& routing = Routing();
    ConversionCheck check(
        "ERROR: QVX Routing Cluster verification failed at %s!", kRoutingClusterConverterVerifySource);
    const size_t edgeCount = cluster.m_routingEdges.size();
    const size_t nodeCount = cluster.m_routingNodes.size();
    check.Expect(OnBRoutingCluster::GetEdgeCount(buffer) == edgeCount, "number of edges", __LINE__);
    check.Expect(OnBRoutingCluster::GetNodeCount(buffer) == nodeCount, "number of internal nodes", __LINE__);
    check.Expect(OnBRoutingCluster::GetCountryCode(buffer) == cluster.m_countryCode, "country code", __LINE__);
    const size_t required = cluster.m_additionalClustersForRouting.size();
    // The ids are compared only when the counts agree, which keeps i inside both the image's list
    // and the database's.
    if (check.Expect(
            OnBRoutingCluster::GetRequiredClusterCount(buffer) == required, "num required clusters", __LINE__)) {
        for (size_t i = 0; i < required; i++)
            check.Expect(OnBRoutingCluster::GetRequiredClusterId(buffer, routing, i)
                    == m_ids->ClusterId(cluster.m_additionalClustersForRouting[i]),
                "add. cluster ID", __LINE__);
    }
    check.Expect(
        records.m_edges.size() == edgeCount && records.m_nodes.size() == nodeCount, "records of the cluster", __LINE__);
    // The smallest of the image's, the cluster's and the read records' counts, so that the loops
    // stay inside all three even after a count mismatch was reported.
    const uint32_t edges = std::min<uint32_t>(
        std::min<uint32_t>(OnBRoutingCluster::GetEdgeCount(buffer), edgeCount), records.m_edges.size());
    const uint32_t nodes = std::min<uint32_t>(
        std::min<uint32_t>(OnBRoutingCluster::GetNodeCount(buffer), nodeCount), records.m_nodes.size());

    for (uint32_t i = 0; i < edges; i++) {
        // The layer is taken as a signed byte, and a negative one is expected as 15 in the image:
        // -1 gives 15, while 3 stays 3.
        const int8_t layer = static_cast<int8_t>(records.m_edges[i].m_minimumMapLayer);
        check.Expect(OnBRoutingCluster::GetMinimumMapLayer(buffer, routing, i)
                == (layer < 0 ? 15u : static_cast<uint32_t>(layer)),
            "Min Map Layer for Edge", __LINE__);
    }

    // Collects the summary bits from the database edges during the loop; they are compared with
    // the image's summary only after the nodes.
    EdgeSummary summary;
    for (uint32_t i = 0; i < edges; i++) {
        const DbRoutingEdge& edge = records.m_edges[i];
        const uint8_t* record = OnBRoutingCluster::GetEdge(buffer, routing, i);
        summary.Add(edge);
        check.Expect(OnBRoutingEdge::GetLength(record) == ExpectedLength(edge.m_length), "Edge: length", __LINE__);
        check.Expect(OnBRoutingEdge::GetOctantA(record) == edge.m_octantA, "Edge: octant A", __LINE__);
        check.Expect(OnBRoutingEdge::GetOctantB(record) == edge.m_octantB, "Edge: octant B", __LINE__);
        // Pairs each image flag with its database value. NotFullyDigitized and NotPaved have the
        // opposite sense of their database fields, hence the negation.
        const struct {
            OnBRoutingEdge::Flag flag;
            bool value;
            const char* label;
        } flags[] = {
            { OnBRoutingEdge::Train, edge.m_train, "Edge: train" },
            { OnBRoutingEdge::Ferry, edge.m_ferry, "Edge: ferry" },
            { OnBRoutingEdge::TollRoad, edge.m_tollRoad, "Edge: toll road" },
            { OnBRoutingEdge::SpecialCharge, edge.m_specialCharge, "Edge: special charge" },
            { OnBRoutingEdge::Tunnel, edge.m_tunnel, "Edge: tunnel" },
            { OnBRoutingEdge::ThroughTraffic, edge.m_throughTraffic, "Edge: through traffic" },
            { OnBRoutingEdge::Motorway, edge.m_motorway, "Edge: motorway" },
            { OnBRoutingEdge::NotFullyDigitized, !edge.m_fullyDigitized, "Edge: not fully digitized" },
            { OnBRoutingEdge::NotPaved, !edge.m_paved, "Edge: not paved" },
            { OnBRoutingEdge::Pedestrians, edge.m_pedestrians, "Edge: pedestrians" },
            { OnBRoutingEdge::TimeRestricted, edge.m_timeRestricted, "Edge: time" },
            { OnBRoutingEdge::SeasonRestricted, edge.m_seasonRestricted, "Edge: season" },
            { OnBRoutingEdge::Urban, edge.m_urban, "Edge: urban" },
        };
        for (const auto& f : flags)
            check.Expect(OnBRoutingEdge::GetFlag(record, routing, f.flag) == f.value, f.label, __LINE__);
        // The far flag decides what the index means: a place in the cluster's own node list when
        // near, a place in the image's table of far node ids when far.
        const struct {
            bool far;
            uint32_t index;
            dbReference<DbRoutingNode> node;
            const char* label;
        } ends[] = {
            { OnBRoutingEdge::IsNodeAFar(record), OnBRoutingEdge::GetNodeA(record), edge.m_nodeA, "Edge: node A" },
            { OnBRoutingEdge::IsNodeBFar(record), OnBRoutingEdge::GetNodeB(record), edge.m_nodeB, "Edge: node B" },
        };
        for (const auto& end : ends) {
            // The range test comes first because the index is read from the image and would
            // otherwise reach past the list. Nodes are compared by reference, not by position.
            if (!end.far)
                check.Expect(
                    end.index < nodeCount && cluster.m_routingNodes[end.index] == end.node, end.label, __LINE__);
            else
                check.Expect(end.index < OnBRoutingCluster::GetFarNodeCount(buffer)
                        && OnBRoutingCluster::GetFarNodeId(buffer, routing, end.index) == GetFarNodeId(end.node),
                    end.label, __LINE__);
        }
    }

    for (uint32_t j = 0; j < nodes; j++) {
        const DbRoutingNode& node = records.m_nodes[j];
        // Node records are reached through an offset counted from the start of the image, unlike
        // edges, which have their own getter.
        const uint8_t* record = buffer + OnBRoutingCluster::GetNodeOffset(buffer, routing, j);
        check.Expect(OnBRoutingNode::HasTrafficLight(record) == node.m_trafficLight, "Node: traffic light", __LINE__);
        const uint32_t nearCount = OnBRoutingNode::GetNearCount(record);
        const uint32_t farCount = OnBRoutingNode::GetFarCount(record);
        check.Expect(nearCount + farCount == node.m_meetingEdges.size(), "Node: number of edges", __LINE__);
        check.Expect(OnBRoutingNode::GetSupraCount(record) == node.m_meetingSupraEdges.size(),
            "Node: number of supra edges", __LINE__);
        // Each database edge is looked for among the near entries first, then among the far ones;
        // a match at any place counts.
        for (const dbReference<DbRoutingEdge>& meeting : node.m_meetingEdges) {
            bool found = false;
            for (uint32_t i = 0; i < nearCount && !found; i++) {
                const uint32_t index = OnBRoutingNode::GetNearEdge(record, routing, i);
                // A near entry is an index into the cluster's edge list, so it is range-checked
                // before use.
                found = index < edgeCount && cluster.m_routingEdges[index] == meeting;
            }
            // The far id is needed only when no near entry matched.
            if (!found) {
                const uint32_t id = GetFarEdgeId(meeting);
                for (uint32_t i = 0; i < farCount && !found; i++)
                    found = OnBRoutingNode::GetFarEdgeId(record, routing, i) == id;
            }
            check.Expect(found, "Node: edge refence", __LINE__);
        }
        // Supra edges are compared place by place, up to the shorter list; a count difference has
        // been reported above.
        const uint32_t supraCount
            = std::min<uint32_t>(OnBRoutingNode::GetSupraCount(record), node.m_meetingSupraEdges.size());
        for (uint32_t i = 0; i < supraCount; i++)
            check.Expect((OnBRoutingNode::GetSupraEdgeId(record, routing, i) & ~kFlagBits)
                    == (m_ids->OfSupraEdge(node.m_meetingSupraEdges[i]) & ~kFlagBits),
                "Node: Supra Edge ID", __LINE__);
        const uint32_t type = OnBRoutingNode::GetMatrixType(record);
        // Only types 0 and 1 are compared with the image; another database type goes to the
        // assertion handler instead of to check.
        if (node.m_connectionMatrixType == 1 || node.m_connectionMatrixType == 0)
            check.Expect(type == node.m_connectionMatrixType, "Node: connection matrix type", __LINE__);
        else
            WK_ASSERTION_FAILED();
        // Rows are compared only when both sides have type 1.
        if (node.m_connectionMatrixType == 1 && type == 1) {
            const size_t n = node.m_meetingEdges.size();
            const uint32_t rows = OnBRoutingNode::GetMatrixRowCount(record);
            for (size_t r = 0; r < n && r < rows; r++) {
                // A row that the database list lacks is expected as 0.
                const uint32_t expected
                    = r < node.m_simpleConnectionMatrix.size() ? node.m_simpleConnectionMatrix[r] : 0;
                // Only the lowest n bits count, one for each meeting edge. With n = 3, a database
                // row of 0xFFFFFFFD equals a stored 5.
                check.Expect(LowBits(OnBRoutingNode::GetMatrixRow(record, routing, r), n) == LowBits(expected, n),
                    "Node: simple conn. matrix", __LINE__);
            }
        }
    }

    const uint32_t edgeBits = OnBRoutingCluster::GetEdgeSummary(buffer);
    const uint32_t restrictionBits = OnBRoutingCluster::GetRestrictionSummary(buffer);
    // Compared bit by bit so that each difference is logged under its own label; the restriction
    // bits below use labels 8 and 9.
    for (uint32_t bit = 0; bit < 8; bit++)
        check.Expect(((edgeBits >> bit) & 1) == ((summary.m_edgeBits >> bit) & 1), EdgeSummary::kLabels[bit], __LINE__);
    for (uint32_t bit = 0; bit < 2; bit++)
        check.Expect(((restrictionBits >> bit) & 1) == ((summary.m_restrictionBits >> bit) & 1),
            EdgeSummary::kLabels[8 + bit], __LINE__);
    return check.Ok();
}
