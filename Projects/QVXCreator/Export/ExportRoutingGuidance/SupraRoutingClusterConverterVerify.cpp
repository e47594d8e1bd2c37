// The read-back of a supra routing cluster image against the cluster database.
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/SupraRoutingClusterConverter.h"

#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingCluster.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingEdge.h"
#include "Projects/Database/DatabaseInterface/DatabaseCluster/RoutingGuidance/DbSupraRoutingNode.h"
#include "Projects/Database/ObjectDb/dbCursor.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/ConversionCheck.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/EdgeSummary.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingClusterConverter.h"
#include "Projects/QVXCreator/Export/ExportRoutingGuidance/RoutingTargetIds.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageAccess/OnBFormatConfig/OnBFormatConfigSet.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraExtConnectionMatrix.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraRoutingCluster.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraRoutingEdge.h"
#include "Projects/Waykeeper/OnBMapServer/OnBPhysicalStorage/OnBStorageRouting/OnBSupraRoutingNode.h"
#include "Projects/WkCommon/UtilProcs/AssertionHandler.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

const char* const kSource = "SupraRoutingClusterConverter";
// Bits 27 and 28, which lie between the cluster number and the layer of a routing id. Masking them
// leaves just the target to compare.
const uint32_t kFlagBits = 3u << 27;

// Gives the length that a reader gets back after WriteEdge, as longer values are stored in steps
// of 32. In that range 4000010 becomes 4000000. Anything above the maximum becomes 4194272, itself
// a multiple of 32, so cutting and rounding agree there.
uint32_t ExpectedLength(uint32_t length)
{
    if (length <= OnBSupraRoutingEdge::kLongestExactLength)
        return length;
    if (length <= SupraRoutingClusterConverter::kLongestEdge)
        return length & ~31u;
    return SupraRoutingClusterConverter::kLongestEdge;
}

// Shifting a 32-bit value by 32 is undefined in C++, so such widths return the value whole.
// LowBits(0xFF, 3) is 7, and a width of 0 gives 0.
uint32_t LowBits(uint32_t value, size_t bits)
{
    return bits >= 32 ? value : value & ((1u << bits) - 1);
}

} // namespace

// Reads the image through the same format configuration and target ids that Convert used, and
// expects the same cluster record. Most checks go on after a difference, so one run can log
// several; only steps that would read data of the wrong shape are skipped.
bool SupraRoutingClusterConverter::Verify(
    const DbSupraRoutingCluster& cluster, dbReference<DbSupraRoutingCluster> self, const uint8_t* buffer)
{
    const OnBFormatConfigRouting& routing = Routing();
    BuildMaps(cluster, self);
    ConversionCheck check("ERROR: QVX Supra Routing Cluster verification failed at %s!", kSource);
    check.Expect(
        OnBSupraRoutingCluster::GetEdgeSlotCount(buffer) == cluster.m_supraEdges.size(), "number of edges", __LINE__);
    check.Expect(OnBSupraRoutingCluster::GetNodeSlotCount(buffer) == cluster.m_supraNodes.size(),
        "number of internal nodes", __LINE__);

    EdgeSummary summary;
    dbCursor<DbSupraRoutingEdge> edges;
    // The smaller count bounds the loop, so that neither the image nor the database array is read
    // past its end when the counts differ, which has been logged above.
    const uint32_t edgeSlots
        = std::min<uint32_t>(OnBSupraRoutingCluster::GetEdgeSlotCount(buffer), cluster.m_supraEdges.size());
    for (uint32_t i = 0; i < edgeSlots; i++) {
        const uint32_t offset = OnBSupraRoutingCluster::GetEdgeOffset(buffer, routing, i);
        // Offset 0 marks an absent record and must match a null reference. If only one side is
        // absent that is a difference, and in either case there is nothing further to compare.
        if (offset == 0 || cluster.m_supraEdges[i].isNull()) {
            check.Expect(offset == 0 && cluster.m_supraEdges[i].isNull(), "Edge: presence", __LINE__);
            continue;
        }
        const DbSupraRoutingEdge edge = *edges.at(cluster.m_supraEdges[i]);
        // The summary is built anew from the database edges and compared with the stored bits
        // after the loops.
        summary.Add(edge);
        const uint8_t* record = buffer + offset;
        check.Expect(OnBSupraRoutingEdge::GetLength(record) == ExpectedLength(edge.m_length), "Edge: length", __LINE__);
        check.Expect(
            OnBSupraRoutingEdge::GetSpeedAtoB(record) == RoutingClusterConverter::StoredSpeed(edge.m_avgSpeedAtoB),
            "Edge: avg. speed A->B", __LINE__);
        check.Expect(
            OnBSupraRoutingEdge::GetSpeedBtoA(record) == RoutingClusterConverter::StoredSpeed(edge.m_avgSpeedBtoA),
            "Edge: avg. speed B->A", __LINE__);
        // WriteEdge leaves the octants of an edge without routing edges at zero, and for such an
        // edge GetOctantA and GetOctantB are not asked.
        const bool chain = !edge.m_routingEdges.empty();
        check.Expect(
            OnBSupraRoutingEdge::GetOctantA(record) == (chain ? edge.GetOctantA() : 0u), "Edge: Octant A", __LINE__);
        check.Expect(
            OnBSupraRoutingEdge::GetOctantB(record) == (chain ? edge.GetOctantB() : 0u), "Edge: Octant B", __LINE__);
        // Mirrors the flag table in WriteEdge, including the two inverted values, and adds the
        // text to log for each flag.
        const struct {
            OnBSupraRoutingEdge::Flag flag;
            bool value;
            const char* label;
        } flags[] = {
            { OnBSupraRoutingEdge::Train, edge.m_train, "Edge: train" },
            { OnBSupraRoutingEdge::Ferry, edge.m_ferry, "Edge: ferry" },
            { OnBSupraRoutingEdge::TollRoad, edge.m_tollRoad, "Edge: toll road" },
            { OnBSupraRoutingEdge::SpecialCharge, edge.m_specialCharge, "Edge: special charge" },
            { OnBSupraRoutingEdge::Tunnel, edge.m_tunnel, "Edge: tunnel" },
            { OnBSupraRoutingEdge::Motorway, edge.m_motorway, "Edge: motorway" },
            { OnBSupraRoutingEdge::NotPaved, !edge.m_paved, "Edge: not paved" },
            { OnBSupraRoutingEdge::NotFullyDigitized, !edge.m_fullyDigitized, "Edge: not fully digitized" },
            { OnBSupraRoutingEdge::ThroughTraffic, edge.m_throughTraffic, "Edge: through traffic" },
            { OnBSupraRoutingEdge::Pedestrians, edge.m_pedestrians, "Edge: pedestrians" },
            { OnBSupraRoutingEdge::TimeRestricted, edge.m_timeRestricted, "Edge: time restricted" },
            { OnBSupraRoutingEdge::SeasonRestricted, edge.m_seasonRestricted, "Edge: season restricted" },
        };
        for (const auto& f : flags)
            check.Expect(OnBSupraRoutingEdge::GetFlag(record, f.flag) == f.value, f.label, __LINE__);
        const struct {
            bool far;
            uint32_t index;
            dbReference<DbSupraRoutingNode> node;
            const char* label;
        } ends[] = {
            { OnBSupraRoutingEdge::IsNodeAFar(record), OnBSupraRoutingEdge::GetNodeA(record), edge.m_supraRoutingNodeA,
                "Edge: node A" },
            { OnBSupraRoutingEdge::IsNodeBFar(record), OnBSupraRoutingEdge::GetNodeB(record), edge.m_supraRoutingNodeB,
                "Edge: node B" },
        };
        // A near end is looked up by slot and must be the very same node reference. A far end has
        // only a number into the far node table, so the id found there is compared with the node's
        // target id. The index is tested first in both cases, so a bad one fails the check instead
        // of reading outside the table.
        for (const auto& end : ends) {
            if (!end.far)
                check.Expect(end.index < cluster.m_supraNodes.size() && cluster.m_supraNodes[end.index] == end.node,
                    end.label, __LINE__);
            else
                check.Expect(end.index < OnBSupraRoutingCluster::GetFarNodeCount(buffer)
                        && OnBSupraRoutingCluster::GetFarNodeId(buffer, routing, end.index)
                            == m_ids->OfSupraNode(end.node),
                    end.label, __LINE__);
        }
        // Guards the element access below, since an edge without routing edges has no first or
        // last one.
        if (chain) {
            const DirectedRoutingEdge& first = edge.m_routingEdges[0];
            const DirectedRoutingEdge& last = edge.m_routingEdges[edge.m_routingEdges.size() - 1];
            check.Expect(OnBSupraRoutingEdge::GetFirstRoutingEdge(record) == m_ids->OfEdge(first.m_edge),
                "Edge: First routing edge", __LINE__);
            check.Expect(OnBSupraRoutingEdge::GetFirstRoutingEdgeDirection(record) == first.m_directionAB,
                "Edge: First routing edge dir AB", __LINE__);
            check.Expect(OnBSupraRoutingEdge::GetLastRoutingEdge(record) == m_ids->OfEdge(last.m_edge),
                "Edge: First routing edge", __LINE__);
            check.Expect(OnBSupraRoutingEdge::GetLastRoutingEdgeDirection(record) == last.m_directionAB,
                "Edge: First routing edge dir AB", __LINE__);
        }
    }

    dbCursor<DbSupraRoutingNode> nodes;
    // Bounded by the smaller count for the same reason as the edges.
    const uint32_t nodeSlots
        = std::min<uint32_t>(OnBSupraRoutingCluster::GetNodeSlotCount(buffer), cluster.m_supraNodes.size());
    for (uint32_t i = 0; i < nodeSlots; i++) {
        const uint32_t offset = OnBSupraRoutingCluster::GetNodeOffset(buffer, routing, i);
        if (offset == 0 || cluster.m_supraNodes[i].isNull()) {
            check.Expect(offset == 0 && cluster.m_supraNodes[i].isNull(), "Node: presence", __LINE__);
            continue;
        }
        VerifyNode(check, *nodes.at(cluster.m_supraNodes[i]), cluster.m_supraNodes[i], cluster, buffer + offset);
    }

    // The bits are compared one at a time so that the log can name the property that differs. The
    // labels are numbered through: 0 to 7 for the edge summary, then 8 and 9 for the restriction
    // summary.
    for (uint32_t bit = 0; bit < 8; bit++)
        check.Expect(((OnBSupraRoutingCluster::GetEdgeSummary(buffer) >> bit) & 1) == ((summary.m_edgeBits >> bit) & 1),
            EdgeSummary::kLabels[bit], __LINE__);
    for (uint32_t bit = 0; bit < 2; bit++)
        check.Expect(((OnBSupraRoutingCluster::GetRestrictionSummary(buffer) >> bit) & 1)
                == ((summary.m_restrictionBits >> bit) & 1),
            EdgeSummary::kLabels[8 + bit], __LINE__);
    return check.Ok();
}

// Relies on m_meetingSupraEdges listing the near edges before the far ones. WriteNode sorts them
// into two lists whatever their order, but the comparison here takes the first nearCount entries
// as near and the rest as far.
void SupraRoutingClusterConverter::VerifyNode(ConversionCheck& check, const DbSupraRoutingNode& node,
    dbReference<DbSupraRoutingNode> self, const DbSupraRoutingCluster& cluster, const uint8_t* record)
{
    const OnBFormatConfigRouting& routing = Routing();
    const uint32_t nearCount = OnBSupraRoutingNode::GetNearCount(record);
    const uint32_t farCount = OnBSupraRoutingNode::GetFarCount(record);
    const size_t meetingCount = node.m_meetingSupraEdges.size();
    check.Expect(nearCount + farCount == meetingCount, "Node: num edges", __LINE__);
    // A wrong count has been logged but does not end the check, so this loop and the next two are
    // also bound by the number of database edges.
    for (uint32_t i = 0; i < nearCount && i < meetingCount; i++) {
        const uint32_t slot = OnBSupraRoutingNode::GetNearEdge(record, routing, i);
        check.Expect(slot < cluster.m_supraEdges.size() && cluster.m_supraEdges[slot] == node.m_meetingSupraEdges[i],
            "Node: near edge", __LINE__);
    }
    // With 3 near and 2 far edges, far edge 0 is compared with meeting edge 3 and far edge 1 with
    // meeting edge 4.
    for (uint32_t i = 0; i < farCount && nearCount + i < meetingCount; i++)
        check.Expect(OnBSupraRoutingNode::GetFarEdgeId(record, routing, i)
                == m_ids->OfSupraEdge(node.m_meetingSupraEdges[nearCount + i]),
            "Node: far edge", __LINE__);
    dbCursor<DbSupraRoutingEdge> edges;
    // Routing edge ids share one index over near and far edges, so no offset is needed. The mask
    // takes out the direction flag, so this compares which routing edge is named and not its
    // direction.
    for (uint32_t i = 0; i < nearCount + farCount && i < meetingCount; i++)
        check.Expect((OnBSupraRoutingNode::GetRoutingEdgeId(record, routing, i) & ~kFlagBits)
                == (RoutingEdgeId(*edges.at(node.m_meetingSupraEdges[i]), self) & ~kFlagBits),
            "Node: Routing Edge", __LINE__);

    const bool extended = !node.m_internalRoutingEdges.empty();
    // The two kinds of matrix are laid out differently, so reading on with the wrong kind would
    // give meaningless values.
    if (!check.Expect(OnBSupraRoutingNode::IsExtended(record) == extended, "Node: connection matrix", __LINE__))
        return;
    const uint32_t edgeCount = nearCount + farCount;
    if (!extended) {
        const size_t rows = node.m_simpleConnectionMatrix.size();
        // Only as many low bits as there are rows carry connections. With 3 rows the mask is 7,
        // and higher bits on either side do not count as a difference.
        for (uint32_t r = 0; r < rows && r < edgeCount; r++)
            check.Expect(LowBits(OnBSupraRoutingNode::GetSimpleRow(record, routing, r), rows)
                    == LowBits(node.m_simpleConnectionMatrix[r], rows),
                "Node: simple connection matrix", __LINE__);
        return;
    }
    const uint8_t* matrix = record + OnBSupraRoutingNode::GetMatrixOffset(record, routing);
    // Collects the pairs of edges that have a database entry. The loop over the entries finds
    // paths missing from the image, and the loop over the cells at the end uses this set to find
    // paths the database does not have.
    std::set<std::pair<uint32_t, uint32_t>> pairs;
    for (const DbExtendedConnection& entry : node.m_extendedConnectionMatrix) {
        // The range tests come first, so a pair outside the matrix is neither entered in the set
        // nor used to read a cell. A cell names a single path, so a second entry for the same pair
        // is reported and skipped.
        if (entry.m_fromEdgeIndex >= edgeCount || entry.m_toEdgeIndex >= edgeCount
            || !pairs.emplace(entry.m_fromEdgeIndex, entry.m_toEdgeIndex).second) {
            WK_ASSERTION_FAILED();
            continue;
        }
        const uint32_t j = OnBSupraExtConnectionMatrix::GetCell(
            matrix, routing, edgeCount, entry.m_fromEdgeIndex, entry.m_toEdgeIndex);
        // The path number must be known to be valid before GetPathOffset uses it to find the path.
        if (j == OnBSupraExtConnectionMatrix::kNoPath
            || j >= OnBSupraExtConnectionMatrix::GetPathCount(matrix, routing, edgeCount)) {
            WK_ASSERTION_FAILED();
            continue;
        }
        const uint8_t* path = matrix + OnBSupraExtConnectionMatrix::GetPathOffset(matrix, routing, edgeCount, j);
        check.Expect(OnBSupraExtConnectionMatrix::GetPathLength(path) == entry.m_length, "Path: Length", __LINE__);
        check.Expect(
            OnBSupraExtConnectionMatrix::GetPathSpeed(path) == RoutingClusterConverter::StoredSpeed(entry.m_avgSpeed),
            "Path:avg. speed", __LINE__);
        // The loop below runs over the database path, so with unequal counts it could read beyond
        // the stored one.
        if (!check.Expect(OnBSupraExtConnectionMatrix::GetPathEdgeCount(path) == entry.m_path.size(), "Path: num edges",
                __LINE__))
            continue;
        // Path edges are stored as numbers into the reference table, so each is resolved first and
        // then compared by direction and by target, in path order.
        for (uint32_t k = 0; k < entry.m_path.size(); k++) {
            const uint32_t reference = OnBSupraExtConnectionMatrix::GetPathEdge(path, routing, k);
            uint32_t clusterIndex = 0, edgeIndex = 0;
            bool direction = false;
            OnBSupraExtConnectionMatrix::GetReference(matrix, routing, reference, clusterIndex, direction, edgeIndex);
            check.Expect(direction == entry.m_path[k].m_directionAB, "Path direction", __LINE__);
            // Bits 27 and 28 are masked on both sides because the direction has been compared
            // separately just before.
            check.Expect((OnBSupraExtConnectionMatrix::GetReferenceTargetId(matrix, routing, reference) & ~kFlagBits)
                    == (m_ids->OfEdge(entry.m_path[k].m_edge) & ~kFlagBits),
                "Path: edge", __LINE__);
        }
    }
    // A cell that names a path must have its database entry.
    for (uint32_t from = 0; from < edgeCount; from++) {
        // Runs over all ordered pairs, so the path from edge 0 to edge 1 and the one from 1 to 0
        // are separate cells, and an edge paired with itself is looked at as well.
        for (uint32_t to = 0; to < edgeCount; to++) {
            if (OnBSupraExtConnectionMatrix::GetCell(matrix, routing, edgeCount, from, to)
                != OnBSupraExtConnectionMatrix::kNoPath)
                WK_ASSERT(pairs.count(std::make_pair(from, to)) != 0);
        }
    }
}
